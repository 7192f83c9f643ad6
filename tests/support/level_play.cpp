#include "tests/support/level_play.h"

#include <filesystem>

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "engine/files/path.h"
#include "engine/math/byte_stream.h"
#include "gui/gui.h"
#include "level/level_widget.h"
#include "tests/support/game_layers.h"
#include "tests/support/recording_log.h"
#include "world/object.h"
#include "world/object_records.h"

namespace testing_play {

LevelPlay::LevelPlay(int32_t seed) {
  game_ = std::make_unique<cGame>();
  savedApp_ = zel::GetPathMacro(zel::PathMacro::AppPath);
  savedStatic_ = zel::GetPathMacro(zel::PathMacro::StaticPath);
  std::filesystem::create_directories(temp_.Os("app/profile/plr000"));
  // One profile, "Ann".
  const std::vector<uint8_t> player{1, 0, 0, 0, 3, 0, 'A', 0, 'n', 0, 'n', 0, 1, 1};
  testfiles::WriteOsFile(temp_.Os("app/profile/plr000/player.dat"), player);
  std::filesystem::create_directories(temp_.Os("static/conf"));
  const std::string data = std::string(MOLVANE_BUILD_DIR) + "/data";
  std::filesystem::create_directory_symlink(data + "/gui", temp_.Os("static/gui"));
  std::filesystem::create_directory_symlink(data + "/level", temp_.Os("static/level"));
  std::filesystem::copy_file(data + "/conf/locale_en.lua", temp_.Os("static/conf/locale_en.lua"));
  zel::SetPathMacro(zel::PathMacro::AppPath, temp_.Engine("app"));
  zel::SetPathMacro(zel::PathMacro::StaticPath, temp_.Engine("static"));
  log_ = std::make_unique<testing_log::RecordingLog>();
  RegisterEngineScriptFunctions();
  ConnectGameLayers();
  app_ = std::make_unique<PlayApp>();
  app_->OnEndLoading();
  app_->RandomSeed() = seed;
  for (int i = 0; i < 20; ++i) game_->GetGUI()->Update(cGame::kFixedStep);
}

LevelPlay::~LevelPlay() {
  app_.reset();
  log_.reset();
  zel::SetPathMacro(zel::PathMacro::AppPath, savedApp_);
  zel::SetPathMacro(zel::PathMacro::StaticPath, savedStatic_);
  game_.reset();
}

cLevelWidget* LevelPlay::Level() const { return app_->GetLevelWidget(); }

bool LevelPlay::SelectLevel(const char16_t* id) {
  for (int32_t i = 0; i < app_->GetLevelCount(); ++i) {
    const zel::cByteStream* record = app_->GetLevelRecord(i);
    if (!record) continue;
    zel::cByteStream copy = *record;
    copy.SetReadPosition(0);
    ObjectFileHeader header;
    ReadObjectFileHeader(copy, ObjectFileKind::kLevel, &header);
    if (header.levelId != id) continue;
    app_->SelectLevel(i);
    app_->ChangeWidget(u"level", u"map");
    return true;
  }
  return false;
}

void LevelPlay::CloseBriefing() {
  game_->GetGUI()->HideWindow(u"start");
  Level()->SetHighlightBeforeStart(true);
}

void LevelPlay::Start() { game_->OnKeyDown(0x20); }

void LevelPlay::Step(int32_t steps) {
  for (int32_t i = 0; i < steps; ++i) {
    game_->Update(kStep);
    ++steps_;
  }
}

bool LevelPlay::RunUntil(const std::function<bool()>& done, int32_t limit) {
  for (int32_t i = 0; i < limit; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

cObject* LevelPlay::Find(uint32_t type, const char16_t* name) const {
  ObjectList list;
  Level()->Collect(list, type, -1);
  for (cObject* object : list) {
    if (!name || object->GetName() == name) return object;
  }
  return nullptr;
}

bool LevelPlay::Click(uint32_t type, const char16_t* name) {
  cObject* object = Find(type, name);
  if (!object) return false;
  const rect r = object->GetRect();
  ClickAt({r.x + r.w / 2.0f, r.y + r.h / 2.0f});
  return true;
}

void LevelPlay::ClickAt(vec2 point) {
  app_->cursor = point;
  Level()->OnInput(zel::InputButtonDown, 0);
}

ResourceVector LevelPlay::Resources() const {
  const ResourceVector* stock = app_->GetResources();
  return stock ? *stock : ResourceVector{};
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
