#include "engine/files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace zel {

bool ReadWholeFile(File::Handle& file, std::vector<uint8_t>& bytes) {
  constexpr size_t kChunk = size_t{1} << 20;
  size_t size = File::Size(file);
  bytes.clear();
  // A disk file's size is real; an archive member's is only what the
  // archive claims, so its bytes grow as they arrive.
  if (file->GetKind() == File::kDisk) bytes.reserve(size);
  while (bytes.size() < size) {
    size_t want = size - bytes.size();
    if (want > kChunk) want = kChunk;
    size_t at = bytes.size();
    bytes.resize(at + want);
    size_t got = File::Read(file, want, bytes.data() + at, 1);
    bytes.resize(at + got);
    if (got < want) return false;
  }
  return true;
}

namespace {

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The file at the OS path holds exactly the pieces' bytes.
bool HoldsExactly(const std::string& target, const WritePiece* pieces, size_t count) {
  size_t total = 0;
  for (size_t i = 0; i < count; ++i) total += pieces[i].size;
  int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<uint64_t>(st.st_size) == total;
  std::vector<uint8_t> buffer;
  for (size_t i = 0; i < count && same; ++i) {
    buffer.resize(pieces[i].size);
    size_t got = 0;
    while (got < buffer.size()) {
      ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    same = got == buffer.size() &&
           (buffer.empty() || std::memcmp(buffer.data(), pieces[i].data, buffer.size()) == 0);
  }
  ::close(fd);
  return same;
}

}  // namespace

FileResult WriteFileChecked(const cPath& path, const WritePiece* pieces, size_t count) {
  if (path.Empty() || path.HasZip()) {
    Log(LogWarning, u"cDataManager", u"File %s cannot be written", path.FullPath());
    return FileOpenFailed;
  }
  std::string target = ToOsPath(path.FullPath());
  // Bytes that would not change are not written again (nor synced): saving
  // many unchanged profiles at exit costs a read each, not a disk flush.
  if (HoldsExactly(target, pieces, count)) return FileOk;
  std::string temp = target + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0664);
  if (fd < 0) {
    Log(LogWarning, u"cDataManager", u"File %s cannot be written", path.FullPath());
    return FileOpenFailed;
  }
  bool ok = true;
  for (size_t i = 0; i < count && ok; ++i) {
    ok = WriteAll(fd, static_cast<const uint8_t*>(pieces[i].data), pieces[i].size);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    Log(LogWarning, u"cDataManager", u"File %s not written, the old file is kept", path.FullPath());
    return FileOpenFailed;
  }
  return FileOk;
}

}  // namespace zel
