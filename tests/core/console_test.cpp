/*
 * Drives the console through its public calls, without a window or a renderer: printing, history,
 * line editing, scrolling and the slide that opens it. Plain tests build a bare console, while
 * those on ConsoleTest start from an open one with a font and a recording executor. Typed
 * characters build the input line, Enter hands it to the executor and then to the history, and the
 * arrow and Tab keys bring entries back. A closed console refuses keys and ordinary characters, so
 * most tests set the slide position before they type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/console.h"
#include "engine/files/path.h"
#include "engine/render/font.h"
#include "tests/support/files_temp_folder.h"

namespace {

using zel::cConsole;

// A console fully open, with a fake executor and a font that has glyphs for
// the printable ASCII units.
class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() : console(1024, 768, 384) {
    // The constructor reads the history from a file, so an empty text replaces whatever it found
    // and the tests start alike.
    console.LoadHistory(u"");
    // The callbacks read result and ctrl when they are called, so a test can change either one
    // between two keys.
    console.SetExecutor([this](const zel::cString& text) {
      executed.push_back(text.Text());
      return result;
    });
    console.SetCtrlQuery([this] { return ctrl; });
    auto font = std::make_shared<zel::cFont>();
    for (char16_t c = 0x20; c < 0x7F; ++c) {
      // The accent works as the toggle without having a glyph, so the font leaves it out.
      if (c == u'`') continue;
      std::u16string s(1, c);
      font->AddGlyph(zel::cString(s), 0, 0, 8, 14, 8, 0, 8);
    }
    font->SetLineHeight(16);
    console.SetFont(font);
    // The position equals the console's height and the speed is 0, which means fully open and at
    // rest.
    console.SetSlide(384, 0);
  }

  void Type(const std::u16string& text) {
    // Stops at the first character that is refused. The ASSERT leaves this helper only, not the
    // calling test.
    for (char16_t c : text) ASSERT_TRUE(console.OnChar(c));
  }
  std::u16string Input() const { return console.GetInput().Text(); }

  cConsole console;
  std::vector<std::u16string> executed;
  bool result = true;
  bool ctrl = false;
};

}  // namespace

TEST(Console, PrintKeepsAPendingLineUntilALineBreak) {
  cConsole console(1024, 768, 384);
  console.Print(u"abc");
  console.Print(u"def\n");
  // The break completes the one line that both calls built, so nothing is pending.
  ASSERT_EQ(console.GetOutput().size(), 1u);
  EXPECT_EQ(console.GetOutput()[0].Text(), u"abcdef");
  EXPECT_TRUE(console.GetPending().Empty());

  console.Print(u"%i + %s", 1, u"x");
  EXPECT_EQ(console.GetOutput().back().Text(), u"1 + x");  // shown while pending
  console.Print(u"\r\nz");
  const auto& out = console.GetOutput();
  // The carriage return ends "1 + x" and the line feed ends an empty line. The pending "z" counts
  // as the fourth line.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1].Text(), u"1 + x");
  EXPECT_EQ(out[2].Text(), u"");  // "\r\n" gives an extra empty line
  EXPECT_EQ(out[3].Text(), u"z");
  EXPECT_EQ(console.GetOutputCount(), 4);
  // Printing keeps the scroll at the last line, so it equals the line count.
  EXPECT_EQ(console.GetScroll(), 4);
}

TEST(Console, HistoryFromTextKeepsCarriageReturnsAndDropsEmptyLines) {
  cConsole console(1024, 768, 384);
  // Only line feeds split the text, which is why the carriage return stays on the first entry. The
  // index ends at 3, one past the newest entry.
  console.LoadHistory(u"first\r\n\n\nsecond\nthird");
  const auto& h = console.GetHistory();
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(h[0].Text(), u"first\r");
  EXPECT_EQ(h[1].Text(), u"second");
  EXPECT_EQ(h[2].Text(), u"third");
  EXPECT_EQ(console.GetHistoryIndex(), 3);
}

TEST(Console, HistoryIsReadFromTheStaticFolder) {
  testfiles::TempFolder data;
  // The path macro is shared by the whole process, so its value is kept here and put back at the
  // end for the other tests.
  const zel::cString saved = zel::GetPathMacro(zel::PathMacro::StaticPath);
  zel::SetPathMacro(zel::PathMacro::StaticPath, data.Engine());

  // "a", CR LF, LF, "b" as UTF-16LE with its byte-order mark.
  const std::vector<uint8_t> text = {0xFF, 0xFE, 'a', 0, '\r', 0, '\n', 0, '\n', 0, 'b', 0};
  testfiles::WriteOsFile(data.Os("conf/concom.txt"), text);
  {
    // The history is read during construction, so the macro and the file must be in place first
    // and each file state needs a new console.
    cConsole console(1024, 768, 384);
    ASSERT_EQ(console.GetHistory().size(), 2u);
    EXPECT_EQ(console.GetHistory()[0].Text(), u"a\r");
    EXPECT_EQ(console.GetHistory()[1].Text(), u"b");
    EXPECT_EQ(console.GetHistoryIndex(), 2);
  }
  // Without the byte-order mark the file is not a text file: no history.
  testfiles::WriteOsFile(data.Os("conf/concom.txt"), std::string("a\nb\n"));
  {
    cConsole console(1024, 768, 384);
    EXPECT_TRUE(console.GetHistory().empty());
    EXPECT_EQ(console.GetHistoryIndex(), 0);
  }
  // A missing file: no history either.
  std::remove(data.Os("conf/concom.txt").c_str());
  {
    cConsole console(1024, 768, 384);
    EXPECT_TRUE(console.GetHistory().empty());
  }
  zel::SetPathMacro(zel::PathMacro::StaticPath, saved);
}

TEST_F(ConsoleTest, NothingIsTakenWhileClosed) {
  // Position 0 means closed. Enter is among the refused keys, so the executor must stay unused.
  console.SetSlide(0, 0);
  for (int32_t key : {8, 9, 13, 33, 34, 35, 36, 37, 38, 39, 40, 46}) EXPECT_FALSE(console.OnKey(key));
  EXPECT_FALSE(console.OnChar(u'a'));
  EXPECT_TRUE(executed.empty());
}

TEST_F(ConsoleTest, EditingKeyTable) {
  struct Case {
    int32_t key;
    int32_t cursorBefore;
    std::u16string input;
    int32_t cursor;
    bool taken;
  };
  // Input "abcd" with the cursor at cursorBefore, then the key.
  const Case cases[] = {
      {cConsole::KeyBackspace, 2, u"acd", 1, true},
      {cConsole::KeyBackspace, 0, u"abcd", 0, false},  // passes on to the GUI
      {cConsole::KeyDelete, 1, u"acd", 1, true},
      {cConsole::KeyDelete, 4, u"abcd", 4, true},
      {cConsole::KeyEnd, 1, u"abcd", 4, true},
      {cConsole::KeyHome, 3, u"abcd", 0, true},
      {cConsole::KeyLeft, 2, u"abcd", 1, true},
      {cConsole::KeyLeft, 0, u"abcd", 0, true},
      {cConsole::KeyRight, 2, u"abcd", 3, true},
      {cConsole::KeyRight, 4, u"abcd", 4, true},
      {65, 2, u"abcd", 2, false},
      {cConsole::KeyEnter + 100, 2, u"abcd", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " at " << c.cursorBefore);
    // One console serves all the cases, so the line is emptied first: from the start, four deletes
    // are enough because no case leaves more than four characters.
    console.OnKey(cConsole::KeyHome);
    for (int i = 0; i < 4; ++i) console.OnKey(cConsole::KeyDelete);
    Type(u"abcd");
    console.OnKey(cConsole::KeyHome);
    for (int i = 0; i < c.cursorBefore; ++i) console.OnKey(cConsole::KeyRight);
    // The return value tells whether the console used up the key. Delete at the end and the arrows
    // at the edges change nothing and are still taken, unlike Backspace at the start.
    EXPECT_EQ(console.OnKey(c.key), c.taken);
    EXPECT_EQ(Input(), c.input);
    EXPECT_EQ(console.GetCursor(), c.cursor);
  }
  EXPECT_TRUE(executed.empty());
}

TEST_F(ConsoleTest, CharactersInsertAtTheCursorOnlyWithAGlyph) {
  Type(u"ac");
  console.OnKey(cConsole::KeyLeft);
  // The cursor stands at 1 after the move left, so "b" goes between the two letters and the cursor
  // ends at 2.
  Type(u"b");
  EXPECT_EQ(Input(), u"abc");
  EXPECT_EQ(console.GetCursor(), 2);
  EXPECT_FALSE(console.OnChar(u'\u4e2d'));  // the font has no glyph for it
  EXPECT_FALSE(console.OnChar(u'\r'));
  EXPECT_EQ(Input(), u"abc");

  // Without a font no character has a glyph, so even an open console refuses them.
  cConsole noFont(1024, 768, 384);
  noFont.SetSlide(384, 0);
  EXPECT_FALSE(noFont.OnChar(u'a'));
}

TEST_F(ConsoleTest, EnterRunsTheLineAndKeepsOneHistoryEntryPerRepeat) {
  Type(u"x = 1");
  result = false;  // an error is still kept in the history
  EXPECT_TRUE(console.OnKey(cConsole::KeyEnter));
  Type(u"x = 1");
  EXPECT_TRUE(console.OnKey(cConsole::KeyEnter));
  EXPECT_TRUE(console.OnKey(cConsole::KeyEnter));  // empty line: run, not kept
  ASSERT_EQ(executed.size(), 3u);
  EXPECT_EQ(executed[0], u"x = 1");
  EXPECT_EQ(executed[2], u"");
  // Three lines ran, but the second equals the newest entry and the third is empty, so one entry
  // is kept.
  ASSERT_EQ(console.GetHistory().size(), 1u);
  EXPECT_EQ(console.GetHistory()[0].Text(), u"x = 1");
  EXPECT_EQ(console.GetHistoryIndex(), 1);
  EXPECT_TRUE(Input().empty());
  EXPECT_EQ(console.GetCursor(), 0);
}

TEST_F(ConsoleTest, HistoryWalkAndTabCompletion) {
  console.LoadHistory(u"print(1)\nshow()\nprint(2)");
  // The index starts at 3, past the newest entry, so the first step up lands on entry 2.
  EXPECT_TRUE(console.OnKey(cConsole::KeyUp));
  EXPECT_EQ(Input(), u"print(2)");
  EXPECT_EQ(console.GetCursor(), 8);
  console.OnKey(cConsole::KeyUp);
  console.OnKey(cConsole::KeyUp);
  EXPECT_EQ(Input(), u"print(1)");
  console.OnKey(cConsole::KeyUp);  // stays at the oldest entry
  EXPECT_EQ(console.GetHistoryIndex(), 0);
  EXPECT_EQ(Input(), u"print(1)");
  EXPECT_TRUE(console.OnKey(cConsole::KeyDown));
  EXPECT_EQ(Input(), u"show()");
  console.OnKey(cConsole::KeyDown);
  console.OnKey(cConsole::KeyDown);  // past the newest: empty input
  EXPECT_EQ(console.GetHistoryIndex(), 3);
  EXPECT_TRUE(Input().empty());
  EXPECT_EQ(console.GetCursor(), 0);

  // Both "print(1)" and "print(2)" begin with these letters, so the result shows the direction of
  // the search.
  Type(u"pri");
  EXPECT_TRUE(console.OnKey(cConsole::KeyTab));  // newest match first
  EXPECT_EQ(Input(), u"print(2)");
  EXPECT_EQ(console.GetCursor(), 8);
  console.OnKey(cConsole::KeyHome);
  // Eight deletes clear the eight characters of "print(2)" before the next word is typed.
  for (int i = 0; i < 8; ++i) console.OnKey(cConsole::KeyDelete);
  Type(u"zz");
  EXPECT_TRUE(console.OnKey(cConsole::KeyTab));  // no match: taken, unchanged
  EXPECT_EQ(Input(), u"zz");
  EXPECT_EQ(console.GetCursor(), 2);
}

TEST_F(ConsoleTest, PageKeysScrollWithinPageAndOutput) {
  for (int i = 0; i < 30; ++i) console.Print(u"line %i\n", i);
  console.SetPageLines(10);
  // The scroll value is the number of the last line shown, so 30 stands for the very end.
  ASSERT_EQ(console.GetScroll(), 30);
  EXPECT_TRUE(console.OnKey(cConsole::KeyPageUp));
  EXPECT_EQ(console.GetScroll(), 29);
  EXPECT_TRUE(console.OnKey(cConsole::KeyPageDown));
  EXPECT_TRUE(console.OnKey(cConsole::KeyPageDown));  // not above the count
  EXPECT_EQ(console.GetScroll(), 30);
  // Going from 30 down to 9 takes 21 steps, so 40 presses are sure to run into the limit.
  for (int i = 0; i < 40; ++i) console.OnKey(cConsole::KeyPageUp);
  EXPECT_EQ(console.GetScroll(), 9);  // not below page lines - 1
  // With the query answering true, a page key jumps to the end of its range instead of moving by
  // one line.
  ctrl = true;
  console.OnKey(cConsole::KeyPageDown);
  EXPECT_EQ(console.GetScroll(), 30);
  console.OnKey(cConsole::KeyPageUp);
  EXPECT_EQ(console.GetScroll(), 9);

  // Fewer lines than a page, and no page lines at all.
  cConsole small(1024, 768, 384);
  small.SetSlide(384, 0);
  small.Print(u"a\nb\n");
  small.SetPageLines(10);
  // The lower limit is page lines - 1 = 9, but only 2 lines exist, so the scroll stays at 2.
  small.OnKey(cConsole::KeyPageUp);
  EXPECT_EQ(small.GetScroll(), 2);
  small.SetPageLines(0);
  small.SetCtrlQuery([] { return true; });
  // Page lines - 1 would be -1 here, and the scroll stops at 0 instead.
  small.OnKey(cConsole::KeyPageUp);
  EXPECT_EQ(small.GetScroll(), 0);
}

TEST_F(ConsoleTest, GraveAccentTogglesAndReversesTheSlide) {
  console.SetSlide(0, 0);
  EXPECT_TRUE(console.OnChar(u'`'));
  // Twice the console height per second: 384 * 2 = 768, so opening fully takes half a second. A
  // quarter of a second gives 192, and 192 / 16 makes 12 page lines.
  EXPECT_EQ(console.GetSlideSpeed(), 768.0f);
  console.Slide(0.25f, 16);
  EXPECT_EQ(console.GetSlidePosition(), 192.0f);
  EXPECT_EQ(console.GetPageLines(), 12);
  EXPECT_TRUE(console.OnChar(u'`'));  // half open: reversed
  EXPECT_EQ(console.GetSlideSpeed(), -768.0f);
  // Pressed again at 192, so the console opens once more. A full second would carry it to 960,
  // which is cut to 384.
  console.OnChar(u'`');
  console.Slide(1.0f, 16);  // clamps at the console height and stops
  EXPECT_EQ(console.GetSlidePosition(), 384.0f);
  EXPECT_EQ(console.GetSlideSpeed(), 0.0f);
  EXPECT_EQ(console.GetPageLines(), 24);
  EXPECT_TRUE(console.OnChar(u'`'));
  EXPECT_EQ(console.GetSlideSpeed(), -768.0f);
  // Counting a line height of 0 as 1 avoids a division by zero when the page lines are worked out.
  console.Slide(1.0f, 0);  // line height 0 counts as 1
  EXPECT_EQ(console.GetSlidePosition(), 0.0f);
  EXPECT_EQ(console.GetSlideSpeed(), 0.0f);
  EXPECT_EQ(console.GetPageLines(), 0);
  EXPECT_FALSE(console.OnKey(cConsole::KeyHome));
  EXPECT_TRUE(Input().empty());  // the accent is never typed
}

TEST(Console, DrawWithoutTheFontDoesNothing) {
  cConsole console(1024, 768, 384);
  console.OnChar(u'`');
  // A precondition of the test: a font registered under this name would let Draw go on.
  ASSERT_EQ(zel::FindFont(cConsole::kFontName), nullptr);
  console.Draw(1.0f);
  // One second at full speed would have opened the console completely, so position 0 shows that
  // Draw stops before it moves the slide.
  EXPECT_EQ(console.GetSlidePosition(), 0.0f);
  EXPECT_EQ(console.GetFont(), nullptr);
}
