/*
 * Opens, reads, writes and closes disk files through stdio and zip archive members through
 * minizip, behind one handle. File::Open picks the branch by whether the path has a zip part and
 * records it in kind_, which the later calls test before they touch stream_ or archive_. A member
 * is read front to back; once its end is reached its checksum is tested and member_done_ keeps it
 * from being closed twice. A handle has to be empty before Open, and Close empties it again.
 */
#include "engine/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <vector>

#include <minizip/unzip.h>

#include "engine/core/log.h"
#include "engine/files/file_system.h"
#include "engine/math/string_util.h"

namespace zel {

// A failure of the archive branch of File::Open: the warning to log and the
// result to return. Thrown and caught inside File::Open only.
struct cZipCatch {
  // Holds one %s when argument is set and none when it is null, since the handler in File::Open
  // picks its Log call by that pointer.
  const char16_t* format;
  FileResult code;
  const cString* argument;  // the archive path or member name, or null
};

}  // namespace zel

namespace {

constexpr const char16_t* kSender = u"File";
constexpr const char16_t* kZipReadError = u"Internal error in ZIP file - couldn't read file";

// A member name as stored, "\" read as "/" (archives made on some systems
// store them so).
zel::cString MemberName(const char* bytes, size_t n) {
  zel::cString name = zel::cString::Utf8(std::string_view(bytes, n));
  for (char16_t& c : name.Text()) {
    if (c == u'\\') c = u'/';
  }
  return name;
}

// Moves the archive's current member to the one named like `wanted` without
// regard to case. False when there is none.
bool LocateMember(unzFile archive, const zel::cString& wanted) {
  // Large enough for the longest name that a zip entry's 16-bit length field can state.
  std::vector<char> name(65536);
  for (int err = unzGoToFirstFile(archive); err == UNZ_OK; err = unzGoToNextFile(archive)) {
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, name.data(), static_cast<uLong>(name.size()),
                                nullptr, 0, nullptr, 0) != UNZ_OK) {
      return false;
    }
    // info.size_filename is the stored length, which may exceed what was copied, so it is cut to
    // the buffer.
    size_t n = info.size_filename < name.size() ? info.size_filename : name.size();
    if (zel::EqualsNoCase(MemberName(name.data(), n), wanted)) return true;
  }
  return false;
}

// open(2) flags for a stdio mode; the mode's first unit is "a", "r" or "w".
int OpenFlags(const std::string& mode) {
  bool plus = mode.find('+') != std::string::npos;
  // Child processes started with exec don't inherit the descriptor.
  int flags = O_CLOEXEC;
  switch (mode[0]) {
    case 'r':
      flags |= plus ? O_RDWR : O_RDONLY;
      break;
    case 'w':
      // fdopen never truncates, so O_TRUNC has to empty the file here. For example "wb" gives
      // O_WRONLY | O_CREAT | O_TRUNC and "r+b" gives just O_RDWR.
      flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      break;
    default:  // 'a'
      flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      break;
  }
  return flags;
}

}  // namespace

// Covers a handle dropped without Close; the results of closing are lost then. Close nulls both
// pointers first, so nothing is released twice.
File::~File() {
  if (stream_ != nullptr) std::fclose(stream_);
  if (archive_ != nullptr) {
    if (!member_done_) unzCloseCurrentFile(archive_);
    unzClose(archive_);
  }
}

zel::FileResult File::Open(Handle& handle, const zel::cPath& path, const char16_t* mode) {
  // An open handle is left untouched, so its file stays usable.
  if (handle) return zel::FileAlreadyOpen;
  if (path.Empty()) return zel::FileNotFound;
  std::string m;
  for (const char16_t* p = mode; p != nullptr && *p != 0; ++p) {
    // A unit outside ASCII becomes '?', and a null mode leaves m empty, which both branches
    // refuse.
    m += *p < 0x80 ? static_cast<char>(*p) : '?';
  }

  if (path.HasZip()) {
    if (m.empty() || m[0] != 'r') return zel::FileBadData;
    std::string archive_path = path.ZipOsPath();
    // Both names are declared outside the try block because the thrown cZipCatch points at them
    // and the handler still reads them.
    zel::cString archive_name = zel::FromOsPath(archive_path);
    zel::cString member_name = zel::cString::Utf8(path.ZipMemberName());
    unzFile archive = nullptr;
    try {
      archive = unzOpen64(archive_path.c_str());
      if (archive == nullptr) {
        throw zel::cZipCatch{u"ZIP file %s not found\n", zel::FileOpenFailed, &archive_name};
      }
      if (!LocateMember(archive, member_name)) {
        throw zel::cZipCatch{u"File %s not found in ZIP file\n", zel::FileNotFound, &member_name};
      }
      unz_file_info64 info{};
      // No name buffer is passed, as only the uncompressed size is wanted; File::Size answers from
      // it later.
      if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        throw zel::cZipCatch{u"Internal error in ZIP file - couldn't get file info\n",
                             zel::FileInternal, nullptr};
      }
      if (unzOpenCurrentFile(archive) != UNZ_OK) {
        throw zel::cZipCatch{u"Internal error in ZIP file - couldn't open file\n",
                             zel::FileInternal, nullptr};
      }
      // From here the File owns the archive, and Close or the destructor releases it.
      handle.reset(new File());
      handle->kind_ = kArchive;
      handle->archive_ = archive;
      handle->member_size_ = info.uncompressed_size;
      return zel::FileOk;
    } catch (const zel::cZipCatch& failure) {
      if (failure.argument != nullptr) {
        zel::Log(zel::LogWarning, kSender, failure.format, *failure.argument);
      } else {
        zel::Log(zel::LogWarning, kSender, failure.format);
      }
      // archive is still null when unzOpen64 itself failed.
      if (archive != nullptr) unzClose(archive);
      handle.reset();
      return failure.code;
    }
  }

  if (m.empty() || (m[0] != 'a' && m[0] != 'r' && m[0] != 'w')) return zel::FileBadData;
  std::string os_path = zel::ToOsPath(path.FullPath());
  // Never more than the user and the group may write.
  int fd = ::open(os_path.c_str(), OpenFlags(m), 0664);
  std::FILE* stream = nullptr;
  if (fd >= 0) {
    struct stat st {};
    // A folder can be opened read-only without an error, so it has to be turned away here.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
      ::close(fd);
    } else {
      stream = fdopen(fd, m.c_str());
      // A successful fdopen hands the descriptor to the stream; after a failure it still has to be
      // closed by hand.
      if (stream == nullptr) ::close(fd);
    }
  }
  if (stream == nullptr) {
    zel::Log(zel::LogWarning, kSender, u"File %s not found on disk", path.FullPath());
    handle.reset();
    return zel::FileNotFound;
  }
  handle.reset(new File());
  handle->kind_ = kDisk;
  handle->stream_ = stream;
  if (m[0] == 'w' || m[0] == 'a') {
    if (!cFileSystem::GrantEveryone(path)) {
      zel::Log(zel::LogWarning, kSender, u"File %s security info not changed", path.FullPath());
    }
  }
  return zel::FileOk;
}

