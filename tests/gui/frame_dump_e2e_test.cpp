// A test window built in C++ (an image, a framed label, a slider and a list)
// drawn by the real start-up and main loop over a screen's clear colour,
// with the software cursor; the frame is written as PNG for a look.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game.h"
#include "engine/files/image.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "gui/frame_ctrl.h"
#include "gui/gui.h"
#include "gui/image_ctrl.h"
#include "gui/label_ctrl.h"
#include "gui/list_ctrl.h"
#include "gui/slider_ctrl.h"
#include "gui/widget.h"
#include "gui/window.h"
#include "tests/support/font_loader.h"
#include "tests/support/harness.h"

namespace {

template <class F>
std::shared_ptr<zel::cTexture> MakeTexture(const char16_t* name, int size, F argbAt) {
  zel::cImage image(1, zel::ImageRgba8, static_cast<uint32_t>(size), static_cast<uint32_t>(size));
  uint8_t* p = image.Level(0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const uint32_t c = argbAt(x, y);  // y from the top row
      uint8_t* t = p + (y * size + x) * 4;
      t[0] = c & 255;
      t[1] = (c >> 8) & 255;
      t[2] = (c >> 16) & 255;
      t[3] = c >> 24;
    }
  }
  return zel::CreateTexture(name, image);
}

// A slider that draws its track and thumb as plain quads.
class DrawnSlider : public zel::cSliderCtrl {
 public:
  DrawnSlider(zel::cWindow* w, rect track) : cSliderCtrl(w, u"slider"), track_(track) {
    thumb_ = rect{track.x, track.y - 6, 20, track.h + 12};
    UpdateLayout();
  }
  rect GetTrackRect() const override { return track_; }
  rect GetThumbRect() const override { return thumb_; }
  void SetRect(float x, float y, float w, float h, int32_t) override {
    thumb_ = rect{x, y, w, h};
    UpdateLayout();
  }
  void Draw() override {
    zel::cBatch& batch = *GetGUI()->GetBatch();
    zel::DrawQuad(batch, nullptr, track_, rect{0, 0, 1, 1}, 0xFF506070u);
    zel::DrawQuad(batch, nullptr, thumb_, rect{0, 0, 1, 1}, 0xFFF0E070u);
  }

 private:
  rect track_;
  rect thumb_;
};

// A list item: a label that shows its selection and hover.
class ItemLabel : public zel::cLabelCtrl {
 public:
  ItemLabel() : cLabelCtrl(nullptr, u"item") {}
  void SetRect(float x, float y, float w, float h, int32_t parts) override {
    box_ = rect{x, y, w, h};
    cLabelCtrl::SetRect(x + 8, y, w - 16, h, parts);
  }
  int32_t ProcessMessage(int32_t code, int32_t p1, int32_t p2) override {
    if (code == zel::WmCtrlMouseEnter) hovered_ = true;
    if (code == zel::WmCtrlMouseLeave) hovered_ = false;
    return cLabelCtrl::ProcessMessage(code, p1, p2);
  }
  bool HitTest(float x, float y) override { return zel::IsStrictlyInside(box_, x, y); }
  void Draw() override {
    zel::cBatch& batch = *GetGUI()->GetBatch();
    const uint32_t c = HasFlag(zel::CtrlSelected) ? 0xFF3070C0u : hovered_ ? 0xFF404858u : 0xFF282C34u;
    zel::DrawQuad(batch, nullptr, rect{box_.x + 2, box_.y + 2, box_.w - 4, box_.h - 4},
                  rect{0, 0, 1, 1}, c);
    cLabelCtrl::Draw();
  }

 private:
  rect box_;
  bool hovered_ = false;
};

class DumpScreen : public zel::cWidget {
 public:
  DumpScreen() : cWidget(u"dump") {}
  void Draw() override {
    if (cRender* r = GetRender()) {
      r->SetClearColor(0.16f, 0.22f, 0.30f, 1.0f);
      r->Clear();
    }
    cWidget::Draw();
  }
};

