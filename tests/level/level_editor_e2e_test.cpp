// The level editor on the real start-up and data, as its user sees it: from
// the main menu to the first level, the console's setEditorMode() run on
// it, the info overlay on, everything selected and a selection rectangle
// being drawn. The view is kept as a frame dump.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "backend/window.h"
#include "engine/core/game.h"
#include "engine/script/script.h"
#include "game/map_screen.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "level/level_widget.h"
#include "tests/support/game_start.h"
#include "tests/support/harness.h"
#include "tests/support/level_play.h"
#include "world/object_editor.h"

namespace {

using testing_shell::Harness;

bool gCtrl = false;
bool CtrlHeld() { return gCtrl; }

void Post(backend::MessageKind kind, int32_t a, int32_t b = 0, int32_t c = 0) {
  backend::Message m;
  m.kind = kind;
  m.a = a;
  m.b = b;
  m.c = c;
  backend::PostMessage(m);
}

// The pointer at a point in GUI units (y upwards) of the 1024 x 768 window.
void PostMove(vec2 at) {
  Post(backend::MessageKind::MouseMove, static_cast<int32_t>(at.x), 768 - static_cast<int32_t>(at.y));
}

TEST(LevelEditorEndToEnd, TheEditorWithItsToolbarsOverlayAndSelection) {
  SetEditorCtrlQuery(&CtrlHeld);
  Harness h("level_editor");
  testing_play::StartTheGame(h, [](cPlayer& ann) {
    ann.introPending = false;
  });
  int64_t menu = -1;
  int64_t now = 0;
  cLevelWidget* level = nullptr;
  bool editing = false;
  size_t selected = 0;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    now = frame;
    if (menu < 0 && game.GetFocusName() == u"achieve") menu = frame;
    if (menu < 0) return;
    const int64_t t = frame - menu;
    if (t == 10) Post(backend::MessageKind::KeyDown, 13);  // Start: the map
    if (t == 30) {
      // The sample level 903 is the one chosen on the map.
      auto* app = dynamic_cast<cTolvar*>(gMiddle);
      const int32_t index = app ? testing_play::FindLevelIndex(*app, u"903") : -1;
      if (app && index >= 0 && app->GetMapWidget()) app->GetMapWidget()->SetCurrentLevel(index);
    }
    if (t == 40) Post(backend::MessageKind::KeyDown, 13);  // Play: the chosen level
    if (t == 80) {
      auto* app = dynamic_cast<cTolvar*>(gMiddle);
      level = app ? app->GetLevelWidget() : nullptr;
      // As typed into the developer console.
      editing = game.GetFocusName() == u"level" &&
                cScript::RunBuffer(zel::cString(u"setEditorMode()")) == 0;
      // The briefing is modal: the editor's keys wait until it has faded.
      if (cGUI* gui = cGUI::Get(); gui && gui->IsWindowShown(u"start")) gui->CloseWindow(u"start");
    }
    if (t == 110) Post(backend::MessageKind::KeyDown, kEditorKeyD);
    if (t == 115) {
      gCtrl = true;
      Post(backend::MessageKind::KeyDown, kEditorKeyA);
    }
    if (t == 117) {
      gCtrl = false;
      if (level) selected = level->Editor().Objects().Selection().size();
      PostMove({620, 520});
      Post(backend::MessageKind::MouseDown, 620, 768 - 520, 0);
    }
    if (t == 120) PostMove({860, 300});
    if (t == 130) h.Capture(frame);
  });
  const testing_shell::RunResult run =
      h.RunUntil([&](cGame&) { return menu > 0 && now > menu + 132; }, 4000);
  SetEditorCtrlQuery(nullptr);
  ASSERT_EQ(run.code, 0);
  ASSERT_TRUE(run.reached);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(editing);
  EXPECT_GT(selected, 0u);

  const std::string png = h.WritePng(menu + 130);
  ASSERT_FALSE(png.empty());
  std::filesystem::copy_file(png, std::filesystem::path(png).parent_path() / "level_editor.png",
                             std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
