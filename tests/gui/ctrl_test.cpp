// The control base and the plain controls: colour packing, alignment, the
// lookups by name, label layout, slider, edit and list logic.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../batch/batch_fixture.h"
#include "tests/support/audio_sink.h"
#include "tests/support/recording_log.h"
#include "gui/edit_ctrl.h"
#include "gui/frame_ctrl.h"
#include "gui/image_ctrl.h"
#include "gui/label_ctrl.h"
#include "gui/list_ctrl.h"
#include "gui/slider_ctrl.h"
#include "gui_fixture.h"

using guitest::GuiTest;
using guitest::Msg;
using guitest::MsgLog;
using guitest::PixelY;
using guitest::RecordingWF;

namespace {

// Each component is multiplied by 255, cut to a whole number and reduced to its low byte, with no
// clamping: 0.5 gives 127 (7F) and 0.2 gives 51 (33). NaN, infinities and values far out of range
// give 0. The arguments come as r, g, b, a, but alpha lands in the top byte.
TEST(PackColour, KeepsTheLowByteOfEachTruncatedComponent) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float r, g, b, a;
    uint32_t argb;
  } cases[] = {
      {1.0f, 0.5f, 0.0f, 1.0f, 0xFFFF7F00u},
      {1.5f, 0.0f, 0.0f, 1.0f, 0xFF7E0000u},      // 382 keeps 126
      {0.999f, 0.1f, 0.2f, 0.0f, 0x00FE1933u},    // truncated, not rounded
      {-0.002f, 0.0f, 0.0f, 1.0f, 0xFF000000u},  // -0.51 truncates to 0
      {-1.0f, 0.0f, 0.0f, 1.0f, 0xFF010000u},     // -255 wraps to 1
      {2.0f, 3.0f, 4.0f, 1.0f, 0xFFFEFDFCu},      // 510, 765, 1020
      {nan, 1.0f, 1.0f, 1.0f, 0xFF00FFFFu},
      {1e30f, -1e30f, inf, -inf, 0x00000000u},
      {1e9f, 0.0f, 0.0f, 1.0f, 0xFF000000u},  // 255e9 is a multiple of 256
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PackColour(c.r, c.g, c.b, c.a), c.argb) << c.r << " " << c.g << " " << c.b;
  }
}

TEST(AlignRect, MovesTheInnerRectKeepingItsSize) {
  struct Case {
    uint32_t flags;
    float x, y;
  } cases[] = {
      {0, 10, 20},
      {zel::AlignLeft | zel::AlignBottom, 10, 20},
      {zel::AlignCenter | zel::AlignTop, 40, 60},
      {zel::AlignRight, 70, 20},
      {zel::AlignRight | zel::AlignCenter, 70, 20},  // Right wins
      {zel::AlignMiddle, 10, 40},
      {zel::AlignTop | zel::AlignMiddle, 10, 60},  // Top wins
      {zel::AlignCenter | zel::AlignMiddle, 40, 40},
  };
  // The free space is 100 - 40 = 60 across and 50 - 10 = 40 up. Center and Middle add half of it
  // (10 + 30, 20 + 20), Right and Top add all of it (70, 60). Left and Bottom add nothing and so
  // equal no flag at all.
  const rect outer{10, 20, 100, 50};
  for (const Case& c : cases) {
    // The start position lies outside the outer rect to show that only the size of the inner rect
    // counts.
    rect inner{-5, -5, 40, 10};
    zel::AlignRect(outer, inner, c.flags);
    EXPECT_EQ(inner.x, c.x) << c.flags;
    EXPECT_EQ(inner.y, c.y) << c.flags;
    EXPECT_EQ(inner.w, 40.0f);
    EXPECT_EQ(inner.h, 10.0f);
  }
}

