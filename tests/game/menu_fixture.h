// The game application with its real window scripts and English texts
// (from the data build), for the menu and profile windows: the end of
// loading has run, and helpers drive the windows as a player would.
#pragma once

#include <filesystem>
#include <string>

#include "engine/app/loading.h"
#include "engine/core/game.h"
#include "game/base_wf.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "tests/game/tolvar_fixture.h"

namespace gametest {

class MenuTest : public TolvarTest {
 protected:
  void SetUp() override {
    TolvarTest::SetUp();
    // What the application's start registers: the window scripts need it.
    RegisterEngineScriptFunctions();
    const std::string data = std::string(MOLVANE_BUILD_DIR) + "/data";
    std::filesystem::create_directory_symlink(data + "/gui", Static("gui"));
    std::filesystem::copy_file(data + "/conf/locale_en.lua", Static("conf/locale_en.lua"));
  }
  // The end of loading, then every window's fade run out.
  void Start() {
    app_->OnEndLoading();
    Steps(20);
  }
  // Fixed steps of the GUI (33 ms each, as the main loop gives them).
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Gui()->Update(cGame::kFixedStep);
  }
  zel::cWindow* Window(const char16_t* name) const { return Gui()->GetWindow(name); }
  zel::cCtrl* Ctrl(const char16_t* window, const char16_t* name) const {
    zel::cWindow* w = Window(window);
    return w ? w->FindControl(name) : nullptr;
  }
  // A click on the control as its notification arrives: at once.
  void Click(const char16_t* window, const char16_t* name) {
    ASSERT_TRUE(cBaseWF::PressControl(Window(window), name)) << zel::cString(name).Utf8String();
  }
  // A key as the engine core hands it on: the GUI first, then the screen.
  int32_t Key(int32_t key) { return game_->OnKeyDown(key); }
  std::string Text(const char16_t* window, const char16_t* name) const;
};

}  // namespace gametest
