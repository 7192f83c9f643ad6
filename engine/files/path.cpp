/*
 * Keeps path text in one engine form with "\" separators and converts it for the OS only at the
 * boundary. Building, setting or combining a path from text ends in Parse, which expands a macro,
 * cuts the text into parts and rebuilds the full path from them. Macro values live in one
 * process-wide table, filled on first use unless SetPathMacro came first. Parsing is not purely
 * textual: a folder named like an archive is looked up on disk, so the result can depend on what
 * exists at that moment.
 */
#include "engine/files/path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

namespace zel {

namespace {

constexpr char16_t kSep = u'\\';

struct MacroName {
  std::u16string_view name;  // without the braces
};

// The order must match the values of PathMacro, because ExpandPathMacro casts the index found here
// to that enum.
constexpr std::array<MacroName, 4> kMacroNames = {{
    {u"ExePath"}, {u"StaticPath"}, {u"AppPath"}, {u"UserPath"}}};

// Engine form of a value: "\" separators, no trailing separator (a lone root
// "\" stays).
std::u16string ToEngineForm(std::u16string text) {
  for (char16_t& c : text) {
    if (c == u'/') c = kSep;
  }
  while (text.size() > 1 && text.back() == kSep) text.pop_back();
  return text;
}

struct MacroTable {
  std::array<cString, 4> values;
  std::array<bool, 4> set{};
};

// The OS path of an archive part: drive (or root) and the folders up to it.
std::string ArchiveOsPath(const std::u16string& drive, const std::u16string& zip) {
  std::u16string archive;
  if (drive.size() == 1 && drive[0] == kSep) {
    archive += kSep;
  } else if (!drive.empty()) {
    archive += drive;
    archive += u":\\";
  }
  archive += zip;
  return ToOsPath(cString(std::move(archive)));
}

// A folder (or anything else but a regular file) whose name ends in ".zip"
// is no archive: it is a plain folder of the path. A missing one still names
// an archive, so that its absence is reported as a missing archive.
bool IsNoArchive(const std::u16string& drive, const std::u16string& zip) {
  struct stat st {};
  return ::stat(ArchiveOsPath(drive, zip).c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

MacroTable& Table() {
  static MacroTable table;
  return table;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (home.empty()) home = "/";
  return home;
}

}  // namespace

cString DefaultPathMacro(PathMacro macro) {
  std::string value;
  switch (macro) {
    case PathMacro::ExePath: {
      char buffer[4096];
      ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
      if (n > 0) {
        // readlink writes no terminating zero, so the string is built from the returned count.
        // "/opt/game/run" gives "/opt/game"; for "/run" the cut leaves nothing, which becomes "/".
        std::string exe(buffer, static_cast<size_t>(n));
        size_t slash = exe.rfind('/');
        value = slash == std::string::npos ? std::string(".") : exe.substr(0, slash);
        if (value.empty()) value = "/";
      } else {
        value = ".";
      }
      break;
    }
    case PathMacro::StaticPath:
      value = "data";
      break;
    case PathMacro::AppPath: {
      std::string base = Env("XDG_DATA_HOME");
      // The XDG rules ignore a relative value.
      if (base.empty() || base[0] != '/') base = HomeFolder() + "/.local/share";
      value = base + "/brannock/Molvane";
      break;
    }
    case PathMacro::UserPath:
      value = HomeFolder();
      break;
  }
  return cString(ToEngineForm(FromOsPath(value).Text()));
}

void SetPathMacro(PathMacro macro, const cString& value) {
  auto i = static_cast<size_t>(macro);
  Table().values[i] = cString(ToEngineForm(value.Text()));
  Table().set[i] = true;
}

// Works out the default once and keeps it, so a later change of HOME or XDG_DATA_HOME has no
// effect. The reference points into the table and shows the new value after SetPathMacro.
const cString& GetPathMacro(PathMacro macro) {
  auto i = static_cast<size_t>(macro);
  MacroTable& table = Table();
  if (!table.set[i]) {
    table.values[i] = DefaultPathMacro(macro);
    table.set[i] = true;
  }
  return table.values[i];
}

cString ExpandPathMacro(const cString& text) {
  const std::u16string& t = text.Text();
  // Only the first "{" is examined: if no known macro follows it, the text comes back as it is,
  // even when a valid macro stands further on.
  size_t open = t.find(u'{');
  if (open == std::u16string::npos) return text;
  for (size_t m = 0; m < kMacroNames.size(); ++m) {
    std::u16string_view name = kMacroNames[m].name;
    // The macro's name and closing brace must follow the "{" directly.
    size_t length = name.size() + 2;
    // The size test comes first so that the index of the closing brace stays inside the text:
    // "{AppPath}" needs 7 + 2 = 9 units.
    if (t.size() - open >= length && std::u16string_view(t).substr(open + 1, name.size()) == name &&
        t[open + 1 + name.size()] == u'}') {
      std::u16string out = t;
      out.replace(open, length, GetPathMacro(static_cast<PathMacro>(m)).Text());
      return cString(std::move(out));
    }
  }
  return text;
}

int32_t RFind(const cString& text, const cString& pattern) {
  size_t pos = text.Text().rfind(pattern.Text());
  return pos == std::u16string::npos ? -1 : static_cast<int32_t>(pos);
}

cString AddBackslash(const cString& text) {
  std::u16string out = text.Text();
  out += kSep;
  return cString(std::move(out));
}

std::string ToOsPath(const cString& path) {
  std::string out = path.Utf8String();
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

cString FromOsPath(std::string_view os_path) {
  cString out = cString::Utf8(os_path);
  for (char16_t& c : out.Text()) {
    if (c == u'/') c = kSep;
  }
  return out;
}

cPath::cPath(const cString& text) { Parse(text); }

cPath::cPath(const char16_t* text) {
  Parse(cString(std::u16string(text != nullptr ? text : u"")));
}

void cPath::Set(const cString& text) { Parse(text); }

void cPath::Assign(const cPath& other) { *this = other; }

// t is a copy and the members are assigned last, so the argument may be one of this path's own
// strings.
void cPath::Parse(const cString& text) {
  std::u16string t = ExpandPathMacro(text).Text();

  std::u16string drive;
  if (t.size() > 1 && t[1] == u':') {
    drive.assign(1, t[0]);
    t.erase(0, 2);
  }
  for (char16_t& c : t) {
    if (c == u'/') c = kSep;
  }
  if (!t.empty() && t[0] == kSep) {
    // Without a drive, a leading separator makes the path rooted.
    if (drive.empty()) drive.assign(1, kSep);
    t.erase(0, 1);
  }

  std::u16string folder;
  std::u16string name;
  size_t last = t.rfind(kSep);
  if (last == std::u16string::npos) {
    name = t;
  } else {
    folder = t.substr(0, last);
    name = t.substr(last + 1);
  }

  std::u16string extension;
  // The last point decides: "a.tar.gz" gives name "a.tar" and extension "gz", and ".cfg" gives an
  // empty name.
  size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) {
    extension = name.substr(dot + 1);
    name.erase(dot);
  }

  // The zip part ends at the last folder whose name has the extension "zip".
  std::u16string zip;
  // Walks back one folder at a time, with end just past the current part. In "data\pack.zip\tex"
  // the first pass looks at "tex" (14 to 17) and moves end to 13; the second finds "pack.zip" (5
  // to 13), so zip becomes "data\pack.zip" and folder "tex". The test for end == 0 keeps end - 1
  // from wrapping when the folder is empty.
  size_t end = folder.size();
  while (true) {
    size_t start = end == 0 ? std::u16string::npos : folder.rfind(kSep, end - 1);
    size_t begin = start == std::u16string::npos ? 0 : start + 1;
    std::u16string_view part = std::u16string_view(folder).substr(begin, end - begin);
    if (part.size() >= 4 && part.substr(part.size() - 4) == u".zip" &&
        !IsNoArchive(drive, folder.substr(0, end))) {
      zip = folder.substr(0, end);
      folder = end < folder.size() ? folder.substr(end + 1) : std::u16string();
      break;
    }
    if (start == std::u16string::npos) break;
    end = start;
  }

  // Rebuilt from the parts, so that "a/b.txt" and "a\b.txt" compare equal in operator==, which
  // looks only at this string. It must be put together before the moves below take the parts away.
  std::u16string full;
  if (drive.size() == 1 && drive[0] == kSep) {
    full += kSep;
  } else if (!drive.empty()) {
    full += drive;
    full += u":\\";
  }
  if (!zip.empty()) {
    full += zip;
    full += kSep;
  }
  if (!folder.empty()) {
    full += folder;
    full += kSep;
  }
  full += name;
  if (!extension.empty()) {
    full += u'.';
    full += extension;
  }

  full_ = cString(std::move(full));
  drive_ = cString(std::move(drive));
  zip_ = cString(std::move(zip));
  folder_ = cString(std::move(folder));
  name_ = cString(std::move(name));
  extension_ = cString(std::move(extension));
}

cPath cPath::Combine(const cString& base, const cString& relative) {
  // An empty base must not turn a relative text into a rooted path.
  if (base.Empty()) return cPath(relative);
  std::u16string joined = base.Text();
  const std::u16string& rel = relative.Text();
  // Calling back() relies on the empty base having been handled above. The "." case lets an
  // extension be attached: "data\wall" and ".png" give "data\wall.png".
  bool direct = (!rel.empty() && rel[0] == u'.') || joined.back() == kSep;
  if (!direct) joined += kSep;
  joined += rel;
  return cPath(cString(std::move(joined)));
}

cPath cPath::Append(const cPath& base, const cString& relative) {
  return Combine(base.FullPath(), relative);
}

std::string cPath::ZipOsPath() const { return ArchiveOsPath(drive_.Text(), zip_.Text()); }

// The parts "tex\walls", "a" and "png" give "tex/walls/a.png"; ToOsPath turns the separators
// within the folder.
std::string cPath::ZipMemberName() const {
  std::u16string member = folder_.Text();
  if (!member.empty()) member += u'/';
  member += name_.Text();
  if (!extension_.Empty()) {
    member += u'.';
    member += extension_.Text();
  }
  return ToOsPath(cString(std::move(member)));
}

}  // namespace zel