TEST_F(GuiTest, LabelTextRectIsAlignedAndTruncated) {
  Make(u"a");
  // A control enters its window through the constructor argument, which is why these tests use a
  // bare new and never delete the result.
  auto* label = new zel::cLabelCtrl(W(u"a"), u"l");
  std::shared_ptr<zel::cFont> font = batchtest::MakeFont();
  label->SetFontPtr(font);
  label->SetRect(0, 0, 100, 50, 0);
  label->SetAlign(zel::AlignCenter | zel::AlignTop, 0);
  label->SetText(u"a^FF0000FFb", 0);  // measured without the code: 19 x 16
  // The text is 19 x 16 in a box of 100 x 50: (100 - 19) / 2 = 40.5 across, and 50 - 16 = 34 for
  // the top, since y grows upwards.
  const rect r = label->GetTextRect();
  EXPECT_EQ(r.x, 40.0f);  // 40.5 truncated
  EXPECT_EQ(r.y, 34.0f);
  EXPECT_EQ(r.w, 19.0f);
  EXPECT_EQ(r.h, 16.0f);
  EXPECT_TRUE(label->HitTest(41, 35));
  EXPECT_FALSE(label->HitTest(40, 35));  // strictly inside
  // Without a font the text measures 0 x 0.
  label->SetFont(u"no such font", 0);
  EXPECT_EQ(label->GetTextRect().w, 0.0f);
  EXPECT_STREQ(reinterpret_cast<const char*>(label->GetClassName()),
               reinterpret_cast<const char*>(u"cLabelCtrl"));
}

TEST_F(GuiTest, ControlsDrawIntoTheBatch) {
  zel::cBatch batch;
  // The GUI keeps a pointer to this local batch, so it has to be taken back at the end of the
  // test, before the batch goes out of scope.
  gui.SetBatch(&batch);
  Make(u"a", true, false, true);
  zel::cWindow* w = W(u"a");
  auto* image = new zel::cImageCtrl(w, u"img");
  image->SetRect(10, 20, 30, 40, 0);
  image->SetColor(1.0f, 0.0f, 0.0f, 0);
  auto* frame = new zel::cFrameCtrl(w, u"frame");
  frame->SetFrame(0, 0, 100, 100, 8, 8, 0);
  frame->SetDrawInner(false);
  // Adds no vertices, because hidden controls are skipped. Were it drawn, the count below would be
  // 60.
  auto* hidden = new zel::cImageCtrl(w, u"hidden");
  hidden->SetRect(0, 0, 5, 5, 0);
  hidden->Show(false);
  gui.SetCursorDrawing(false);
  gui.ShowWindow(u"a");
  gui.Draw();
  // 6 vertices of the image, 48 of the frame without its centre.
  ASSERT_EQ(batch.GetVertexCount(), 54);
  // Controls are drawn in the order they were made, so the first vertices belong to the image.
  EXPECT_EQ(batch.GetVertices()[0].x, 10.0f);
  EXPECT_EQ(batch.GetVertices()[0].y, 20.0f);
  EXPECT_EQ(batch.GetVertices()[0].colour, 0xFFFF0000u);

  gui.SetCursorDrawing(true);
  gui.GetCursor()->x = 100;
  gui.GetCursor()->y = 200;
  gui.Draw();
  // The cursor pass empties the batch and adds one quad, anchored Left | Top.
  ASSERT_EQ(batch.GetVertexCount(), 6);
  EXPECT_EQ(batch.GetVertices()[0].x, 100.0f);
  // The quad hangs below the pointer: its top edge is at 200, and with a height of 64 its lower
  // edge is at 136.
  EXPECT_EQ(batch.GetVertices()[0].y, 136.0f);
  EXPECT_EQ(batch.GetVertices()[5].y, 200.0f);
  gui.SetBatch(nullptr);
}

