// What a player sees: the console and the generated fonts in frames of the
// real start-up and main loop, written as PNGs under <build>/frames/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/core/game.h"
#include "engine/core/log.h"
#include "engine/core/log_system.h"
#include "engine/render/batch.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "gui/widget.h"
#include "tests/support/font_loader.h"
#include "tests/support/harness.h"

namespace {

using testing_shell::Frame;
using testing_shell::Harness;

int R(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
int G(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int B(uint32_t c) { return static_cast<int>(c & 0xFF); }

bool Near(uint32_t c, uint32_t want, int tolerance) {
  return std::abs(R(c) - R(want)) <= tolerance && std::abs(G(c) - G(want)) <= tolerance &&
         std::abs(B(c) - B(want)) <= tolerance;
}

// Whether a pixel of the frame rectangle (x0..x1, y0..y1 in rows from the
// top, inclusive) passes the test.
template <typename Test>
bool AnyPixel(const Frame& f, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, Test test) {
  for (uint32_t y = y0; y <= y1 && y < f.height; ++y) {
    for (uint32_t x = x0; x <= x1 && x < f.width; ++x) {
      if (test(f.Pixel(x, y))) return true;
    }
  }
  return false;
}

TEST(Frames, TheConsoleOpensWithTheBackQuote) {
  Harness h("console_open");
  h.SetStart([](cGame&) {
    ASSERT_EQ(testing_fonts::LoadDataFont("a_fontsystem14", true), "");
    zel::Log(zel::LogWarning, u"cGUI", u"Window with name '%s' not found!", u"main");
    zel::Log(zel::LogError, u"cTest", u"An error line in red");
    zel::Log(zel::LogInfo, u"cTest", u"Resources: 12\u00BD 5\u00BC 30\u00BE 2\u2030");
  });
  h.Char(1, u'`');
  int64_t frame = 3;
  for (char c : std::string("x = 40 + 2")) h.Char(frame++, static_cast<char16_t>(c));
  h.Key(frame++, 13);
  for (char c : std::string("print(x)")) h.Char(frame++, static_cast<char16_t>(c));
  h.Key(frame++, 13);
  h.Key(frame++, 38);  // Up: the last command back from the history
  h.Key(frame++, 37);  // Left: the caret one place back
  ASSERT_EQ(h.Run(frame + 10), 0);
  const std::string png = h.WritePng(h.LastFrame());
  ASSERT_FALSE(png.empty());
  const Frame& f = h.Last();
  ASSERT_EQ(f.width, 1024u);
  ASSERT_EQ(f.height, 768u);

  // Fully open: 384 units of the 768, the yellow border just below.
  EXPECT_EQ(f.Pixel(500, 384), 0xFFFFFF00u);
  EXPECT_EQ(f.Pixel(500, 600), 0xFF003F3Fu);  // the screen below
  // Translucent black over the teal picture.
  const uint32_t back = f.Pixel(700, 200);
  EXPECT_EQ(R(back), 0);
  EXPECT_LT(G(back), 16);
  EXPECT_GT(G(back), 0);
  // The prompt line (white) at the panel's lower edge, the output above it:
  // white senders, a purple warning, a red error, yellow print output.
  EXPECT_TRUE(AnyPixel(f, 0, 369, 120, 383, [](uint32_t c) { return Near(c, 0xFFFFFF, 30); }));
  EXPECT_TRUE(AnyPixel(f, 0, 0, 600, 368, [](uint32_t c) { return Near(c, 0xFF00FF, 40); }));
  EXPECT_TRUE(AnyPixel(f, 0, 0, 600, 368, [](uint32_t c) { return Near(c, 0xFF0000, 40); }));
  EXPECT_TRUE(AnyPixel(f, 0, 0, 600, 368, [](uint32_t c) { return Near(c, 0xFFFF00, 40); }));
  // The scroll bar along the right edge.
  EXPECT_TRUE(AnyPixel(f, 1022, 0, 1023, 383, [](uint32_t c) { return c == 0xFFFFFF00u; }));
}

TEST(Frames, TheScrollBarShowsWhereThePageIs) {
  Harness h("console_scroll");
  h.SetStart([](cGame&) {
    ASSERT_EQ(testing_fonts::LoadDataFont("a_fontsystem14", true), "");
    for (int32_t i = 0; i < 100; ++i) zel::Log(zel::LogInfo, u"cTest", u"line %i", i);
  });
  h.Char(1, u'`');
  for (int64_t frame = 20; frame < 30; ++frame) h.Key(frame, 33);  // Page Up, ten lines back
  int32_t count = 0, scroll = 0, page = 0;
  h.SetEveryFrame([&](int64_t, cGame&) {
    zel::cConsole* console = zel::cLog::Get()->GetConsole();
    count = console->GetOutputCount();
    scroll = console->GetScroll();
    page = console->GetPageLines();
  });
  ASSERT_EQ(h.Run(35), 0);
  ASSERT_FALSE(h.WritePng(h.LastFrame()).empty());
  const Frame& f = h.Last();
  ASSERT_GT(count, 100);
  EXPECT_EQ(scroll, count - 10);
  EXPECT_EQ(page, 384 / 15);
  // In rows from the top: the panel covers rows 0..383; the bar's bottom is
  // (count - scroll) / count of the way up from the panel's lower edge, its
  // height (page - 1) / count of the panel.
  const float bottom = 384.0f * static_cast<float>(count - scroll) / static_cast<float>(count);
  const float height = 384.0f * static_cast<float>(page - 1) / static_cast<float>(count);
  const int32_t lowRow = 383 - static_cast<int32_t>(bottom);
  const int32_t highRow = 384 - static_cast<int32_t>(bottom + height);
  EXPECT_EQ(f.Pixel(1022, static_cast<uint32_t>(lowRow - 1)), 0xFFFFFF00u);
  EXPECT_EQ(f.Pixel(1023, static_cast<uint32_t>(highRow + 1)), 0xFFFFFF00u);
  EXPECT_NE(f.Pixel(1022, static_cast<uint32_t>(lowRow + 3)), 0xFFFFFF00u);
  EXPECT_NE(f.Pixel(1022, static_cast<uint32_t>(highRow - 3)), 0xFFFFFF00u);
  EXPECT_NE(f.Pixel(1020, static_cast<uint32_t>(lowRow - 1)), 0xFFFFFF00u);  // 2 units wide
}

// Draws every glyph of the five game fonts, line after line, and a line of
// resources in the largest font.
class GlyphScreen : public zel::cWidget {
 public:
  GlyphScreen() : zel::cWidget(u"glyphs") {}

  struct Placed {
    char16_t unit;
    float x, y, w, h;
  };
  static std::vector<Placed>& Pictograms() {
    static std::vector<Placed> placed;
    return placed;
  }

  void Draw() override {
    cRender* render = GetRender();
    zel::cBatch* batch = cGame::Get()->GetBatch();
    render->Begin2D(1024, 768, true);
    render->SetBlendMode(zel::BlendModeAlpha, 0.0f);
    batch->Clear();
    zel::DrawQuad(*batch, nullptr, {0, 0, 1024, 768}, {0, 0, 0, 0}, 0xFF20262Eu);
    float y = 768.0f;
    for (const char16_t* name : {u"a_fontsystem14", u"tmpCalibriRegular18", u"tmpCalibriBold20",
                                 u"tmpCalibriBold25", u"tmpCalibriBold30"}) {
      auto font = zel::FindFont(name);
      if (!font) continue;
      std::u16string row;
      for (uint32_t u = 0; u < 0x10000; ++u) {
        const char16_t unit = static_cast<char16_t>(u);
        if (!font->HasGlyph(unit)) continue;
        if (zel::MeasureText(row + unit, font).width > 1010.0f) {
          y -= font->GetLineHeight();
          zel::DrawText(*batch, row, 6, y, font, 0xFFFFFFFFu);
          row.clear();
        }
        row += unit;
      }
      y -= font->GetLineHeight();
      zel::DrawText(*batch, row, 6, y, font, 0xFFFFFFFFu);
      y -= 4;
    }
    // A coloured line and the resources as the game prints them.
    auto small = zel::FindFont(u"tmpCalibriRegular18");
    uint32_t colour = 0xFFFFFFFFu;
    y -= small->GetLineHeight();
    zel::DrawTextColored(*batch, u"Colour runs: ^FF8040FForange^^, white, ^40C0FFFFblue", 6, y,
                         small, &colour);
    auto big = zel::FindFont(u"tmpCalibriBold30");
    const std::u16string line = u"Wood 12\u00BD  Food 5\u00BC  Gold 30\u00BE  Gas 2\u2030";
    y -= big->GetLineHeight() + 4;
    zel::DrawText(*batch, line, 6, y, big, 0xFFFFFFFFu);
    Pictograms().clear();
    float pen = 6;
    for (char16_t unit : line) {
      const zel::Glyph& g = big->GetGlyph(unit);
      if (unit == 0xBD || unit == 0xBC || unit == 0xBE || unit == 0x2030) {
        Pictograms().push_back({unit, pen + g.bearing, y, g.width, big->GetLineHeight()});
      }
      pen += g.advance + big->GetSpacing();
    }
    render->FlushBatch(*batch);
    render->End2D();
    zel::cWidget::Draw();
  }
};

TEST(Frames, EveryGlyphOfTheGeneratedFonts) {
  Harness h("font_glyphs");
  h.SetStart([](cGame& game) {
    for (const char* name : {"a_fontsystem14", "tmpCalibriRegular18", "tmpCalibriBold20",
                             "tmpCalibriBold25", "tmpCalibriBold30"}) {
      ASSERT_EQ(testing_fonts::LoadDataFont(name, true), "") << name;
    }
    new GlyphScreen();
    game.SetFocus(u"glyphs");
  });
  ASSERT_EQ(h.Run(3), 0);
  ASSERT_FALSE(h.WritePng(h.LastFrame()).empty());
  const Frame& f = h.Last();
  ASSERT_EQ(f.height, 768u);

  // Each pictogram shows its own colour: a brown log, a red apple, a gold
  // coin, a red can with a grey spout.
  struct Want {
    char16_t unit;
    uint32_t colour;
  };
  const Want wants[] = {{0xBD, 0x8E5B2E}, {0xBD, 0xE9C58F}, {0xBC, 0xD8262A}, {0xBC, 0x46B83A},
                        {0xBE, 0xF2B705}, {0x2030, 0xC81E1E}, {0x2030, 0x9A9A9A}};
  ASSERT_EQ(GlyphScreen::Pictograms().size(), 4u);
  for (const Want& w : wants) {
    for (const GlyphScreen::Placed& p : GlyphScreen::Pictograms()) {
      if (p.unit != w.unit) continue;
      const uint32_t x0 = static_cast<uint32_t>(p.x), x1 = static_cast<uint32_t>(p.x + p.w);
      const uint32_t y0 = static_cast<uint32_t>(768 - (p.y + p.h)), y1 = static_cast<uint32_t>(767 - p.y);
      EXPECT_TRUE(AnyPixel(f, x0, y0, x1, y1, [&](uint32_t c) { return Near(c, w.colour, 12); }))
          << std::hex << static_cast<int>(w.unit) << " " << w.colour;
    }
  }
  // White glyphs at the top and the orange colour run.
  EXPECT_TRUE(AnyPixel(f, 0, 0, 1023, 20, [](uint32_t c) { return Near(c, 0xFFFFFF, 10); }));
  EXPECT_TRUE(AnyPixel(f, 0, 0, 1023, 767, [](uint32_t c) { return Near(c, 0xFF8040, 12); }));
}

}  // namespace
