/*
 * Sends each log call to two outputs: a coloured console line and an escaped line in an HTML file.
 * cLog is the installed sink and hands both outputs the same unapplied format and arguments. On
 * the HTML side the text is formatted, then escaped, then encoded to bytes, and each of those
 * steps is skipped while no file is open. The open-span flag outlives a single call, so a colour
 * begun in one print can continue into the next.
 */
#include "engine/core/log_system.h"

#include <string>

#include "engine/core/console.h"
#include "engine/files/file.h"
#include "engine/files/file_system.h"
#include "engine/files/path.h"

namespace zel {

namespace {

cLog* gLog = nullptr;

const char16_t kHeader[] =
    u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
    u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\"> \n"
    u"<html xmlns='http://www.w3.org/1999/xhtml'> \n"
    u"<head> \n"
    u"  <title>zel15 log file</title> \n"
    u"  <meta http-equiv='Content-Type' content='text/html; charset=utf-16le' /> \n"
    u"  <style type='text/css'> \n"
    u"    <!-- \n"
    u"    body { font-size:10pt; font-family:monospace; background-color: darkgray } \n"
    u"    .error { color:darkred } \n"
    u"    .warning { color:saddlebrown } \n"
    u"    .sender { font-weight:bolder; color:white } \n"
    u"    .text {} \n"
    u"    .time { color:darkgreen } \n"
    u"    --> \n"
    u"  </style> \n"
    u"</head> \n"
    u"<body><p> \n";

const char16_t kFooter[] = u"</p></body>\n</html>\n";

// The span a colour code opens, or null for a code that opens none.
const char16_t* ColourSpan(char16_t code) {
  // Codes without a case, '6' among them, open no span, so the text after them falls back to the
  // style of the surrounding element.
  switch (code) {
    case u'0': return u"<span style='color:black'>";
    case u'1': return u"<span style='color:blue'>";
    case u'2': return u"<span style='color:green'>";
    case u'3': return u"<span style='color:lightblue'>";
    case u'4': return u"<span style='color:red'>";
    case u'5': return u"<span style='color:purple'>";
    case u'7': return u"<span style='color:white'>";
    default: return nullptr;
  }
}

}  // namespace

// ---------------------------------------------------------------- cHtmlLog

cHtmlLog::cHtmlLog() = default;

cHtmlLog::~cHtmlLog() { Close(); }

cPath cHtmlLog::DefaultPath() { return cPath(u"{AppPath}/_log.html"); }

const char16_t* cHtmlLog::Header() { return kHeader; }
const char16_t* cHtmlLog::Footer() { return kFooter; }

bool cHtmlLog::Open(const cPath& path) {
  Close();
  spanOpen_ = false;
  if (path.Empty()) return false;

  const std::u16string& full = path.FullPath().Text();
  // Only the part before the last backslash is created: "C:\logs\a.html" gives "C:\logs". A path
  // with no backslash, or with its only one in front, skips this step.
  size_t last = full.rfind(u'\\');
  if (last != std::u16string::npos && last > 0) {
    cFileSystem::CreateFolder(cString(full.substr(0, last)));
  }
  File::Handle file;
  if (File::Open(file, path, u"wb") != FileOk) return false;
  cFileSystem::GrantEveryone(path);
  // The member is set only after the open succeeded, so a failure leaves IsOpen false. It has to
  // be set before the header goes out, because WriteUnits ignores everything until then.
  file_ = std::move(file);

  std::u16string start(1, u'\xFEFF');
  start += kHeader;
  WriteUnits(start);
  Flush();
  return true;
}

void cHtmlLog::Close() {
  if (!IsOpen()) return;
  // The footer must go out while file_ is still set; the reset afterwards turns a second Close,
  // such as the destructor's, into a no-op.
  WriteUnits(kFooter);
  File::Close(file_);
  file_.reset();
  spanOpen_ = false;
}

void cHtmlLog::WriteUnits(const std::u16string& units) {
  if (!IsOpen() || units.empty()) return;
  // UTF-16LE whatever the machine's byte order.
  std::string bytes;
  bytes.reserve(units.size() * 2);
  // Low byte first: 'A' (0x0041) becomes 41 00, and the leading FEFF becomes FF FE. Surrogate
  // pairs pass through as two separate units.
  for (char16_t u : units) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  File::Write(file_, bytes.size(), bytes.data(), 1);
}

void cHtmlLog::Flush() {
  if (IsOpen()) File::Flush(file_);
}

void cHtmlLog::Write(const char16_t* text) {
  if (text != nullptr) WriteUnits(text);
}

void cHtmlLog::Escape(std::u16string& out, const std::u16string& text, bool& spanOpen) {
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t u = text[i];
    switch (u) {
      case u'\n':
        if (spanOpen) {
          out += u"</span>";
          spanOpen = false;
        }
        out += u"<br />\n";
        break;
      case u' ':
        // Browsers collapse runs of spaces, so a space that starts the text or touches another one
        // becomes &nbsp;. "a b" keeps its plain space, while in "a  b" both are replaced, since
        // the test looks at the input and not at what was already written.
        if (i == 0 || text[i - 1] == u' ' || (i + 1 < n && text[i + 1] == u' ')) {
          out += u"&nbsp;";
        } else {
          out += u' ';
        }
        break;
      case u'"': out += u"&quot;"; break;
      case u'&': out += u"&amp;"; break;
      case u'\'': out += u"&#39;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'^':
        // The old span is closed before a new one opens, so colour spans do not nest. "^4Hi^7"
        // gives a red span around "Hi", then an open white span with spanOpen left true. The unit
        // after '^' is consumed even when it names no colour, and a '^' at the very end simply
        // disappears.
        if (spanOpen) {
          out += u"</span>";
          spanOpen = false;
        }
        if (i + 1 < n) {
          ++i;
          if (const char16_t* span = ColourSpan(text[i])) {
            out += span;
            spanOpen = true;
          }
        }
        break;
      default:
        out += u;
        break;
    }
  }
}