TEST_F(GuiTest, FindAndClickControlByName) {
  RecordingWF* wf = Make(u"a");
  new zel::cImageCtrl(W(u"a"), u"first");
  auto* second = new zel::cImageCtrl(W(u"a"), u"second");
  EXPECT_EQ(FindControl(u"a", u"second"), second);
  EXPECT_EQ(FindControl(u"a", u"Second"), nullptr);
  EXPECT_EQ(FindControl(u"zz", u"second"), nullptr);
  EXPECT_FALSE(gui.HasWindow(u"zz"));
  // Ids follow the order of creation from 0, and GetControl takes the same number.
  EXPECT_EQ(second->GetId(), 1);
  (void)wf;
  log.clear();
  ClickControl(u"a", u"second");
  ClickControl(u"a", u"missing");
  ClickControl(u"zz", u"second");
  // One click sends two messages that differ in the last number. The unknown control and the
  // unknown window add nothing to the log.
  EXPECT_EQ(log, (MsgLog{{"a", 48, 0, 1}, {"a", 48, 0, 2}}));
  // Looking up or clicking in an unknown window must not create one as a side effect.
  EXPECT_FALSE(gui.HasWindow(u"zz"));
  EXPECT_EQ(W(u"a")->GetControl(2), nullptr);
  EXPECT_EQ(W(u"a")->GetControl(-1), nullptr);
}

TEST(CtrlBase, FlagsTextAndMessages) {
  // A control can exist without a window; its id is then -1.
  zel::cCtrl c(nullptr, u"c");
  EXPECT_EQ(c.GetFlags(), static_cast<uint32_t>(zel::CtrlVisible));
  EXPECT_EQ(c.GetId(), -1);
  c.Enable(false);
  c.Ignore(true);
  c.Select(true);
  EXPECT_TRUE(c.HasFlag(zel::CtrlDisabled | zel::CtrlSelected));
  c.Enable(true);
  c.Show(false);
  // Each call changes its own bit only: enabling took away Disabled, hiding took away Visible, and
  // the other two stayed.
  EXPECT_EQ(c.GetFlags(), static_cast<uint32_t>(zel::CtrlIgnored | zel::CtrlSelected));
  // The base control keeps the first text that is not empty. The empty one does not count as set,
  // and the second one is ignored.
  c.SetText(u"", 0);
  c.SetText(u"first", 0);
  c.SetText(u"second", 0);
  EXPECT_EQ(c.GetText(), zel::cString(u"first"));
  EXPECT_EQ(c.ProcessMessage(zel::WmKeyDown, 65, 0), 1);
  EXPECT_EQ(c.ProcessMessage(zel::WmChar, 65, 0), 1);
  EXPECT_EQ(c.ProcessMessage(zel::WmCtrlMouseEnter, 0, 0), 0);
  EXPECT_EQ(c.ProcessMessage(zel::WmLButtonDown, 0, 0), 0);
}

// --- slider ------------------------------------------------------------------

// A slider with a track and a thumb of its own, as the skinned one has.
class TrackSlider : public zel::cSliderCtrl {
 public:
  // The slider base works out where the thumb belongs and moves it through SetRect, which here
  // records the move and runs the layout again. That ends only because a thumb already in its
  // place is not moved once more.
  TrackSlider(zel::cWindow* w, rect track) : cSliderCtrl(w, u"slider"), track_(track) {}
  rect GetTrackRect() const override { return track_; }
  rect GetThumbRect() const override { return thumb_; }
  void SetRect(float x, float y, float w, float h, int32_t parts) override {
    (void)parts;
    thumb_ = rect{x, y, w, h};
    ++moves;
    UpdateLayout();
  }
  void SetThumbSize(float w, float h) { thumb_.w = w, thumb_.h = h; }
  rect track_;
  rect thumb_;
  int moves = 0;
};

