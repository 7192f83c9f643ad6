/*
 * Takes the program from its first start to an idle title screen. Init runs the base layer's
 * start, registers the script functions, applies the volumes and puts the splash screen in focus.
 * OnEndLoading follows once loading is over: it settles the locale, runs the base layer's own step
 * and the autoexec script, then hands the focus to the title screen. Profiles made by CreatePlayer
 * keep a folder name as their identity and a display name that Load and Save carry through one
 * small file.
 */
#include "engine/app/startup_app.h"

#include "backend/window.h"
#include "engine/app/loading.h"
#include "engine/app/splash.h"
#include "engine/core/game.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/files/data_manager.h"
#include "engine/files/file_system.h"
#include "engine/math/byte_stream.h"
#include "engine/math/format.h"
#include "engine/platform/shell.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/script/script.h"
#include "engine/sound/sound_manager.h"
#include "gui/gui.h"

// --- cStartupPlayer ----------------------------------------------------------------------

cStartupPlayer::cStartupPlayer(const zel::cString& folderName, const zel::cString& displayName)
    : folder_(folderName), name_(displayName.Empty() ? folderName : displayName) {}

// Built from folder_ and not from the display name, so a changed name never moves the file.
zel::cPath cStartupPlayer::FilePath() const {
  zel::cString path;
  zel::Format(path, u"{AppPath}/profile/%s/player.dat", folder_);
  return zel::cPath(path);
}

// The name is replaced only after a successful read of a non-empty string. On false, the name
// given to the constructor is still in place.
bool cStartupPlayer::Load() {
  zel::cByteStream stream;
  if (cDataManager::ReadBinary(FilePath(), &stream) != zel::FileOk) return false;
  zel::cString name = stream.ReadString();
  if (name.Empty()) return false;
  name_ = name;
  return true;
}

bool cStartupPlayer::Save() {
  zel::cString folder;
  zel::Format(folder, u"{AppPath}/profile/%s", folder_);
  // The first save of a new profile finds no folder, so it is made before the write.
  if (!cFileSystem::IsFolder(zel::cPath(folder))) cFileSystem::CreateFolder(folder);
  zel::cByteStream stream;
  stream.WriteString(name_);
  return cDataManager::WriteBinary(&stream, FilePath()) == zel::FileOk;
}

// Removes the whole profile folder, not just player.dat. The object keeps its names, so a later
// Save would make the folder again.
void cStartupPlayer::Delete() {
  zel::cString folder;
  zel::Format(folder, u"{AppPath}/profile/%s", folder_);
  cFileSystem::RemoveFolder(zel::cPath(folder));
}

// --- cStartupScreen ------------------------------------------------------------------------

cStartupScreen::cStartupScreen(cMiddle* application)
    : zel::cWidget(u"startup"), application_(application) {}

void cStartupScreen::Draw() {
  cRender* render = GetRender();
  cGUI* gui = cGUI::Get();
  zel::cBatch* batch = gui ? gui->GetBatch() : nullptr;
  if (!render) return;
  render->SetClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  render->Clear();
  // Without a batch the frame is still cleared to black. The return comes before Begin2D, so no 2D
  // pass is left open.
  if (!batch) return;
  render->Begin2D(cGame::kVirtualWidth, cGame::kVirtualHeight, true);
  render->SetBlend(zel::BlendSrcAlpha, zel::BlendInvSrcAlpha);
  batch->Clear();
  if (auto card = zel::GetTexture(u"title_0molvane")) {
    zel::DrawQuad(*batch, card, rect{0.0f, 0.0f, 1024.0f, 768.0f}, rect{0.0f, 0.0f, 1.0f, 1.0f},
                  0xFFFFFFFFu);
  }
  // A band along the bottom with the title and the current profile.
  zel::DrawQuad(*batch, nullptr, rect{0.0f, 0.0f, 1024.0f, 56.0f}, rect{0.0f, 0.0f, 1.0f, 1.0f},
                0xB0101820u);
  if (auto font = zel::FindFont(u"tmpCalibriRegular18")) {
    zel::cString line;
    zel::Format(line, u"%s  -  %s: %s", zel::GetText(u"GameTitle"), zel::GetText(u"Player"),
                application_ ? application_->GetPlayerName() : zel::cString());
    zel::TextSize size = zel::MeasureText(line, font);
    zel::DrawText(*batch, line, (1024.0f - size.width) / 2.0f, 18.0f, font, 0xFFF4ECDCu);
  }
  // The quads must go out while the 2D pass and the blending set above are still in force. The
  // batch is then emptied before the base class draws.
  render->FlushBatch(*batch);
  batch->Clear();
  render->SetBlend(0, 0);
  render->End2D();
  zel::cWidget::Draw();
}

