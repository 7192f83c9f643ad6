/*
 * Builds a fresh GUI, window, sprite set and font for each test, then turns what a control draws
 * into data the test can compare. The constructor registers sprites and glyphs before the test
 * body can make a control that looks them up. Draw passes a control through the shared batch and
 * copies out its segments, which Bounds can reduce to rectangles.
 */
#include "tests/controls/controls_fixture.h"

#include <algorithm>

namespace controlstest {

rect Drawn::Bounds() const {
  if (vertices.empty()) return rect{};
  // Seeded from a real vertex, since starting at zero would stretch the box to the origin. Corners
  // (300, 600) and (620, 672) give {300, 600, 320, 72}.
  float x0 = vertices[0].x, x1 = x0, y0 = vertices[0].y, y1 = y0;
  for (const zel::Vertex2D& v : vertices) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  return rect{x0, y0, x1 - x0, y1 - y0};
}

ControlsTest::ControlsTest() : gui(1024.0f, 768.0f) {
  gui.SetScreenRect(0, 0, 1024, 768);
  gui.SetBatch(&batch);
  window = gui.CreateWindow(u"hud");
  window->SetActive(true);
  // Every sprite the controls fetch, at the sizes of the generated art.
  services.AddSprite(u"gui_main", u"ach_back", 1, 320, 72);
  services.AddSprite(u"gui_main", u"ach_top", 1, 320, 72);
  services.AddSprite(u"gui_main", u"bonus_back", 1, 96, 96);
  services.AddSprite(u"gui_main", u"bonus_timer", 1, 74, 74);
  services.AddSprite(u"gui_main", u"bonus_glass", 1, 96, 96);
  for (const char16_t* area : {u"gold", u"silver", u"bronze"}) {
    services.AddSprite(u"gui_cup", area, 1, 128, 128);
  }
  for (const char16_t* area : {u"000", u"bonus_run", u"bonus_food", u"bonus_wood", u"bonus_money",
                               u"bonus_helicopter", u"bonus_boat"}) {
    services.AddSprite(u"gui_cup", area, 1, 64, 64);
  }
  services.AddSprite(u"editor", u"_button", 1, 64, 64);
  // Under the name the achievement notice asks for.
  font = zel::GetFont(u"tmpCalibriRegular18");
  font->SetLineHeight(20.0f);
  font->SetTransform(0.0f, 1.0f, 1.0f);
  for (char16_t c = 0x20; c < 0x7F; ++c) {
    const char16_t text[2] = {c, 0};
    font->AddGlyph(zel::cString(text), static_cast<float>(c), 0.0f, 1.0f, 1.0f, 10.0f, 0.0f, 10.0f);
  }
}

// The batch is declared after the GUI and so is destroyed first; detaching it keeps the GUI from
// holding a dangling pointer.
ControlsTest::~ControlsTest() { gui.SetBatch(nullptr); }

std::vector<Drawn> ControlsTest::Draw(zel::cCtrl& control) {
  batch.Clear();
  control.Draw();
  std::vector<Drawn> out;
  for (int32_t i = 0; i < batch.GetSegmentCount(); ++i) {
    const zel::BatchSegment& s = batch.GetSegment(i);
    Drawn d;
    d.texture = s.texture;
    // Copied, because the batch is cleared before returning.
    d.vertices.assign(batch.GetVertices() + s.first, batch.GetVertices() + s.first + s.count);
    out.push_back(std::move(d));
  }
  batch.Clear();
  return out;
}

}  // namespace controlstest
