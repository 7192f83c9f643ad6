#include "engine/files/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

FileResult WriteFileChecked(const cPath& path, const WritePiece* pieces, size_t count) {
  if (path.Empty() || path.HasZip()) {
    Log(LogWarning, u"cDataManager", u"File %s cannot be written", path.FullPath());
    return FileOpenFailed;
  }
  std::string target = ToOsPath(path.FullPath());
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
