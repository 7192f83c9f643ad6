/*
 * Lists, tests, creates and removes folders on disk with POSIX calls, turning engine paths into
 * system paths just before each use. A listing is the only part with state: FindFirst reads and
 * sorts the whole folder into entries_, and FindNext then steps next_ through it. CreateFolder
 * works from the outermost parent inwards, while RemoveFolder empties a tree from the inside out
 * through RemoveTree.
 */
#include "engine/files/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace {

constexpr char16_t kSep = u'\\';
// Folders never get more than user and group write access.
constexpr mode_t kFolderMode = 0775;

// An empty system path stands for the current folder, since opendir fails on an empty string.
std::string OsPathOrDot(const zel::cPath& path) {
  std::string os = zel::ToOsPath(path.FullPath());
  return os.empty() ? std::string(".") : os;
}

bool IsDotEntry(const char* name) {
  return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Removes the folder `name` inside the folder parent_fd with everything in
// it. Entries are looked at without following links: a link is removed as
// an entry, whatever it points to.
bool RemoveTree(int parent_fd, const char* name) {
  // An empty folder is gone at once; a failure here leads on to emptying it first.
  if (unlinkat(parent_fd, name, AT_REMOVEDIR) == 0) return true;
  // O_NOFOLLOW makes the open fail if the name is a link, and the entries below are reached
  // relative to this descriptor rather than by a full path.
  int fd = openat(parent_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return false;
  }
  // The names are collected before anything is deleted, because deleting while readdir is running
  // may make it miss entries.
  std::vector<std::string> entries;
  while (dirent* entry = readdir(dir)) {
    if (!IsDotEntry(entry->d_name)) entries.emplace_back(entry->d_name);
  }
  bool ok = true;
  for (const std::string& entry : entries) {
    struct stat st {};
    if (fstatat(fd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = false;
    } else if (S_ISDIR(st.st_mode)) {
      ok = RemoveTree(fd, entry.c_str());
    } else {
      ok = unlinkat(fd, entry.c_str(), 0) == 0;
    }
    // The first failure ends the work; entries already removed stay removed.
    if (!ok) break;
  }
  // Also closes fd, which belongs to dir since fdopendir, so it must come after the loop.
  closedir(dir);
  return ok && unlinkat(parent_fd, name, AT_REMOVEDIR) == 0;
}

}  // namespace

zel::cPath cFileSystem::FindFirst(const zel::cPath& folder) {
  entries_.clear();
  next_ = 0;
  folder_ = folder;
  DIR* dir = opendir(OsPathOrDot(folder).c_str());
  // entries_ is already empty here, so FindNext also gives an empty path after a failed start.
  if (dir == nullptr) return zel::cPath();
  while (dirent* entry = readdir(dir)) {
    if (!IsDotEntry(entry->d_name)) entries_.push_back(zel::cString::Utf8(entry->d_name));
  }
  closedir(dir);
  std::sort(entries_.begin(), entries_.end(),
            [](const zel::cString& a, const zel::cString& b) { return a.Text() < b.Text(); });
  return FindNext();
}

zel::cPath cFileSystem::FindNext() {
  if (next_ >= entries_.size()) return zel::cPath();
  return zel::cPath::Combine(folder_.FullPath(), entries_[next_++]);
}

bool cFileSystem::IsExist(const zel::cPath& path) {
  if (path.Empty()) return false;
  struct stat st {};
  return stat(zel::ToOsPath(path.FullPath()).c_str(), &st) == 0;
}

bool cFileSystem::IsFolder(const zel::cPath& path) {
  if (path.Empty()) return false;
  struct stat st {};
  return stat(zel::ToOsPath(path.FullPath()).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool cFileSystem::CreateFolder(const zel::cString& text) {
  zel::cString expanded = zel::ExpandPathMacro(text);
  const std::u16string& t = expanded.Text();
  std::vector<std::u16string> parts;
  for (size_t start = 0; start <= t.size();) {
    size_t end = t.find(kSep, start);
    if (end == std::u16string::npos) end = t.size();
    // Empty pieces from doubled, leading or trailing separators are dropped: "\a\\b\c" gives a, b
    // and c.
    if (end > start) parts.push_back(t.substr(start, end - start));
    start = end + 1;
  }
  if (parts.empty()) return false;

  // A rooted text keeps its root in every prefix.
  std::u16string prefix = !t.empty() && t[0] == kSep ? std::u16string(1, kSep) : std::u16string();
  // Stops before the last part: for "\a\b\c" it makes "\a" and "\a\b". Results are ignored because
  // an existing parent makes mkdir fail too; a parent that is really missing shows when the last
  // folder cannot be made.
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    // The first part gets no separator, as a rooted prefix already ends with one.
    if (i > 0) prefix += kSep;
    prefix += parts[i];
    mkdir(zel::ToOsPath(zel::cString(prefix)).c_str(), kFolderMode);
  }
  if (mkdir(zel::ToOsPath(expanded).c_str(), kFolderMode) != 0) return false;
  if (!GrantEveryone(zel::cPath(expanded))) {
    zel::Log(zel::LogWarning, u"cFileSystem", u"Folder %s security info not changed", expanded);
  }
  return true;
}

bool cFileSystem::RemoveFolder(const zel::cPath& path) {
  if (path.Empty()) return false;
  std::string os = zel::ToOsPath(path.FullPath());
  struct stat st {};
  // lstat looks at the link itself, where stat would report the folder behind it.
  if (lstat(os.c_str(), &st) != 0) return false;
  if (S_ISLNK(st.st_mode)) return unlink(os.c_str()) == 0;
  if (!S_ISDIR(st.st_mode)) return false;
  return RemoveTree(AT_FDCWD, os.c_str());
}

bool cFileSystem::GrantEveryone(const zel::cPath& /*path*/) { return true; }
