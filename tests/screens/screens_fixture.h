// The world map and the achievements screen on the game application: the
// application's fixture with the generated "map.lvx" and "achieve.lvx" in
// its level folder, the end of loading run, a pointer the test places in
// GUI units, and short ways to the two screens, their points and trophies.
#pragma once

#include <filesystem>
#include <string>

#include "engine/app/loading.h"
#include "game/achieve_screen.h"
#include "game/game_controls.h"
#include "game/map_screen.h"
#include "game/player.h"
#include "game/stand_ins.h"
#include "level/hint_wf.h"
#include "screens/achieve_widget.h"
#include "screens/map_widget.h"
#include "tests/game/tolvar_fixture.h"
#include "world/achieve.h"
#include "world/point.h"

namespace screenstest {

class ScreensTest : public gametest::TolvarTest {
 protected:
  void SetUp() override {
    gametest::TolvarTest::SetUp();
    for (const char* file : {"map.lvx", "achieve.lvx"}) {
      std::filesystem::copy_file(std::string(MOLVANE_BUILD_DIR) + "/data/level/" + file,
                                 Static(std::string("level/") + file));
    }
    // The game's texts.
    std::filesystem::copy_file(std::string(MOLVANE_BUILD_DIR) + "/data/conf/locale_en.lua",
                               Static("conf/locale_en.lua"));
    // The markers, trophies and highlight, with their atlas descriptions.
    std::filesystem::create_directories(Static("texture"));
    for (const char* folder : {"screens", "world"}) {
      std::filesystem::copy(std::string(MOLVANE_BUILD_DIR) + "/data/texture/" + folder,
                            Static(std::string("texture/") + folder));
    }
    // The engine's and the game's script functions (the editor's toolbars
    // and setEditorMode).
    RegisterGameControls();
    for (const char16_t* texture : {u"screens/map03", u"screens/map04", u"screens/achieve030",
                                     u"world/highlight"}) {
      LoadTexture(zel::cPath(zel::cString(u"{StaticPath}/texture/") + texture + u".png"));
    }
    Gui()->SetPointerSource([this](int32_t& x, int32_t& y) {
      x = pointerX_;
      y = pointerY_;
    });
    BeforeLoadingEnds();
    app_->OnEndLoading();
    player_ = app_->GetPlayer();
    player_->introPending = false;
  }

  // What a fixture adds to the data before the loading ends.
  virtual void BeforeLoadingEnds() {}

  cMapWidget& Map() { return *dynamic_cast<cMapWidget*>(app_->GetMapWidget()); }
  cAchieveWidget& Board() { return *dynamic_cast<cAchieveWidget*>(app_->GetAchieveWidget()); }
  cHintTLWF* Hint() { return dynamic_cast<cHintTLWF*>(Map().GetHintFunction()); }

  // The point of a level (the first of that index), or null.
  cPoint* PointOf(int32_t level) {
    for (cObject* o : Map().Points()) {
      if (static_cast<cPoint*>(o)->levelIndex == level) return static_cast<cPoint*>(o);
    }
    return nullptr;
  }
  cAchieve* Trophy(const char16_t* name) {
    for (cObject* o : Board().Trophies()) {
      if (o->GetName() == zel::cString(name)) return static_cast<cAchieve*>(o);
    }
    return nullptr;
  }

  // The pointer at a point in GUI units (y upwards).
  void PointAt(vec2 at) {
    int32_t x = static_cast<int32_t>(at.x), y = static_cast<int32_t>(at.y);
    // The GUI's mapping inverted by search: the client pixel that maps there.
    for (int32_t py = 0; py < 2000; ++py) {
      int32_t gx = 0, gy = py;
      Gui()->ScreenToGui(gx, gy);
      if (gy == y) {
        pointerY_ = py;
        break;
      }
    }
    for (int32_t px = 0; px < 3000; ++px) {
      int32_t gx = px, gy = 0;
      Gui()->ScreenToGui(gx, gy);
      if (gx == x) {
        pointerX_ = px;
        break;
      }
    }
    ASSERT_EQ(app_->GetMousePos(), vec2(static_cast<float>(x), static_cast<float>(y)));
  }

  cPlayer* player_ = nullptr;
  int32_t pointerX_ = 0;
  int32_t pointerY_ = 0;
};

}  // namespace screenstest