TEST_F(GuiTest, SliderFirstPressOnlyFocusesThenDragsAndPosts) {
  Make(u"a", true, false, true);
  auto* s = new TrackSlider(W(u"a"), rect{0, 0, 200, 20});
  gui.ShowWindow(u"a");

  gui.OnMouseMove(100, PixelY(10));
  EXPECT_TRUE(gui.OnMouseButton(0, 0, 100, PixelY(10)));
  EXPECT_TRUE(s->HasFocus());
  EXPECT_TRUE(s->IsDragging());
  EXPECT_EQ(s->GetValue(), 50.0f);  // the first press moved nothing
  // The press at 100 of 200 would also have given 50, so it is the empty queue that proves the
  // slider was left alone.
  EXPECT_EQ(gui.GetPostedCount(), 0u);

  log.clear();
  gui.OnMouseMove(50, PixelY(10));
  // 50 of 200 is a quarter of the range from 0 to 100.
  EXPECT_EQ(s->GetValue(), 25.0f);
  gui.OnMouseMove(250, PixelY(10));  // beyond the track: clamped, still the focused one
  EXPECT_EQ(s->GetValue(), 100.0f);
  gui.OnMouseMove(250, PixelY(10));  // posted again, changed or not
  // Posted messages wait in the queue until the GUI is updated, so the log shows them only after
  // this call.
  gui.Update(1.0f / 30.0f);
  EXPECT_EQ(Only(51), (MsgLog{{"a", 51, 25, 0}, {"a", 51, 100, 0}, {"a", 51, 100, 0}}));

  gui.OnMouseButton(0, 1, 250, PixelY(10));
  EXPECT_FALSE(s->IsDragging());
  gui.OnMouseMove(20, PixelY(10));
  EXPECT_EQ(s->GetValue(), 100.0f);

  // A press on the focused slider sets the value at once.
  gui.OnMouseButton(0, 0, 20, PixelY(10));
  EXPECT_EQ(s->GetValue(), 10.0f);
}

TEST_F(GuiTest, ASliderHiddenOrIgnoredWhileDraggedStopsDraggingAtTheRelease) {
  for (bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hidden" : "ignored");
    const char16_t* name = hide ? u"hidden" : u"ignored";
    // Each pass uses a window of its own and hides it at the end, so that the slider of the first
    // pass cannot catch the mouse in the second.
    Make(name, true, false, true);
    auto* s = new TrackSlider(W(name), rect{0, 0, 200, 20});
    gui.ShowWindow(name);
    gui.OnMouseMove(100, PixelY(10));
    gui.OnMouseButton(0, 0, 100, PixelY(10));
    ASSERT_TRUE(s->IsDragging());

    if (hide) {
      s->Show(false);
    } else {
      s->Ignore(true);
    }
    // Out of play, the slider no longer follows the pointer, which would have set 75 here. It must
    // still learn of the release, or it would go on dragging once it is back.
    gui.OnMouseMove(150, PixelY(10));
    gui.OnMouseButton(0, 1, 150, PixelY(10));
    EXPECT_FALSE(s->IsDragging());

    // Back in play, a move with no button held drags nothing.
    s->Show(true);
    s->Ignore(false);
    gui.OnMouseMove(20, PixelY(10));
    // Still the starting value; a drag left over from before would have made it 10.
    EXPECT_EQ(s->GetValue(), 50.0f);
    gui.HideWindow(name);
  }
}

