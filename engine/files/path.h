// Engine paths: the path macros, the parsed path zel::cPath and the one
// conversion between engine paths and the paths the OS takes.
//
// Engine paths use "\" separators. A path that begins with a separator is
// rooted ("\x\y" opens "/x/y"); every other path is relative to the working
// folder. Macro values are held in the same form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/string.h"

namespace zel {

// The four path macros, in the order they are searched for.
enum class PathMacro : int32_t { ExePath = 0, StaticPath = 1, AppPath = 2, UserPath = 3 };

// Sets a macro's value. The value may use "/" or "\" separators (an OS path
// such as "/home/u/.local/share/brannock/Molvane" is fine); it is stored in
// the engine form, without a trailing separator. Until the engine core sets
// them, the macros hold the platform defaults (see DefaultPathMacro).
void SetPathMacro(PathMacro macro, const cString& value);
// The value in the engine form.
const cString& GetPathMacro(PathMacro macro);
// The platform default of a macro: {ExePath} the executable's folder,
// {StaticPath} "data", {AppPath} $XDG_DATA_HOME/brannock/Molvane (default
// ~/.local/share/brannock/Molvane), {UserPath} the home folder.
cString DefaultPathMacro(PathMacro macro);

// Expands the macro that follows the first "{" ("{ExePath}", "{StaticPath}",
// "{AppPath}", "{UserPath}"); at most one macro per text. A text without a
// macro comes back unchanged.
cString ExpandPathMacro(const cString& text);
// Last position of pattern in text, or -1.
int32_t RFind(const cString& text, const cString& pattern);
// The text with "\" appended.
cString AddBackslash(const cString& text);

// The OS boundary: an engine path (or any engine path text) as the UTF-8 path
// the OS takes ("\" becomes "/"), and back.
std::string ToOsPath(const cString& path);
cString FromOsPath(std::string_view os_path);

class cPath {
 public:
  // An empty path: six empty parts.
  cPath() = default;
  // Parsed (the macro is expanded first).
  cPath(const cString& text);   // NOLINT: paths convert from text
  cPath(const char16_t* text);  // NOLINT
  cPath(const cPath& other) = default;
  cPath& operator=(const cPath& other) = default;

  // Parses the text again.
  void Set(const cString& text);
  void Parse(const cString& text);
  // Copies the six parts.
  void Assign(const cPath& other);

  // Joins base and relative: directly when the relative text begins with "."
  // or the base ends with "\", else with "\" between; the result is parsed.
  // An empty base gives the relative text alone.
  static cPath Combine(const cString& base, const cString& relative);
  // Combine of the base's full path and the relative text.
  static cPath Append(const cPath& base, const cString& relative);

  // Normalised full path: "\" separators; rooted paths begin with "\".
  const cString& FullPath() const { return full_; }
  // One letter, "\" for a rooted path, or empty.
  const cString& Drive() const { return drive_; }
  // The archive's own path ("data\pack.zip"), or empty.
  const cString& Zip() const { return zip_; }
  // The folder (inside the archive when there is a zip part).
  const cString& Folder() const { return folder_; }
  // The name without extension (the registries' key).
  const cString& Name() const { return name_; }
  // The extension without the point.
  const cString& Extension() const { return extension_; }

  bool Empty() const { return full_.Empty(); }
  bool IsRooted() const { return drive_ == u"\\"; }
  bool HasZip() const { return !zip_.Empty(); }

  // The archive path as the OS takes it (drive + zip part), for a path with
  // a zip part.
  std::string ZipOsPath() const;
  // The member name inside the archive: folder and name joined with "/".
  std::string ZipMemberName() const;

  friend bool operator==(const cPath& a, const cPath& b) { return a.full_ == b.full_; }

 private:
  cString full_;
  cString drive_;
  cString zip_;
  cString folder_;
  cString name_;
  cString extension_;
};

}  // namespace zel
