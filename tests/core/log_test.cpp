/*
 * Tests the log from the HTML writer up to the whole system. cHtmlLog writes UTF-16LE with a
 * header on opening, a line per message and a footer on closing, and the tests compare it byte for
 * byte. Escape turns markup, spaces and ^ colour codes into HTML and carries an open colour span
 * from one text to the next through a flag. cLog joins this file with the console and is the
 * installed sink while it lives, so Log and LogPrint reach both. RecordingLog takes the place of a
 * sink and puts the earlier one back when it goes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/console.h"
#include "engine/core/log.h"
#include "engine/core/log_system.h"
#include "engine/files/path.h"
#include "tests/support/recording_log.h"

namespace {

namespace fs = std::filesystem;

// Lies in the build folder and outlives a run, so tests must cope with files left by an earlier
// one.
fs::path TestFolder() {
  fs::path dir = fs::path(MOLVANE_BUILD_DIR) / "test-home" / "services-log";
  fs::create_directories(dir);
  return dir;
}

std::string ReadBytes(const fs::path& file) {
  // Binary mode keeps line ends as they are, which a byte comparison needs. A file that cannot be
  // opened reads as an empty string.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// UTF-16LE bytes of an ASCII/UTF-8 text.
std::string Utf16Le(const std::string& utf8) {
  std::u16string units = zel::cString::Utf8(utf8).Text();
  std::string bytes;
  for (char16_t u : units) {
    // The low byte goes first: 'a' becomes 61 00 in hex.
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  return bytes;
}

const char kHeader[] =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"> \n"
    "<html xmlns='http://www.w3.org/1999/xhtml'> \n"
    "<head> \n"
    "  <title>zel15 log file</title> \n"
    "  <meta http-equiv='Content-Type' content='text/html; charset=utf-16le' /> \n"
    "  <style type='text/css'> \n"
    "    <!-- \n"
    "    body { font-size:10pt; font-family:monospace; background-color: darkgray } \n"
    "    .error { color:darkred } \n"
    "    .warning { color:saddlebrown } \n"
    "    .sender { font-weight:bolder; color:white } \n"
    "    .text {} \n"
    "    .time { color:darkgreen } \n"
    "    --> \n"
    "  </style> \n"
    "</head> \n"
    "<body><p> \n";

const char kFooter[] = "</p></body>\n</html>\n";

// spanOpen goes in and out: it tells Escape whether a colour span is open from earlier text and
// returns the state after this one.
std::string Escaped(const std::u16string& text, bool& spanOpen) {
  std::u16string out;
  zel::cHtmlLog::Escape(out, text, spanOpen);
  return zel::cString(out).Utf8String();
}

}  // namespace

TEST(HtmlLog, FileHoldsBomHeaderLinesAndFooterAsExactBytes) {
  fs::path file = TestFolder() / "sub folder" / "exact.html";
  // Removes what an earlier run left, so that Open really has to create the folder.
  fs::remove_all(file.parent_path());
  {
    zel::cHtmlLog log;
    ASSERT_TRUE(log.Open(zel::FromOsPath(file.string())));  // creates the missing folder
    // The arguments are put in before the escaping, so the quotes around main also come out as
    // &#39;.
    log.WriteLine(u"warning", u"cGUI", u"Window with name '%s' not found!", u"main");
    // The sender keeps its two leading spaces as they are, while the double space in the text
    // becomes two &nbsp;.
    log.WriteLine(u"text", u"  cRender", u"a <b>  & \"q\" %i", 7);
    // ^4 opens a red span and ^6 closes it without opening another. The line feed becomes <br />
    // and is itself kept.
    log.WriteLine(u"error", u"cTolvar::OnEndLoading", u"^4red^6 back\nnext");
    log.Close();
  }
  std::string expected = "\xFF\xFE" + Utf16Le(kHeader);
  expected += Utf16Le(
      "<span class='sender'>cGUI: </span><span class='warning'>"
      "Window with name &#39;main&#39; not found!</span><br />\n");
  expected += Utf16Le(
      "<span class='sender'>  cRender: </span><span class='text'>"
      "a &lt;b&gt;&nbsp;&nbsp;&amp; &quot;q&quot; 7</span><br />\n");
  expected += Utf16Le(
      "<span class='sender'>cTolvar::OnEndLoading: </span><span class='error'>"
      "<span style='color:red'>red</span> back<br />\nnext</span><br />\n");
  expected += Utf16Le(kFooter);
  EXPECT_EQ(ReadBytes(file), expected);
}

TEST(HtmlLog, OpeningReplacesAnOldLogAndAFailedOpenSkipsWrites) {
  fs::path file = TestFolder() / "replace.html";
  { std::ofstream(file) << "old contents that are longer than nothing"; }
  {
    zel::cHtmlLog log;
    ASSERT_TRUE(log.Open(zel::FromOsPath(file.string())));
  }
  // Close is not called here, so the footer shows that the destructor finishes the file.
  EXPECT_EQ(ReadBytes(file), "\xFF\xFE" + Utf16Le(kHeader) + Utf16Le(kFooter));

  // A folder where the file should be: the log stays closed, writes are skipped.
  fs::path blocked = TestFolder() / "blocked.html";
  fs::create_directories(blocked);
  testing_log::RecordingLog sink;  // File's own failure line lands here
  zel::cHtmlLog log;
  // A folder cannot be opened as a file, which makes the failure certain without touching
  // permissions.
  EXPECT_FALSE(log.Open(zel::FromOsPath(blocked.string())));
  EXPECT_FALSE(log.IsOpen());
  log.WriteLine(u"text", u"x", u"y");
  log.WriteText(u"z");
  log.Close();
  EXPECT_TRUE(fs::is_directory(blocked));
}

TEST(HtmlLog, EscapingTable) {
  struct Case {
    std::u16string text;
    std::string out;
  };
  // A single space between letters stays, while a leading one or a run becomes &nbsp;. Each colour
  // code closes the open span before it starts its own, and nothing closes the last one, as the
  // row ending in "g" shows. Unknown codes, a doubled ^ and a ^ at the end are dropped.
  const Case cases[] = {
      {u"<b>", "&lt;b&gt;"},
      {u"a  b", "a&nbsp;&nbsp;b"},
      {u"a b", "a b"},
      {u" a", "&nbsp;a"},
      {u"a b  c", "a b&nbsp;&nbsp;c"},
      {u"\"&'", "&quot;&amp;&#39;"},
      {u"x\ny", "x<br />\ny"},
      {u"^0a^1b^2c^3d^4e^5f^7g",
       "<span style='color:black'>a</span><span style='color:blue'>b</span>"
       "<span style='color:green'>c</span><span style='color:lightblue'>d</span>"
       "<span style='color:red'>e</span><span style='color:purple'>f</span>"
       "<span style='color:white'>g"},
      {u"^6plain^x^^", "plain"},
      {u"end^", "end"},
      {u"\u00e9\u4e2d", "\u00e9\u4e2d"},
  };
  for (const Case& c : cases) {
    // Starts fresh for each row, because a row may leave its span open.
    bool open = false;
    EXPECT_EQ(Escaped(c.text, open), c.out) << zel::cString(c.text).Utf8String();
  }
}

TEST(HtmlLog, ColourSpanStaysOpenAcrossTextsUntilLineFeedOrCode) {
  // The same flag runs through all the calls below, so each expectation depends on the one before
  // it.
  bool open = false;
  EXPECT_EQ(Escaped(u"^4red", open), "<span style='color:red'>red");
  EXPECT_TRUE(open);
  EXPECT_EQ(Escaped(u"more", open), "more");
  // The span is closed ahead of the break, so a colour does not run on into the next line.
  EXPECT_EQ(Escaped(u"\n", open), "</span><br />\n");
  EXPECT_FALSE(open);
  EXPECT_EQ(Escaped(u"^1b", open), "<span style='color:blue'>b");
  EXPECT_EQ(Escaped(u"^6c", open), "</span>c");
  EXPECT_FALSE(open);
  EXPECT_EQ(Escaped(u"\n", open), "<br />\n");
}

TEST(Log, ClassAndConsoleLineOfATag) {
  EXPECT_EQ(std::u16string(zel::HtmlLogClass(zel::LogError)), u"error");
  EXPECT_EQ(std::u16string(zel::HtmlLogClass(zel::LogWarning)), u"warning");
  EXPECT_EQ(std::u16string(zel::HtmlLogClass(zel::LogInfo)), u"text");
  // A tag that is not known falls back to the class of plain text.
  EXPECT_EQ(std::u16string(zel::HtmlLogClass(u"^x")), u"text");
  // The line is still a format: %s stays in place, and only the sender, the colours and the line
  // feed are added around it.
  EXPECT_EQ(zel::ConsoleLogLine(zel::LogWarning, u"cGUI", u"Window '%s'").Text(),
            u"^7cGUI^6: ^5Window '%s'\n");
}

TEST(Log, WritesToConsoleAndHtmlWhileTheLogSystemLives) {
  fs::path file = TestFolder() / "system.html";
  EXPECT_EQ(zel::GetLogSink(), nullptr);
  zel::Log(zel::LogInfo, u"cGame", u"dropped: no sink");  // nothing happens, no crash
  {
    zel::cLog log(1024, 768, zel::FromOsPath(file.string()));
    EXPECT_EQ(zel::cLog::Get(), &log);
    EXPECT_EQ(zel::GetLogSink(), &log);
    ASSERT_NE(log.GetConsole(), nullptr);
    EXPECT_EQ(log.GetConsole()->GetScreenWidth(), 1024.0f);
    EXPECT_EQ(log.GetConsole()->GetScreenHeight(), 768.0f);
    EXPECT_EQ(log.GetConsole()->GetConsoleHeight(), 384.0f);
    ASSERT_TRUE(log.GetHtmlLog()->IsOpen());

    // Starting the log may already have printed lines, so the new ones are counted from here.
    const size_t before = log.GetConsole()->GetOutput().size();
    zel::Log(zel::LogWarning, u"cGUI", u"Window with name '%s' not found!", u"main");
    // The text passes through the formatter, so %% comes out as one percent sign. Without a line
    // feed it stays pending until the next call.
    zel::LogPrint(u"100%% done");
    zel::LogPrint(u"\n");
    const auto& out = log.GetConsole()->GetOutput();
    ASSERT_EQ(out.size(), before + 2);
    EXPECT_EQ(out[before].Text(), u"^7cGUI^6: ^5Window with name 'main' not found!");
    EXPECT_EQ(out[before + 1].Text(), u"100% done");
  }
  EXPECT_EQ(zel::cLog::Get(), nullptr);
  EXPECT_EQ(zel::GetLogSink(), nullptr);
  // Read after the block has ended, because the footer is written when the log system goes.
  std::string bytes = ReadBytes(file);
  // The footer is part of the searched text, so the two messages must be the last things in the
  // body.
  EXPECT_NE(bytes.find(Utf16Le("<span class='sender'>cGUI: </span><span class='warning'>"
                               "Window with name &#39;main&#39; not found!</span><br />\n"
                               "100% done<br />\n" +
                               std::string(kFooter))),
            std::string::npos);
}

TEST(Log, RecordingSinkReplacesAndRestores) {
  testing_log::RecordingLog outer;
  {
    testing_log::RecordingLog inner;
    zel::Log(zel::LogError, u"DX8", u"code %i", 5);
    ASSERT_EQ(inner.Entries().size(), 1u);
    EXPECT_EQ(inner.Entries()[0].text, u"code 5");
    EXPECT_EQ(inner.Entries()[0].tag, u"^4");
  }
  // The inner recorder has put the outer one back on its way out, and its message did not reach
  // the outer one.
  EXPECT_EQ(zel::GetLogSink(), &outer);
  EXPECT_TRUE(outer.Entries().empty());
  zel::UninstallLogSink(nullptr);  // not the installed one: nothing changes
  EXPECT_EQ(zel::GetLogSink(), &outer);
}

TEST(Log, ConsoleWorksWhenTheHtmlFileCannotBeCreated) {
  fs::path blocked = TestFolder() / "blocked-system.html";
  fs::create_directories(blocked);
  zel::cLog log(1024, 768, zel::FromOsPath(blocked.string()));
  EXPECT_FALSE(log.GetHtmlLog()->IsOpen());
  zel::Log(zel::LogError, u"cRender", u"lost %i", 3);
  ASSERT_FALSE(log.GetConsole()->GetOutput().empty());
  // Only the last line is compared, since the failed opening may have put lines of its own before
  // it.
  EXPECT_EQ(log.GetConsole()->GetOutput().back().Text(), u"^7cRender^6: ^4lost 3");
}