TEST_F(GuiTest, SliderLayoutAndRanges) {
  Make(u"a");
  auto* s = new TrackSlider(W(u"a"), rect{0, 0, 200, 20});
  // The thumb is centred on the value and kept within the track. For 50 it starts at 100 - 5 = 95.
  // For 0 it would start at -5 and is held at 0, and for 100 at 195 and is held at 200 - 10 = 190.
  // Across the track it is centred: (20 - 10) / 2 = 5.
  s->SetThumbSize(10, 10);
  s->SetValue(0);
  EXPECT_EQ(s->thumb_.x, 0.0f);  // clamped to the track's start
  EXPECT_EQ(s->thumb_.y, 5.0f);
  s->SetValue(50);
  EXPECT_EQ(s->thumb_.x, 95.0f);
  // A layout that moved the thumb without need would count here, and through SetRect it would call
  // itself without end.
  const int moves = s->moves;
  s->SetValue(50);
  EXPECT_EQ(s->moves, moves);  // same place: no move
  s->SetValue(1000);
  EXPECT_EQ(s->GetValue(), 100.0f);
  EXPECT_EQ(s->thumb_.x, 190.0f);

  s->SetMinMax(10, 5);  // reversed: max becomes min
  EXPECT_EQ(s->GetMin(), 10.0f);
  EXPECT_EQ(s->GetMax(), 10.0f);
  EXPECT_EQ(s->GetValue(), 10.0f);
  EXPECT_EQ(s->thumb_.x, 0.0f);  // t is 0 when max is not above min

  s->SetMinMax(0, 10);
  // A NaN must not get into the value, since each position worked out from it would be NaN as
  // well.
  s->SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s->GetValue(), 10.0f);

  s->SetVertical(true);
  // Replacing the track does not lay out the slider by itself; the SetValue that follows does.
  // Half of 100 less half the thumb gives 45.
  s->track_ = rect{0, 0, 20, 100};
  s->SetValue(5);
  EXPECT_EQ(s->thumb_.y, 45.0f);
  EXPECT_EQ(s->thumb_.x, 5.0f);
  EXPECT_TRUE(s->HitTest(10, 50));
  // The slider is hit by its track, which is 20 wide here, so 25 is outside.
  EXPECT_FALSE(s->HitTest(25, 50));
}

TEST_F(GuiTest, SliderWithATrackOfNoLengthNeverMovesOrMakesNaN) {
  Make(u"a", true, false, true);
  auto* s = new TrackSlider(W(u"a"), rect{0, 0, 0, 0});
  // The messages go straight to the control, as a track without size offers the pointer nothing to
  // hit. Focus comes first, because a press that only brings focus would not post.
  s->ProcessMessage(zel::WmCtrlFocusGained, 0, 0);
  s->ProcessMessage(zel::WmLButtonDown, 0, zel::PackPoint(30, 0));
  s->ProcessMessage(zel::WmMouseMove, 0, zel::PackPoint(60, 0));
  EXPECT_EQ(s->GetValue(), 50.0f);
  gui.Update(1.0f / 30.0f);
  // The press and the move both post, yet the value stays at 50 because there is no length to
  // divide by.
  EXPECT_EQ(Only(51), (MsgLog{{"a", 51, 50, 0}, {"a", 51, 50, 0}}));
}

// --- edit ----------------------------------------------------------------------

// An edit that keeps its text, as the skinned one does in its label.
class TextEdit : public zel::cEditCtrl {
 public:
  // The edit base reads the text through GetEditText and writes it back through SetText, so the
  // two overrides must share the same string.
  explicit TextEdit(zel::cWindow* w) : cEditCtrl(w, u"edit") {}
  zel::cString GetEditText() const override { return text; }
  void SetText(const zel::cString& t, int32_t) override { text = t; }
  zel::cString text;
};

TEST_F(GuiTest, EditTypingBackspaceEnterAndTheLimit) {
  Make(u"a", true, false, true);
  auto* e = new TextEdit(W(u"a"));
  e->SetMaxLength(3);
  gui.ShowWindow(u"a");
  W(u"a")->SetFocusControl(e);
  log.clear();

  EXPECT_TRUE(gui.OnKeyDown(8));  // Backspace on empty text: nothing posted
  gui.Update(1.0f / 30.0f);
  EXPECT_TRUE(Only(50).empty());

  for (char16_t c : std::u16string(u"abcd")) EXPECT_TRUE(gui.OnChar(c));
  EXPECT_EQ(e->text, zel::cString(u"abc"));
  // The fourth character exceeds the limit of 3 and is refused, but it is still taken from the
  // queue of input and still sounds. Only the three real changes are posted as message 50.
  EXPECT_EQ(sounds, (std::vector<std::string>(4, "typing")));  // the refused one too
  gui.Update(1.0f / 30.0f);
  EXPECT_EQ(Only(50).size(), 3u);

  log.clear();
  EXPECT_TRUE(gui.OnKeyDown(8));
  EXPECT_TRUE(gui.OnKeyDown(13));
  EXPECT_TRUE(gui.OnKeyDown(27));  // a focused edit takes every key
  EXPECT_EQ(e->text, zel::cString(u"ab"));
  gui.Update(1.0f / 30.0f);
  // Of the three keys only Backspace changes the text and posts 50. Enter posts 35, and Escape is
  // taken without any message of these two kinds.
  EXPECT_EQ(Only(50), (MsgLog{{"a", 50, 0, 0}}));
  EXPECT_EQ(Only(35), (MsgLog{{"a", 35, 0, 0}}));

  log.clear();
  // Taking the focus away makes the edit post 52, which again needs an update to arrive.
  W(u"a")->SetFocusControl(nullptr);
  gui.Update(1.0f / 30.0f);
  EXPECT_EQ(Only(52), (MsgLog{{"a", 52, 0, 0}}));
}