// Returns 1 only for the press of Escape. Other keys and key releases give 0.
int32_t cStartupScreen::OnInput(int32_t kind, int32_t value) {
  if (kind != zel::InputKeyDown || value != backend::kVkEscape) return 0;
  zel::Log(zel::LogInfo, u"cStartupScreen", u"Escape: ending the game");
  backend::PostQuit();
  return 1;
}

// --- cStartupApp --------------------------------------------------------------------------------

cStartupApp::~cStartupApp() = default;

// A non-zero status from the base layer is passed on unchanged and nothing else is started. The
// script functions come before the splash, because the splash constructor runs a script.
int32_t cStartupApp::Init() {
  const int32_t status = cMiddle::Init();
  if (status != 0) return status;
  cGame* game = cGame::Get();
  // Holds through splash and loading; OnEndLoading switches it off again.
  if (game) game->SetRunInBackground(true);
  RegisterEngineScriptFunctions();
  if (zel::cSoundManager* sound = zel::GetSoundManager()) {
    sound->SetVolume(1, static_cast<float>(GetScriptNumber("soundVolume", 0.5)));
    sound->SetVolume(2, static_cast<float>(GetScriptNumber("musicVolume", 0.5)));
  }
  auto* splash = new cSplashWidget(this);
  if (game) game->SetFocus(splash->GetName());
  zel::Log(zel::LogInfo, u"cStartupApp", u"Show splash screen...");
  return 0;
}

void cStartupApp::OnEndLoading() {
  cGame* game = cGame::Get();
  // The current locale wins. Failing that, the system language is cut to two characters, so
  // "de-DE" becomes "de", and an empty result ends as "en".
  zel::cString locale = GetCurrentLocale(zel::cString());
  if (locale.Empty()) {
    locale = zel::cString::Utf8(zel::GetSystemLanguage());
    if (locale.Length() > 2) locale = zel::cString::Left(locale, 2);
    if (locale.Empty()) locale = u"en";
  }
  if (game) game->SetLocale(locale);

  cMiddle::OnEndLoading();

  if (game) game->SetRunInBackground(false);
  // Runs before the console and cursor settings below, so those have the last word.
  luafile(zel::cPath(u"{StaticPath}/conf/autoexec.lua"));
  if (game) {
    game->EnableConsole(false);
    if (cGUI* gui = game->GetGUI()) gui->SetCursorDrawing(true);
    auto* screen = new cStartupScreen(this);
    game->SetFocus(screen->GetName());
  }
  zel::UpdateWindowTitle();
}

// A given folder name also serves as the display name until Load finds a better one. An empty one
// asks for a new profile: counter 7 gives the folder "plr007". The object is neither loaded nor
// saved here.
cPlayerBase* cStartupApp::CreatePlayer(const zel::cString& folderName) {
  if (!folderName.Empty()) return new cStartupPlayer(folderName, folderName);
  zel::cString folder;
  zel::Format(folder, u"plr%03i", GetPlayerCounter());
  zel::cString name = zel::GetText(u"Player");
  if (name.Empty()) name = u"Player";
  return new cStartupPlayer(folder, name);
}