// Uses an archive handle of its own and closes it again, so a later Open repeats the search.
bool File::HasMember(const zel::cPath& path) {
  if (!path.HasZip()) return false;
  unzFile archive = unzOpen64(path.ZipOsPath().c_str());
  if (archive == nullptr) return false;
  const bool found = LocateMember(archive, zel::cString::Utf8(path.ZipMemberName()));
  unzClose(archive);
  return found;
}

size_t File::Read(Handle& handle, size_t count, void* buffer, size_t size) {
  if (!handle || size == 0 || count == 0 || buffer == nullptr) return 0;
  File& f = *handle;
  if (f.kind_ == kDisk) return std::fread(buffer, size, count, f.stream_);

  size_t total = 0;
  // The byte count must fit size_t; a product that overflows reads nothing.
  if (__builtin_mul_overflow(count, size, &total)) return 0;
  if (f.member_done_) return 0;
  auto* out = static_cast<unsigned char*>(buffer);
  size_t done = 0;
  while (done < total) {
    size_t chunk = total - done;
    // unzReadCurrentFile returns the byte count as an int, so each call is kept to 1 GiB, which an
    // int can hold.
    if (chunk > (1u << 30)) chunk = 1u << 30;
    int n = unzReadCurrentFile(f.archive_, out + done, static_cast<unsigned>(chunk));
    if (n < 0) {
      zel::Log(zel::LogWarning, kSender, kZipReadError);
      return 0;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // At the member's end its checksum is known: a mismatch is a read error.
  if (unzeof(f.archive_) == 1) {
    // Set before the close, so that even after a checksum failure later reads give 0 and Close
    // leaves the member alone. Reading exactly Size bytes already gets here.
    f.member_done_ = true;
    if (unzCloseCurrentFile(f.archive_) != UNZ_OK) {
      zel::Log(zel::LogWarning, kSender, kZipReadError);
      return 0;
    }
  }
  // A trailing part of an element is not counted: with 10 bytes left, asking for 3 elements of 4
  // bytes returns 2, although all 10 bytes are in the buffer.
  return done / size;
}

size_t File::Write(Handle& handle, size_t count, const void* buffer, size_t size) {
  if (!handle || handle->kind_ != kDisk || size == 0 || count == 0 || buffer == nullptr) return 0;
  return std::fwrite(buffer, size, count, handle->stream_);
}

bool File::Flush(Handle& handle) {
  if (!handle || handle->kind_ != kDisk) return false;
  return std::fflush(handle->stream_) == 0;
}

size_t File::Size(Handle& handle) {
  if (!handle) return 0;
  File& f = *handle;
  if (f.kind_ == kArchive) return static_cast<size_t>(f.member_size_);
  off_t position = ftello(f.stream_);
  // Seeking to the end also writes out buffered data, so bytes just written are included in the
  // size.
  if (position < 0 || fseeko(f.stream_, 0, SEEK_END) != 0) return 0;
  off_t end = ftello(f.stream_);
  fseeko(f.stream_, position, SEEK_SET);
  return end < 0 ? 0 : static_cast<size_t>(end);
}

bool File::Close(Handle& handle) {
  if (!handle) return false;
  File& f = *handle;
  bool ok = true;
  if (f.stream_ != nullptr) {
    ok = std::fclose(f.stream_) == 0;
    // fclose releases the stream even when it reports a failure, so the pointer is dropped either
    // way.
    f.stream_ = nullptr;
  }
  if (f.archive_ != nullptr) {
    if (!f.member_done_) unzCloseCurrentFile(f.archive_);
    // unzClose stands before "&& ok" so that it runs whatever the earlier result was.
    ok = unzClose(f.archive_) == UNZ_OK && ok;
    f.archive_ = nullptr;
  }
  handle.reset();
  return ok;
}

void File::CloseIfOpen(Handle& handle) {
  if (handle) Close(handle);
}
