// The menus on the real start-up and data, as a player sees them: the main
// menu over the title picture, the options, the profile list with three
// players and the exit question, each kept as a frame dump.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "backend/window.h"
#include "engine/core/game.h"
#include "engine/math/format.h"
#include "engine/files/path.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "gui/gui.h"
#include "tests/support/game_layers.h"
#include "tests/support/harness.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

// The pixels of the box (top row first) whose green is above their red and
// blue: the ground of the title picture.
int Green(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  return f.CountWhere(x0, y0, x1, y1, [](uint32_t p) {
    const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return g > r && g > b;
  });
}

TEST(MenuEndToEnd, TheMenusAsAPlayerSeesThem) {
  Harness h("menus");
  std::filesystem::remove_all(h.AppFolder() + "/profile");
  ConnectGameLayers();
  h.SetApplication([] { return std::unique_ptr<cMiddle>(new cTolvar()); });
  // Three players, made before the start as the game itself saves them.
  h.SetStart([&h](cGame&) {
    const char16_t* names[] = {u"Ann", u"Bob", u"Cy"};
    for (int i = 0; i < 3; ++i) {
      zel::cString folder;
      zel::Format(folder, u"plr%03i", i);
      cPlayer player(folder, nullptr);
      player.SetName(names[i]);
      player.Save();
    }
  });
  // The splash pages skipped by a key each.
  h.Key(20, 0x20);
  h.Key(40, 0x20);
  int64_t menu = -1;
  cTolvar* app = nullptr;
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    if (menu < 0 && game.GetFocusName() == u"achieve") {
      menu = frame;
      app = dynamic_cast<cTolvar*>(gMiddle);
      h.Capture(frame + 20);  // the main menu
    }
    if (menu < 0 || !app) return;
    if (frame == menu + 21) app->ShowWindow(u"options", kShowFromMenu);
    if (frame == menu + 21) h.Capture(frame + 20);
    if (frame == menu + 42) app->ShowWindow(u"main", kShowFromMenu);
    if (frame == menu + 63) {
      app->ShowWindow(u"profile_select", kShowFromMenu);
      h.Capture(frame + 20);
    }
    if (frame == menu + 84) app->ShowWindow(u"main", kShowFromMenu);
    if (frame == menu + 105) {
      // Esc in the main menu asks before leaving.
      backend::Message key;
      key.kind = backend::MessageKind::KeyDown;
      key.a = 27;
      backend::PostMessage(key);
      h.Capture(frame + 21);
    }
  });
  // Until the exit question has been shown (the loading list grows with the
  // game: no fixed frame count).
  const testing_shell::RunResult run = h.RunUntil(
      [&](cGame&) { return menu > 0 && h.Captured(menu + 126) != nullptr; }, 4000);
  ASSERT_EQ(run.code, 0);
  ASSERT_TRUE(run.reached);
  ASSERT_GT(menu, 0);

  const char* names[] = {"main", "options", "profiles", "exit"};
  const int64_t frames[] = {menu + 20, menu + 41, menu + 83, menu + 126};
  for (int i = 0; i < 4; ++i) {
    const Frame* f = h.Captured(frames[i]);
    ASSERT_NE(f, nullptr) << names[i];
    const std::string png = h.WritePng(frames[i]);
    ASSERT_FALSE(png.empty()) << names[i];
    std::filesystem::copy_file(png, std::filesystem::path(png).parent_path() /
                                        (std::string("menu_") + names[i] + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // The title picture's ground stays behind every window.
  for (int64_t frame : frames) {
    EXPECT_GT(Green(*h.Captured(frame), 0, 720, 140, 768), 6000) << frame;
  }
  const std::string log = h.ReadLog();
  EXPECT_NE(log.find("Found 3 Player profiles"), std::string::npos);
  EXPECT_EQ(log.find("one or more controls not found"), std::string::npos);
  EXPECT_EQ(log.find("List or Slider not found"), std::string::npos);
}

}  // namespace
