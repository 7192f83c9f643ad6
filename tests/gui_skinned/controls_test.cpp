// The skinned progress bar, slider, edit, button, check box and link: their
// layouts, the UV rows and columns that show their states, their messages,
// sounds and notifications.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/files/image.h"
#include "engine/render/texture.h"
#include "gui/sys_button.h"
#include "gui/sys_check.h"
#include "gui/sys_edit.h"
#include "gui/sys_link.h"
#include "gui/sys_progress.h"
#include "gui/sys_slider.h"
#include "skin_fixture.h"

using guitest::Msg;
using guitest::MsgLog;
using skintest::SkinTest;

namespace {

void ExpectRect(const rect& r, float x, float y, float w, float h, const char* what = "") {
  EXPECT_FLOAT_EQ(r.x, x) << what;
  EXPECT_FLOAT_EQ(r.y, y) << what;
  EXPECT_FLOAT_EQ(r.w, w) << what;
  EXPECT_FLOAT_EQ(r.h, h) << what;
}

// The smallest and largest u and v of vertices [first, first + count).
struct UVSpan {
  float u0, u1, v0, v1;
};
UVSpan Span(const zel::cBatch& batch, int first, int count) {
  UVSpan s{1e9f, -1e9f, 1e9f, -1e9f};
  for (int i = first; i < first + count; ++i) {
    const zel::Vertex2D& v = batch.GetVertices()[i];
    s.u0 = std::min(s.u0, v.u);
    s.u1 = std::max(s.u1, v.u);
    s.v0 = std::min(s.v0, v.v);
    s.v1 = std::max(s.v1, v.v);
  }
  return s;
}

TEST_F(SkinTest, ProgressBarShowsTheLeftShareOfItsImage) {
  zel::cWindow* w = Shown(u"p");
  auto* bar = new zel::cProgressBarSysCtrl(w, u"bar");
  bar->SetRect(10, 10, 200, 20, 0);
  bar->SetUVRect(0, 0.5f, 1, 0.5f, 0);
  struct Case {
    float progress, stored, barW, uvW;
  } cases[] = {{1.5f, 1.0f, 200, 1.0f}, {-1.0f, 0.0f, 0, 0.0f}, {0.25f, 0.25f, 50, 0.25f}};
  for (const Case& c : cases) {
    bar->SetProgress(c.progress);
    EXPECT_FLOAT_EQ(bar->GetProgress(), c.stored);
    ExpectRect(bar->GetBar().GetRect(), 10, 10, c.barW, 20, "bar");
    ExpectRect(bar->GetBar().GetUVRect(), 0, 0.5f, c.uvW, 0.5f, "uv");
  }
  // A new UV rect waits for the next layout.
  bar->SetUVRect(0, 0, 1, 0.25f, 0);
  ExpectRect(bar->GetBar().GetUVRect(), 0, 0.5f, 0.25f, 0.5f);
  bar->Move(5, 5, 0);
  ExpectRect(bar->GetBar().GetRect(), 15, 15, 50, 20);
  ExpectRect(bar->GetBar().GetUVRect(), 0, 0, 0.25f, 0.25f);
  EXPECT_TRUE(bar->HitTest(20, 20));
  EXPECT_FALSE(bar->HitTest(15, 20));  // on the edge: not strictly inside
  batch.Clear();
  bar->Draw();
  EXPECT_EQ(batch.GetVertexCount(), 6);
}

TEST_F(SkinTest, ButtonClicksOnlyOnAPressAndReleaseWithoutLeaving) {
  zel::cWindow* w = Shown(u"b");
  auto* button = new zel::cButtonSysCtrl(w, u"ok");
  button->SetFrame(100, 100, 200, 40, 8, 8, 0);
  const int32_t id = button->GetId();

  // Press, leave, come back, release: no click.
  Move(150, 120);
  EXPECT_EQ(button->GetState(), zel::cButtonSysCtrl::StateHovered);
  EXPECT_TRUE(Press(150, 120));
  EXPECT_EQ(button->GetState(), zel::cButtonSysCtrl::StatePressed);
  Move(500, 500);
  EXPECT_EQ(button->GetState(), zel::cButtonSysCtrl::StateNormal);
  Move(150, 120);
  EXPECT_EQ(button->GetState(), zel::cButtonSysCtrl::StateHovered);
  Release(150, 120);
  Step();
  EXPECT_TRUE(Only(zel::NotifyClick).empty());

  // Press and release: one click at the next step.
  Press(150, 120);
  Release(150, 120);
  EXPECT_TRUE(Only(zel::NotifyClick).empty());
  Step();
  EXPECT_EQ(Only(zel::NotifyClick), (MsgLog{{"b", zel::NotifyClick, 0, id}}));
  EXPECT_EQ(button->GetState(), zel::cButtonSysCtrl::StateNormal);
  EXPECT_EQ(sounds, (std::vector<std::string>{"mouse_in", "click", "mouse_in", "click"}));
  // 32 and 33 reach the window function too.
  EXPECT_EQ(Only(zel::WmCtrlMouseEnter).size(), 2u);
  EXPECT_EQ(Only(zel::WmCtrlMouseLeave).size(), 1u);
}

TEST_F(SkinTest, ButtonPressWithoutEnterStillClicks) {
  zel::cWindow* w = Shown(u"b");
  auto* button = new zel::cButtonSysCtrl(w, u"ok");
  button->SetRect(0, 0, 50, 50, 0);
  button->ProcessMessage(zel::WmLButtonDown, 0, 0);
  button->ProcessMessage(zel::WmLButtonUp, 0, 0);
  Step();
  EXPECT_EQ(Only(zel::NotifyClick).size(), 1u);
}

TEST_F(SkinTest, ButtonMovesItsUVRectDownByTheStateUnlessSingleFrame) {
  zel::cWindow* w = Shown(u"b");
  auto* button = new zel::cButtonSysCtrl(w, u"ok");
  button->SetFrame(0, 0, 100, 30, 4, 4, 0);
  // Three images stacked: normal at the top (v 0.5 to 0.75 here), pressed
  // below it, hovered below that.
  button->SetUVFrame(0, 0.5f, 1, 0.25f, 0.05f, 0.05f, 0);
  const float bottoms[] = {0.5f, 0.25f, 0.0f};
  const int32_t codes[] = {zel::WmCtrlMouseLeave, zel::WmLButtonDown, zel::WmCtrlMouseEnter};
  for (bool single : {false, true}) {
    button->SetSingleFrame(single);
    for (int state = 0; state < 3; ++state) {
      button->ProcessMessage(codes[state], 0, 0);
      ASSERT_EQ(button->GetState(), state);
      batch.Clear();
      button->Draw();
      // Always the centre piece and white, whatever the frame part holds.
      ASSERT_EQ(batch.GetVertexCount(), 54);
      EXPECT_EQ(batch.GetVertices()[0].colour, 0xFFFFFFFFu);
      const UVSpan s = Span(batch, 0, 54);
      const float bottom = single ? 0.5f : bottoms[state];
      EXPECT_FLOAT_EQ(s.v0, bottom) << state << " single " << single;
      EXPECT_FLOAT_EQ(s.v1, bottom + 0.25f) << state << " single " << single;
    }
  }
}

TEST_F(SkinTest, CheckBoxLaysOutFromItsWholeRect) {
  zel::cWindow* w = Shown(u"c");
  auto* box = new zel::cCheckBoxSysCtrl(w, u"check");
  box->SetRect(100, 100, 200, 20, 0);
  auto expect = [&](float x, float y, const char* when) {
    ExpectRect(box->GetBoxRect(), x, y, 20, 20, when);
    ExpectRect(box->GetRect(), x, y, 20, 20, when);
    ExpectRect(box->GetCaption().GetRect(), x + 20, y, 180, 20, when);
  };
  expect(100, 100, "set");
  box->SetText(u"Sound", 0);
  expect(100, 100, "text");
  EXPECT_EQ(box->GetText(), u"Sound");  // the base keeps the first text
  box->SetFont(u"skin_fixed", 0);
  expect(100, 100, "font");
  // The caption is aligned Left + Middle in its rect.
  ExpectRect(box->GetCaption().GetTextRect(), 120, 100, 50, 20, "caption text");
  box->Move(5, -10, 0);
  expect(105, 90, "moved");
  box->SetAlign(zel::AlignRight | zel::AlignMiddle, 0);
  expect(105, 90, "aligned");
  EXPECT_EQ(box->GetWholeRect().w, 200.0f);
}

TEST_F(SkinTest, CheckBoxTogglesAndShowsItsStateInTheGrid) {
  zel::cWindow* w = Shown(u"c");
  auto* box = new zel::cCheckBoxSysCtrl(w, u"check");
  box->SetRect(100, 100, 200, 20, 0);
  box->SetUVRect(0, 0.5f, 0.5f, 0.5f, 0);  // unchecked, normal: the top-left cell
  box->SetText(u"Music", 0);
  box->SetFont(u"skin_fixed", 0);
  const int32_t id = box->GetId();

  auto cell = [&]() {
    batch.Clear();
    box->Draw();
    return Span(batch, 0, 6);
  };
  UVSpan s = cell();
  EXPECT_FLOAT_EQ(s.u0, 0.0f);
  EXPECT_FLOAT_EQ(s.v0, 0.5f);

  Move(110, 110);  // over the box
  EXPECT_TRUE(box->IsHovered());
  s = cell();
  EXPECT_FLOAT_EQ(s.u0, 0.5f);  // hovered: next column
  EXPECT_FLOAT_EQ(s.v0, 0.5f);
  Press(110, 110);
  EXPECT_TRUE(box->IsChecked());
  s = cell();
  EXPECT_FLOAT_EQ(s.u0, 0.5f);
  EXPECT_FLOAT_EQ(s.v0, 0.0f);  // checked: next row
  Release(110, 110);
  Move(140, 110);  // over the caption text: still the check box
  Press(140, 110);
  EXPECT_FALSE(box->IsChecked());
  Move(600, 600);
  EXPECT_FALSE(box->IsHovered());
  Step();
  EXPECT_EQ(Only(zel::NotifyCheckToggled),
            (MsgLog{{"c", zel::NotifyCheckToggled, 1, id}, {"c", zel::NotifyCheckToggled, 0, id}}));
  EXPECT_EQ(sounds, (std::vector<std::string>{"mouse_in", "click", "click"}));
  // SetChecked notifies nothing.
  box->SetChecked(true);
  Step();
  EXPECT_EQ(Only(zel::NotifyCheckToggled).size(), 2u);
}

TEST_F(SkinTest, LinkClicksOnlyAfterAPressOnIt) {
  zel::cWindow* w = Shown(u"l");
  auto* link = new zel::cLinkSysCtrl(w, u"link");
  link->SetFont(u"skin_fixed", 0);
  link->SetRect(100, 100, 200, 20, 0);
  link->SetText(u"Link", 0);
  link->SetColor(1, 0, 0, 0);  // normal: red, at once
  link->SetColor(0, 0, 1, 1);  // hover: blue, at the next hover
  EXPECT_EQ(link->GetColor(), 0xFFFF0000u);
  const int32_t id = link->GetId();

  // The pointer enters and is released without a press: nothing.
  Move(120, 110);
  EXPECT_EQ(link->GetColor(), 0xFF0000FFu);
  Release(120, 110);
  Step();
  EXPECT_TRUE(Only(zel::NotifyClick).empty());

  // Press on the link, move off, release elsewhere in the window: a click.
  Press(120, 110);
  Move(600, 600);
  EXPECT_EQ(link->GetColor(), 0xFFFF0000u);
  Release(600, 600);
  Step();
  EXPECT_EQ(Only(zel::NotifyClick), (MsgLog{{"l", zel::NotifyClick, 0, id}}));

  // The link keeps the focus, but a later click on empty window area is
  // not a click of the link.
  EXPECT_EQ(w->GetFocusControl(), link);
  Press(600, 600);
  Release(600, 600);
  Step();
  EXPECT_EQ(Only(zel::NotifyClick).size(), 1u);
  EXPECT_EQ(sounds, (std::vector<std::string>{"mouse_in", "click"}));
}

TEST_F(SkinTest, EditRefusesACharacterItsFontCannotDraw) {
  zel::cWindow* w = Shown(u"e");
  auto* edit = new zel::cEditSysCtrl(w, u"name");
  edit->SetFrame(100, 100, 200, 30, 5, 5, 0);
  edit->SetFont(u"skin_fixed", 0);
  ExpectRect(edit->GetTextPart().GetRect(), 105, 105, 190, 20, "text part");
  Move(150, 115);
  Press(150, 115);
  ASSERT_EQ(w->GetFocusControl(), edit);

  EXPECT_TRUE(gui.OnChar(u'a'));
  EXPECT_FALSE(gui.OnChar(u'\u00E9'));  // no glyph: it reaches the screen
  EXPECT_TRUE(gui.OnChar(u'b'));
  EXPECT_EQ(edit->GetEditText(), u"ab");
  EXPECT_EQ(sounds, (std::vector<std::string>{"typing", "typing"}));
  // Typed text is shown, but it is not the control's relocalized id.
  EXPECT_TRUE(edit->GetText().Empty());
  // Backspace through the edit logic.
  EXPECT_TRUE(gui.OnKeyDown(8));
  EXPECT_EQ(edit->GetEditText(), u"a");
  Step();
  EXPECT_EQ(Only(zel::NotifyEditChanged).size(), 3u);
  // The text is left-aligned, vertically centred in the box's inside.
  ExpectRect(edit->GetTextPart().GetTextRect(), 105, 105, 10, 20, "text");
}

TEST_F(SkinTest, EditWithoutFontLeavesTheChoiceToTheEditLogic) {
  zel::cWindow* w = Shown(u"e");
  auto* edit = new zel::cEditSysCtrl(w, u"name");
  edit->SetRect(100, 100, 200, 30, 0);
  Move(150, 115);
  Press(150, 115);
  EXPECT_TRUE(gui.OnChar(u'\u00E9'));
  EXPECT_EQ(edit->GetEditText(), u"\u00E9");
}

TEST_F(SkinTest, EditCaretBlinksSixteenStepsOnAndSixteenOff) {
  zel::cWindow* w = Shown(u"e");
  auto* edit = new zel::cEditSysCtrl(w, u"name");
  auto* other = new zel::cEditSysCtrl(w, u"other");
  edit->SetFrame(100, 100, 200, 30, 5, 5, 0);
  other->SetFrame(100, 300, 200, 30, 5, 5, 0);
  edit->SetFont(u"skin_fixed", 0);
  other->SetFont(u"skin_fixed", 0);
  edit->SetText(u"abc", 0);
  w->SetFocusControl(edit);

  std::string pattern;
  for (int step = 1; step <= 64; ++step) {
    Step();
    batch.Clear();
    edit->Draw();
    other->Draw();  // never focused: never a caret
    // Box 54 + box 54 + 3 glyphs; the caret adds one quad.
    const int count = batch.GetVertexCount();
    ASSERT_TRUE(count == 54 * 2 + 18 || count == 54 * 2 + 24) << count;
    pattern += count == 54 * 2 + 24 ? '1' : '0';
    if (count == 54 * 2 + 24) {
      // "_" (u 95) at the end of the text, after the box and text of the edit.
      const zel::Vertex2D& v = batch.GetVertices()[54 + 18];
      EXPECT_FLOAT_EQ(v.u, 95.0f);
      EXPECT_FLOAT_EQ(v.x, 105.0f + 30.0f);
      EXPECT_FLOAT_EQ(v.y, 105.0f);
    }
  }
  EXPECT_EQ(pattern, std::string(15, '0') + std::string(16, '1') + std::string(16, '0') +
                         std::string(16, '1') + "0");
}

TEST_F(SkinTest, SliderRoutesToItsPartsAndShowsTheHover) {
  zel::cWindow* w = Shown(u"s");
  auto* slider = new zel::cSliderSysCtrl(w, u"volume");
  slider->SetFrame(0, 0, 200, 20, 4, 4, 0);  // the track
  slider->SetRect(0, 0, 10, 30, 0);          // the thumb's size; its place is the value's
  ExpectRect(slider->GetThumbRect(), 95, -5, 10, 30, "thumb");
  ExpectRect(slider->GetRect(), 0, 0, 200, 20, "track");
  slider->SetValue(100);
  ExpectRect(slider->GetThumbRect(), 190, -5, 10, 30, "thumb at max");
  slider->Move(10, 10, 0);
  ExpectRect(slider->GetTrackRect(), 10, 10, 200, 20, "moved track");
  ExpectRect(slider->GetThumbRect(), 200, 5, 10, 30, "moved thumb");

  slider->SetUVFrame(0, 0.5f, 0.5f, 0.5f, 0.1f, 0.1f, 0);
  slider->SetUVRect(0, 0.5f, 0.5f, 0.5f, 0);
  auto draw = [&]() {
    batch.Clear();
    slider->Draw();
    return std::pair<UVSpan, UVSpan>{Span(batch, 0, 54), Span(batch, 54, 6)};
  };
  auto [track, thumb] = draw();
  EXPECT_FLOAT_EQ(track.v0, 0.5f);
  EXPECT_FLOAT_EQ(thumb.u0, 0.0f);
  Move(50, 20);
  EXPECT_TRUE(slider->IsHovered());
  std::tie(track, thumb) = draw();
  EXPECT_FLOAT_EQ(track.v0, 0.0f);  // horizontal: next row
  EXPECT_FLOAT_EQ(track.u0, 0.0f);
  EXPECT_FLOAT_EQ(thumb.u0, 0.5f);  // next column
  slider->SetVertical(true);
  std::tie(track, thumb) = draw();
  EXPECT_FLOAT_EQ(track.v0, 0.5f);  // vertical: next column
  EXPECT_FLOAT_EQ(track.u0, 0.5f);
  EXPECT_EQ(sounds, (std::vector<std::string>{"mouse_in"}));
  Move(600, 600);
  EXPECT_FALSE(slider->IsHovered());
}

TEST_F(SkinTest, SliderTexturesByParts) {
  zel::cImage image(1, zel::ImageRgba8, 4, 4);
  const auto a = zel::CreateTexture(u"skin_part_a", image);
  const auto b = zel::CreateTexture(u"skin_part_b", image);
  zel::cWindow* w = Shown(u"s");
  auto* slider = new zel::cSliderSysCtrl(w, u"volume");
  slider->SetFrame(0, 0, 200, 20, 4, 4, 0);
  slider->SetRect(0, 0, 10, 20, 0);
  // The textures the track (first segment) and the thumb (second) draw with.
  auto textures = [&]() {
    batch.Clear();
    slider->Draw();
    std::vector<const zel::cTexture*> out;
    for (int32_t i = 0; i < batch.GetSegmentCount(); ++i) {
      out.push_back(batch.GetSegment(i).texture.get());
    }
    return out;
  };
  slider->SetTexture(u"skin_part_a", zel::cSliderSysCtrl::kPartThumb);
  EXPECT_EQ(textures(), (std::vector<const zel::cTexture*>{nullptr, a.get()}));
  slider->SetTexture(u"skin_part_b", zel::cSliderSysCtrl::kPartTrack);
  EXPECT_EQ(textures(), (std::vector<const zel::cTexture*>{b.get(), a.get()}));
  slider->SetTexture(u"skin_part_a", 0);
  EXPECT_EQ(textures(), (std::vector<const zel::cTexture*>{a.get()}));  // one shared segment
}

TEST_F(SkinTest, SkinnedControlsAnswerTheirClassNames) {
  zel::cWindow* w = Shown(u"n");
  const std::pair<zel::cCtrl*, std::u16string> cases[] = {
      {new zel::cProgressBarSysCtrl(w, u"a"), u"cProgressBarSysCtrl"},
      {new zel::cSliderSysCtrl(w, u"b"), u"cSliderSysCtrl"},
      {new zel::cEditSysCtrl(w, u"c"), u"cEditSysCtrl"},
      {new zel::cButtonSysCtrl(w, u"d"), u"cButtonSysCtrl"},
      {new zel::cCheckBoxSysCtrl(w, u"e"), u"cCheckBoxSysCtrl"},
      {new zel::cLinkSysCtrl(w, u"f"), u"cLinkSysCtrl"},
  };
  int32_t id = 0;
  for (const auto& [c, name] : cases) {
    EXPECT_EQ(std::u16string(c->GetClassName()), name);
    EXPECT_EQ(c->GetId(), id++);  // the parts take no ids
  }
}

}  // namespace