TEST_F(GuiTest, EditRefusesAccentsAndControlCharactersButEveryOneSoundsLikeTyping) {
  Make(u"a", true, false, true);
  auto* e = new TextEdit(W(u"a"));
  gui.ShowWindow(u"a");
  W(u"a")->SetFocusControl(e);
  // The four accents are dropped but sound like typing.
  for (char16_t c : {u'\u0060', u'\u007E', u'\u00A8', u'\u00B8'}) gui.OnChar(c);
  EXPECT_EQ(sounds.size(), 4u);
  // Control characters are never added, but every character message
  // sounds like typing: Tab, Escape, the characters of Backspace and Enter.
  sounds.clear();
  for (char16_t c : {u'\t', u'\x1B', u'\x01', u'\x7F', u'\b', u'\r'}) gui.OnChar(c);
  EXPECT_EQ(sounds, (std::vector<std::string>(6, "typing")));
  EXPECT_TRUE(e->text.Empty());
  gui.Update(1.0f / 30.0f);
  EXPECT_TRUE(Only(50).empty());
  // A letter that carries its accent as a single character is accepted; only the bare accents are
  // refused.
  gui.OnChar(u'\u00E9');
  gui.OnChar(u'Z');
  EXPECT_EQ(e->text, zel::cString(u"\u00E9Z"));
  // Text set directly is not cut to the limit.
  e->SetMaxLength(1);
  EXPECT_EQ(e->text.Length(), 2u);
}

// --- list ------------------------------------------------------------------------

class ListTest : public GuiTest {
 protected:
  // Eight items of height 20 in a list 100 high, so five are visible and three need scrolling.
  // Item i carries i * 10 as its data. The items are made without a window, since they belong to
  // the list. The log is cleared last, so tests start without the messages from showing the
  // window.
  ListTest() {
    wf = Make(u"a", true, false, true);
    list = new zel::cListCtrl(W(u"a"), u"list");
    list->SetRect(0, 0, 100, 100, 0);
    list->SetRect(0, 0, 0, 20, zel::cListCtrl::kPartItemSize);  // 5 visible
    for (int i = 0; i < 8; ++i) list->InsertItem(i, new zel::cImageCtrl(nullptr, u"item"), i * 10);
    gui.ShowWindow(u"a");
    log.clear();
  }
  // Item i of the visible range occupies y from 100 - 20 (i + 1) upwards.
  void Press(int visibleIndex) {
    // Aims at the middle of a row: row 0 is at 90 and row 4 at 10. The row counts from the top
    // visible item, so it equals the item index only while the list is not scrolled.
    const int32_t y = 100 - 20 * visibleIndex - 10;
    gui.OnMouseMove(50, PixelY(y));
    gui.OnMouseButton(0, 0, 50, PixelY(y));
  }
  RecordingWF* wf;
  zel::cListCtrl* list;
};