void cHtmlLog::WriteEscaped(const cString& text) {
  if (!IsOpen()) return;
  std::u16string out;
  Escape(out, text.Text(), spanOpen_);
  WriteUnits(out);
}

void cHtmlLog::WriteText(const char16_t* format, const FormatArg& a1, const FormatArg& a2) {
  if (!IsOpen()) return;
  cString text;
  // Formatting comes before escaping, so markup characters and colour codes inside the arguments
  // are treated like those in the format itself.
  Format(text, format, a1, a2);
  WriteEscaped(text);
  Flush();
}

void cHtmlLog::WriteLine(const char16_t* cls, const char16_t* sender, const char16_t* format,
                         const FormatArg& a1, const FormatArg& a2) {
  if (!IsOpen()) return;
  Write(u"<span class='sender'>");
  Write(sender);
  Write(u": </span><span class='");
  Write(cls);
  Write(u"'>");
  WriteText(format, a1, a2);
  Write(u"</span><br />\n");
  // WriteText flushed before the closing tags were written, so they need a flush of their own.
  Flush();
}

// -------------------------------------------------------------------- cLog

cLog::cLog(float width, float height, const cString& htmlPath) {
  gLog = this;
  // From here on log calls can arrive while the console and the file are still being set up;
  // WriteLog and WritePrint cope because they test for each output.
  InstallLogSink(this);
  console_ = std::make_unique<cConsole>(width, height, height * 0.5f);
  html_.Open(htmlPath.Empty() ? cHtmlLog::DefaultPath() : cPath(htmlPath));
}

cLog::~cLog() {
  // The sink is removed first so that nothing logged during the teardown reaches a half-destroyed
  // object. Both this call and the gLog test below leave a newer cLog in place if one has taken
  // over.
  UninstallLogSink(this);
  html_.Close();
  console_.reset();
  if (gLog == this) gLog = nullptr;
}

cLog* cLog::Get() { return gLog; }

void cLog::WriteLog(const char16_t* tag, const char16_t* sender, const char16_t* format,
                    const FormatArg& a1, const FormatArg& a2) {
  if (console_) {
    cString line = ConsoleLogLine(tag, sender, format);
    console_->Print(line.c_str(), a1, a2);
  }
  if (html_.IsOpen()) html_.WriteLine(HtmlLogClass(tag), sender, format, a1, a2);
}

void cLog::WritePrint(const char16_t* format) {
  if (console_) console_->Print(format);
  html_.WriteText(format);
}

}  // namespace zel
