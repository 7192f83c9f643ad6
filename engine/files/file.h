// The engine's file handle: disk files and members of zip archives behind one
// interface. A handle (File::Handle) is empty while closed.
//
//   File::Handle f;
//   if (File::Open(f, zel::cPath(u"{StaticPath}/conf/loading.lua"), u"rb") == zel::FileOk) {
//     std::vector<uint8_t> bytes(File::Size(f));
//     File::Read(f, bytes.size(), bytes.data(), 1);
//     File::Close(f);
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/files/path.h"

namespace zel {

enum FileResult : int32_t {
  FileOk = 0,           // success
  FileNotFound = 1,     // empty path, missing on disk, member missing in the archive
  FileOpenFailed = 2,   // cannot be opened, or the archive is missing
  FileBadData = 3,      // mode the target does not allow, empty file, no FEFF, bad header
  FileInternal = 4,     // archive member info/open failed, a reader's library failed, no target
  FileAlreadyOpen = 5,  // the handle is already open
};

}  // namespace zel

class File {
 public:
  using Handle = std::unique_ptr<File>;

  enum Kind : int32_t { kNone = 0, kDisk = 1, kArchive = 2 };

  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Opens a disk file with a mode beginning with "a", "r" or "w" ("rb", "wb",
  // "ab" ...) or, for a path with a zip part, a member of the archive with a
  // mode beginning with "r". Failures are logged (sender "File") and leave the
  // handle empty.
  static zel::FileResult Open(Handle& handle, const zel::cPath& path, const char16_t* mode);

  // The path names a member of an archive that exists: looked up without a
  // log line, for files that are only looked for (a texture's companions).
  static bool HasMember(const zel::cPath& path);

  // Reads count elements of size bytes; the number of whole elements read
  // (0 when not open or on an archive read error).
  static size_t Read(Handle& handle, size_t count, void* buffer, size_t size);
  // Writes count elements of size bytes to a disk file opened for writing or
  // appending; the number of whole elements written.
  static size_t Write(Handle& handle, size_t count, const void* buffer, size_t size);
  // Flushes a disk file; false on failure or when not open.
  static bool Flush(Handle& handle);
  // Bytes in the file or member (0 when not open). The read position stays.
  static size_t Size(Handle& handle);

  // Closes and empties the handle. False when the close reported a failure
  // (buffered data not written) or the handle was not open.
  static bool Close(Handle& handle);
  static void CloseIfOpen(Handle& handle);
  static bool IsOpen(const Handle& handle) { return handle != nullptr; }

  Kind GetKind() const { return kind_; }

 private:
  File() = default;

  Kind kind_ = kNone;
  std::FILE* stream_ = nullptr;  // kind 1
  void* archive_ = nullptr;      // kind 2: the archive (unzFile)
  uint64_t member_size_ = 0;     // kind 2: uncompressed size
  bool member_done_ = false;     // kind 2: read to its end and checked
};