TEST_F(ListTest, SingleSelectionNotifiesAtOnce) {
  // The last argument switches the notification, so this selection leaves no message.
  list->SelectItem(2, true, false);
  EXPECT_TRUE(log.empty());
  Press(4);
  // Sent, not posted: the window function heard it during the press.
  EXPECT_EQ(Only(53), (MsgLog{{"a", 53, 2, 0}, {"a", 53, 4, 0}}));
  EXPECT_EQ(list->FindSelected(0), 4);
  EXPECT_FALSE(list->IsSelected(2));
  log.clear();
  // Pressing the item that is already selected changes nothing and must not notify again.
  Press(4);
  EXPECT_TRUE(Only(53).empty());
  list->SelectItem(4, false, true);
  EXPECT_EQ(Only(53), (MsgLog{{"a", 53, 4, 0}}));
  // With nothing selected the search returns the item count, not -1.
  EXPECT_EQ(list->FindSelected(0), list->GetCount());
}

TEST_F(ListTest, MultipleSelectionToggles) {
  list->SetMultiselect(true);
  Press(1);
  Press(3);
  Press(1);
  // A message is sent for each change either way, so item 1 appears twice: once selected and once
  // deselected.
  EXPECT_EQ(Only(53), (MsgLog{{"a", 53, 1, 0}, {"a", 53, 3, 0}, {"a", 53, 1, 0}}));
  EXPECT_FALSE(list->IsSelected(1));
  EXPECT_TRUE(list->IsSelected(3));
  EXPECT_EQ(list->FindSelected(0), 3);
  // The search starts at the given index. Nothing is selected from 4 on, so it returns the count,
  // 8.
  EXPECT_EQ(list->FindSelected(4), 8);
  log.clear();
  list->SelectItem(3, true, true);  // already so: nothing
  EXPECT_TRUE(log.empty());
}

TEST_F(ListTest, DisabledItemsAreNeverSelected) {
  list->EnableItem(2, false);
  EXPECT_TRUE(list->IsItemDisabled(2));
  // An index past the end counts as disabled, so a caller who checks this first cannot select it.
  EXPECT_TRUE(list->IsItemDisabled(99));
  Press(2);
  EXPECT_TRUE(Only(53).empty());
  EXPECT_FALSE(list->IsSelected(2));
}

TEST_F(ListTest, LayoutScrollingAndItems) {
  EXPECT_EQ(list->GetVisibleCount(), 5);
  EXPECT_EQ(list->GetItem(0)->GetRect().y, 80.0f);
  EXPECT_EQ(list->GetItem(4)->GetRect().y, 0.0f);
  EXPECT_EQ(list->GetItem(0)->GetRect().w, 100.0f);  // as wide as the list
  // Scrolls only as far as needed: going down, item 7 becomes the last visible row, so the top is
  // 7 - 5 + 1 = 3. Going back up, item 1 becomes the first row.
  list->EnsureVisible(7);
  EXPECT_EQ(list->GetTopIndex(), 3);
  EXPECT_EQ(list->GetItem(7)->GetRect().y, 0.0f);
  EXPECT_TRUE(list->IsItemVisible(3));
  EXPECT_FALSE(list->IsItemVisible(2));
  list->EnsureVisible(1);
  EXPECT_EQ(list->GetTopIndex(), 1);
  list->SetTopIndex(8);  // not below the count: ignored
  EXPECT_EQ(list->GetTopIndex(), 1);

  EXPECT_EQ(list->GetItemData(5), 50);
  list->SetItemData(5, 7);
  EXPECT_EQ(list->GetItemData(5), 7);
  EXPECT_EQ(list->GetItemData(-1), 0);
  // Writing to or removing an index that does not exist is ignored; the count and the other items
  // stay as they are.
  list->SetItemData(99, 1);
  list->RemoveItem(0);
  EXPECT_EQ(list->GetCount(), 7);
  // The data moves with its item: what was item 5 is number 4 after the first one is removed.
  EXPECT_EQ(list->GetItemData(4), 7);
  list->RemoveItem(99);
  // An index beyond the end appends, so with seven items left the new one becomes number 7. A null
  // control is not inserted at all, and the count stays at 8.
  list->InsertItem(100, new zel::cImageCtrl(nullptr, u"last"), 5);
  EXPECT_EQ(list->GetItemData(7), 5);
  list->InsertItem(0, nullptr, 0);
  EXPECT_EQ(list->GetCount(), 8);
  list->Clear();
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetHoverIndex(), -1);
}

