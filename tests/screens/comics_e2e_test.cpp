// The intro on the real start-up and data, as a player sees it: a new
// player's Play in the main menu starts the intro, its scenes show with
// their captions (kept as frame dumps), and at its end the world map opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backend/window.h"
#include "engine/core/game.h"
#include "game/player.h"
#include "game/tolvar.h"
#include "tests/support/game_start.h"
#include "tests/support/harness.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

// Pixels of the box (rows from the top) that are nearly white: the caption's
// letters.
int White(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
  int n = 0;
  for (uint32_t y = y0; y < y1 && y < f.height; ++y) {
    for (uint32_t x = x0; x < x1 && x < f.width; ++x) {
      const uint32_t p = f.Pixel(x, y);
      n += ((p >> 16) & 0xFF) > 230 && ((p >> 8) & 0xFF) > 230 && (p & 0xFF) > 230 ? 1 : 0;
    }
  }
  return n;
}

// A kept scene: its caption stands on the band at the bottom, and it is
// written as <build>/frames/comics_<name>.png.
void KeepScene(const Harness& h, int64_t frame, const std::string& name) {
  const Frame* f = h.Captured(frame);
  ASSERT_NE(f, nullptr) << name;
  EXPECT_GT(White(*f, 100, f->height - 80, f->width - 100, f->height - 20), 300) << name;
  const std::string png = h.WritePng(frame);
  ASSERT_FALSE(png.empty()) << name;
  std::filesystem::copy_file(png, std::filesystem::path(png).parent_path() / ("comics_" + name + ".png"),
                             std::filesystem::copy_options::overwrite_existing);
}

TEST(ComicsEndToEnd, ANewPlayersPlayShowsTheIntroThenTheMap) {
  Harness h("comics");
  testing_play::StartTheGame(h);
  int64_t menu = -1, intro = -1, map = -1, now = 0;
  // The intro's frames as the comic counts them: the storm with its first
  // caption, the roads cut, the crew setting out.
  const int64_t scenes[] = {150, 370, 620};
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    now = frame;
    const zel::cString focus = game.GetFocusName();
    if (menu < 0 && focus == u"achieve") menu = frame;
    if (menu >= 0 && frame == menu + 25) {
      backend::Message key;
      key.kind = backend::MessageKind::KeyDown;
      key.a = 13;  // Enter presses Play
      backend::PostMessage(key);
    }
    if (intro < 0 && focus == u"comics") {
      intro = frame;
      for (int64_t s : scenes) h.Capture(intro + s);
    }
    if (intro >= 0 && map < 0 && focus == u"map") map = frame;
  });
  const testing_shell::RunResult r = h.RunUntil([&](cGame&) { return map >= 0 && now > map + 5; }, 4000);
  ASSERT_EQ(r.code, 0);
  ASSERT_GT(intro, 0) << "the intro never started";
  ASSERT_GT(map, intro) << "the map never opened";
  // The comic runs its 780 frames, one a fixed step, then leaves by itself.
  EXPECT_GE(map - intro, 770);
  EXPECT_LE(map - intro, 800);

  const char* names[] = {"storm", "roads", "crew"};
  for (int i = 0; i < 3; ++i) KeepScene(h, intro + scenes[i], names[i]);
  // The comic, its scripts and pictures loaded without a complaint; so did
  // every screen on the way.
  for (const std::string& line : h.Complaints()) ADD_FAILURE() << line;
}

// The finale as the result window starts it for a player who has seen the
// intro: the valley rebuilt, then the feast with its fireworks.
TEST(ComicsEndToEnd, TheFinaleShowsTheValleyRebuiltAndTheFeast) {
  Harness h("finale");
  testing_play::StartTheGame(h, [](cPlayer& ann) {
    ann.introPending = false;
  });
  int64_t finale = -1, now = 0;
  const int64_t scenes[] = {160, 440};
  h.SetEveryFrame([&](int64_t frame, cGame& game) {
    now = frame;
    if (finale < 0 && game.GetFocusName() == u"achieve") {
      finale = frame + 1;
      for (int64_t s : scenes) h.Capture(finale + s);
      if (cTolvar* app = dynamic_cast<cTolvar*>(gMiddle)) app->ChangeWidget(u"comics", u"menu");
    }
  });
  const testing_shell::RunResult r =
      h.RunUntil([&](cGame&) { return finale >= 0 && now > finale + scenes[1]; }, 3000);
  ASSERT_EQ(r.code, 0);
  ASSERT_GT(finale, 0);
  const char* names[] = {"rebuilt", "feast"};
  for (int i = 0; i < 2; ++i) KeepScene(h, finale + scenes[i], names[i]);
}

}  // namespace
