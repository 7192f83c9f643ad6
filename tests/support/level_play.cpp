#include "tests/support/level_play.h"

#include <filesystem>

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "engine/files/path.h"
#include "engine/math/byte_stream.h"
#include "engine/app/texture_info.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "game/map_screen.h"
#include "gui/gui.h"
#include "level/level_widget.h"
#include "tests/support/game_layers.h"
#include "tests/support/recording_device.h"
#include "tests/support/recording_log.h"
#include "world/object.h"
#include "world/object_records.h"

namespace testing_play {

LevelPlay::LevelPlay(int32_t seed) {
  // The recording device takes the textures as the real one would, so that
  // every object has its sprites, sizes and hit rectangles.
  gfx_ = testing_gfx::InstallRecordingGfx();
  DX8Create();
  savedApp_ = zel::GetPathMacro(zel::PathMacro::AppPath);
  savedStatic_ = zel::GetPathMacro(zel::PathMacro::StaticPath);
  std::filesystem::create_directories(temp_.Os("app/profile/plr000"));
  // One profile, "Ann".
  const std::vector<uint8_t> player{1, 0, 0, 0, 3, 0, 'A', 0, 'n', 0, 'n', 0, 1, 1};
  testfiles::WriteOsFile(temp_.Os("app/profile/plr000/player.dat"), player);
  zel::SetPathMacro(zel::PathMacro::AppPath, temp_.Engine("app"));
  // The data build is only read.
  zel::SetPathMacro(zel::PathMacro::StaticPath,
                    zel::FromOsPath(std::string(MOLVANE_BUILD_DIR) + "/data"));
  game_ = std::make_unique<cGame>();
  // After the core, whose own log would otherwise take the lines.
  log_ = std::make_unique<testing_log::RecordingLog>();
  DX8CreateDevice(nullptr, false);
  if (cRender* render = GetRender()) render->SetHardwareDefaults();
  RegisterEngineScriptFunctions();
  ConnectGameLayers();
  app_ = std::make_unique<PlayApp>();
  app_->Init();
  // The splash pages skipped: the whole loading list, then the menu.
  app_->OnSplashEnd();
  for (int i = 0; i < 5000 && game_->GetFocusName() != zel::cString(u"achieve"); ++i) {
    game_->Update(cGame::kFixedStep);
  }
  app_->RandomSeed() = seed;
}

LevelPlay::~LevelPlay() {
  app_.reset();
  // The core's log takes the lines again before the core goes.
  log_.reset();
  game_.reset();
  ClearTextureInfos();
  zel::GetTextureRegistry().Clear();
  DX8ReleaseDevice();
  DX8Destroy();
  testing_gfx::UninstallRecordingGfx();
  zel::SetPathMacro(zel::PathMacro::AppPath, savedApp_);
  zel::SetPathMacro(zel::PathMacro::StaticPath, savedStatic_);
}

cLevelWidget* LevelPlay::Level() const { return app_->GetLevelWidget(); }

void PostWindowMessage(backend::MessageKind kind, int32_t a, int32_t b, int32_t c) {
  backend::Message message;
  message.kind = kind;
  message.a = a;
  message.b = b;
  message.c = c;
  backend::PostMessage(message);
}

void PressAtLevelPoint(vec2 at) {
  const int32_t x = static_cast<int32_t>(at.x);
  const int32_t y = 768 - static_cast<int32_t>(at.y);
  for (backend::MessageKind kind : {backend::MessageKind::MouseMove, backend::MessageKind::MouseDown,
                                    backend::MessageKind::MouseUp}) {
    PostWindowMessage(kind, x, y, 0);
  }
}

int32_t FindLevelIndex(cTolvar& app, const char16_t* id) {
  for (int32_t i = 0; i < app.GetLevelCount(); ++i) {
    const zel::cByteStream* record = app.GetLevelRecord(i);
    if (!record) continue;
    zel::cByteStream copy = *record;
    copy.SetReadPosition(0);
    ObjectFileHeader header;
    ReadObjectFileHeader(copy, ObjectFileKind::kLevel, &header);
    if (header.levelId == id) return i;
  }
  return -1;
}

bool LevelPlay::SelectLevel(const char16_t* id) {
  const int32_t index = FindLevelIndex(*app_, id);
  if (index < 0) return false;
  // The level screen comes up with the map's choice, which is this level
  // when the map has a point for it (the briefing is filled for it); a
  // level off the map is chosen once the screen is up.
  if (cMapScreen* map = app_->GetMapWidget()) map->SetCurrentLevel(index);
  app_->ChangeWidget(u"level", u"map");
  if (app_->GetLevelIndex() != index) app_->SelectLevel(index);
  // The menu's windows fade out (and take no more keys) while the level
  // waits for its first key.
  for (int32_t i = 0; i < 30 && game_->GetGUI()->IsWindowShown(u"main"); ++i) Step();
  return true;
}

void LevelPlay::CloseBriefing() {
  game_->GetGUI()->HideWindow(u"start");
  Level()->SetHighlightBeforeStart(true);
}

void LevelPlay::Start() { Key(0x20); }

void LevelPlay::Step(int32_t steps) {
  for (int32_t i = 0; i < steps; ++i) {
    game_->Update(kStep);
    ++steps_;
  }
}

void LevelPlay::Draw() {
  if (!Begin()) return;
  game_->Draw();
  End();
  SwapBuffers();
}

bool LevelPlay::RunUntil(const std::function<bool()>& done, int32_t limit) {
  for (int32_t i = 0; i < limit; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

namespace {

vec2 Centre(cObject* object) {
  const rect r = object->GetRect();
  return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

}  // namespace

std::vector<cObject*> LevelPlay::FindAll(uint32_t type, const char16_t* name) const {
  ObjectList list;
  Level()->Collect(list, type, -1);
  std::vector<cObject*> found;
  for (cObject* object : list) {
    if (!name || object->GetName() == name) found.push_back(object);
  }
  return found;
}

cObject* LevelPlay::Find(uint32_t type, const char16_t* name) const {
  const std::vector<cObject*> found = FindAll(type, name);
  return found.empty() ? nullptr : found.front();
}

cObject* LevelPlay::FindClickable(uint32_t type, const char16_t* name) const {
  for (cObject* object : FindAll(type, name)) {
    if (object->HitTest(Centre(object))) return object;
  }
  return nullptr;
}

bool LevelPlay::Click(uint32_t type, const char16_t* name) {
  return ClickObject(FindClickable(type, name));
}

bool LevelPlay::ClickObject(cObject* object) {
  if (!object) return false;
  ClickAt(Centre(object));
  return true;
}

void LevelPlay::Key(int32_t virtualKey) { game_->OnKeyDown(virtualKey); }

bool LevelPlay::IsWindowShown(const char16_t* window) const {
  return game_->GetGUI()->IsWindowShown(window);
}

void LevelPlay::ClickAt(vec2 point) {
  app_->cursor = point;
  Level()->OnInput(zel::InputButtonDown, 0);
}

ResourceVector LevelPlay::Resources() const {
  const ResourceVector* stock = app_->GetResources();
  return stock ? *stock : ResourceVector{};
}

void LevelPlay::SetResources(const ResourceVector& stock) {
  if (ResourceVector* own = app_->GetResources()) *own = stock;
}

std::vector<std::string> LevelPlay::TaskTexts() const {
  std::vector<std::string> lines;
  const auto& tasks = Level()->GetTasks();
  for (size_t i = 0; i < tasks.size(); ++i) {
    lines.push_back(GetTaskText(tasks, static_cast<int32_t>(i), true).Utf8String());
  }
  return lines;
}

}  // namespace testing_play