TEST_F(ListTest, ItemHeightZeroShowsNothingAndNeverCrashes) {
  // The visible count comes from dividing the list's height by the item height, so 0 needs a case
  // of its own. Scrolling, pressing and drawing must all cope with it.
  list->SetRect(0, 0, 0, 0, zel::cListCtrl::kPartItemSize);
  EXPECT_EQ(list->GetVisibleCount(), 0);
  EXPECT_FALSE(list->IsItemVisible(0));
  list->EnsureVisible(7);
  Press(0);
  EXPECT_TRUE(Only(53).empty());
  list->Draw();
}

TEST_F(ListTest, HoverFollowsThePointerAndLeaves) {
  gui.OnMouseMove(50, PixelY(70));
  // The pointer is 30 below the top edge, and 30 / 20 = 1.5 falls in row 1.
  EXPECT_EQ(list->GetHoverIndex(), 1);
  gui.OnMouseMove(500, PixelY(70));  // off the list: the window tells it 33
  EXPECT_EQ(list->GetHoverIndex(), -1);
  EXPECT_EQ(Only(33), (MsgLog{{"a", 33, 0, 0}}));
}

}  // namespace

namespace {

TEST_F(GuiTest, LookupWarningsNameTheMissingWindowOrControl) {
  // Made before the lookups so that it records their warnings.
  testing_log::RecordingLog recorded;
  Make(u"a");
  FindControl(u"zz", u"c");
  FindControl(u"a", u"c");
  const auto warnings = recorded.WithTag(zel::LogWarning);
  // Has to stop the test when a warning is missing, because the next lines index into the list.
  ASSERT_EQ(warnings.size(), 2u) << recorded.Dump();
  EXPECT_EQ(warnings[0].sender, u"FindControl");
  EXPECT_EQ(warnings[0].text, u"window 'zz' not found");
  EXPECT_EQ(warnings[1].text, u"control 'c' not found in wondow 'a'");
  // Cleared so that the single entry below can only come from ShowWindow.
  recorded.Clear();
  gui.ShowWindow(u"zz");
  ASSERT_EQ(recorded.Entries().size(), 1u);
  EXPECT_EQ(recorded.Entries()[0].sender, u"cGUI");
  EXPECT_EQ(recorded.Entries()[0].text, u"Window with name 'zz' not found!");
}

TEST_F(GuiTest, TypingPlaysTheNamedSampleThroughTheSoundLayer) {
  testaudio::AudioSink sink;
  testing_log::RecordingLog recorded;
  // Removes the player that records names in the other tests, so that typing reaches the real
  // sound layer and its sink.
  gui.SetSoundPlayer(nullptr);
  Make(u"a", true, false, true);
  auto* e = new TextEdit(W(u"a"));
  gui.ShowWindow(u"a");
  W(u"a")->SetFocusControl(e);
  // Without the sample only the sound layer warns.
  gui.OnChar(u'a');
  // A missing sample costs only the sound; the character is still added.
  EXPECT_EQ(e->text, zel::cString(u"a"));
  EXPECT_FALSE(recorded.WithTag(zel::LogWarning).empty());
  for (const auto& entry : recorded.Entries()) EXPECT_EQ(entry.sender, u"cSound");

  ASSERT_NE(sink.LoadSound(u"typing"), 0);
  gui.OnChar(u'b');
  gui.OnChar(u'~');
  // The refused accent plays as well. The first character is not counted, as its sample was not
  // loaded yet.
  EXPECT_EQ(sink.Plays(u"typing"), 2u);
}

}  // namespace