TEST(GuiFrameDump, TestWindowWithImageFramedLabelSliderAndList) {
  testing_shell::Harness h("gui_frame_dump");
  DrawnSlider* slider = nullptr;
  zel::cListCtrl* list = nullptr;
  bool fontLoaded = false;
  h.SetStart([&](cGame& game) {
    cGUI* gui = game.GetGUI();
    const bool loaded = testing_fonts::LoadDataFont("a_fontsystem14", true).empty();
    auto font = zel::FindFont(u"a_fontsystem14");
    fontLoaded = loaded && font && font->HasGlyph(u'M');

    MakeTexture(u"dump_image", 64, [](int x, int y) -> uint32_t {
      const bool check = ((x / 8) + (y / 8)) % 2 == 0;
      const uint32_t r = static_cast<uint32_t>(x * 4), g = static_cast<uint32_t>(y * 4);
      return 0xFF000000u | (check ? (r << 16 | g << 8 | 0xC0) : (g << 16 | 0x30 << 8 | r));
    });
    MakeTexture(u"dump_frame", 32, [](int x, int y) -> uint32_t {
      const int edge = std::min(std::min(x, 31 - x), std::min(y, 31 - y));
      if (edge < 2) return 0xFFE0C060u;
      if (edge < 8) return 0xFF806020u;
      return 0xC0202830u;
    });
    MakeTexture(u"dump_cursor", 32, [](int x, int y) -> uint32_t {
      // An arrow with its tip at the top-left corner.
      if (x > y || y > 24 || x + y / 2 > 20) return 0x00000000u;
      if (x == 0 || x == y || y == 24 || x + y / 2 >= 19) return 0xFF000000u;
      return 0xFFFFFFFFu;
    });

    zel::cWindow* w = gui->CreateWindow(u"dump");
    w->SetActive(true);
    auto* image = new zel::cImageCtrl(w, u"image");
    image->SetRect(40, 380, 300, 300, 0);
    image->SetTexture(u"dump_image", 0);

    auto* frame = new zel::cFrameCtrl(w, u"frame");
    frame->SetTexture(u"dump_frame", 0);
    frame->SetFrame(380, 600, 440, 80, 16, 16, 0);
    frame->SetUVFrame(0, 0, 1, 1, 0.25f, 0.25f, 0);
    auto* label = new zel::cLabelCtrl(w, u"label");
    label->SetFontPtr(font);
    label->SetRect(380, 600, 440, 80, 0);
    label->SetAlign(zel::AlignCenter | zel::AlignMiddle, 0);
    label->SetColor(1.0f, 0.95f, 0.6f, 0);
    label->SetText(u"Molvane: a framed ^80FF80FFlabel^^ in the GUI", 0);

    slider = new DrawnSlider(w, rect{380, 520, 440, 16});
    slider->SetValue(30);

    list = new zel::cListCtrl(w, u"list");
    list->SetRect(380, 180, 440, 300, 0);
    list->SetRect(0, 0, 0, 40, zel::cListCtrl::kPartItemSize);
    for (int i = 0; i < 9; ++i) {
      auto* item = new ItemLabel();
      item->SetFontPtr(font);
      item->SetAlign(zel::AlignLeft | zel::AlignMiddle, 0);
      item->SetText(zel::cString(u"List item ") + zel::cString(std::u16string(1, u'1' + i)), 0);
      list->InsertItem(i, item, i);
    }
    list->SelectItem(1, true, false);

    gui->ShowWindow(u"dump");
    gui->SetCursorDrawing(true);
    gui->GetCursor()->texture = zel::GetTexture(u"dump_cursor");
    gui->GetCursor()->width = 32;
    gui->GetCursor()->height = 32;

    new DumpScreen();
    game.SetFocus(u"dump");
  });
  // Pixels of the 1024 x 768 client: y downwards. Press item 4 of the list
  // (GUI y 330..370), then drag the slider from its focusing press.
  h.MouseMove(3, 500, 768 - 350);
  h.MouseDown(4, 500, 768 - 350, 0);
  h.MouseUp(5, 500, 768 - 350, 0);
  h.MouseMove(6, 600, 768 - 528);
  h.MouseDown(7, 600, 768 - 528, 0);
  h.MouseMove(8, 710, 768 - 528);
  h.MouseUp(9, 710, 768 - 528, 0);
  h.MouseMove(10, 560, 768 - 250);  // rest the pointer over item 6
  // The controls go with the GUI at shutdown: read them while they live.
  int32_t selected = -1;
  float value = 0.0f;
  h.SetEveryFrame([&](int64_t, cGame&) {
    if (list) selected = list->FindSelected(0);
    if (slider) value = slider->GetValue();
  });
  ASSERT_EQ(h.Run(14), 0);
  EXPECT_TRUE(fontLoaded);
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(value, 75.0f);  // (710 - 380) / 440 of 0..100; the first press only focused

  const testing_shell::Frame& f = h.Last();
  ASSERT_EQ(f.width, 1024u);
  ASSERT_EQ(f.height, 768u);
  const std::string png = h.WritePng(h.LastFrame());
  EXPECT_FALSE(png.empty());
  // The clear colour away from the window, the image's checker, the list's
  // selected item 4 (its box is blue), the cursor's black outline at its tip.
  const uint32_t clear = 0xFF28384Cu;  // (0.16, 0.22, 0.30) truncated to bytes
  EXPECT_EQ(f.Pixel(900, 740), clear);
  EXPECT_NE(f.Pixel(60, 768 - 400), clear);
  EXPECT_EQ(f.Pixel(390, 768 - 345), 0xFF3070C0u);
  // The cursor hangs below its position (anchor Left | Top): outline at the
  // tip's column, white inside.
  EXPECT_EQ(f.Pixel(560, 768 - 250 + 10), 0xFF000000u);
  EXPECT_EQ(f.Pixel(563, 768 - 250 + 10), 0xFFFFFFFFu);
}

}  // namespace
