/*
 * Wraps the system calls behind a per-user lock file, a tick counter, environment-based folders
 * and language, and sleeping. Counter and frequency reads go to the installed clock when there is
 * one, otherwise to a steady clock, so a counter value only has meaning against the frequency of
 * the same clock. The lock path and the data folder both start from environment variables, and an
 * empty string stands for "cannot be had" on the way back to the caller.
 */
#include "backend/platform.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <cstdlib>
#include <thread>

namespace backend {

namespace {

// An unset variable and one set to nothing look the same to the callers.
std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Creates every missing folder of an absolute path (mode 0755 before the
// umask: nothing is granted write access beyond the user).
void MakeFolders(const std::string& path) {
  // Runs one step past the last character so that the full path is made too: "/a/b" makes "/a",
  // then "/a/b". Starting at 1 skips the root.
  for (size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos == path.size() || path[pos] == '/') {
      std::string part = path.substr(0, pos);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return;
    }
  }
}

class SystemClock : public Clock {
 public:
  uint64_t Counter() override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }
  uint64_t Frequency() override { return 1000000000ull; }
};

// Built on first use, so the counter works even when it is read during static initialisation.
SystemClock& TheSystemClock() {
  static SystemClock clock;
  return clock;
}

Clock* g_clock = nullptr;

}  // namespace

// --- InstanceLock ------------------------------------------------------------

InstanceLock::~InstanceLock() { Release(); }

std::string InstanceLock::LockPath(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos) return std::string();
  std::string folder = EnvOrEmpty("XDG_RUNTIME_DIR");
  std::string file = name;
  if (folder.empty()) {
    folder = EnvOrEmpty("TMPDIR");
    if (folder.empty()) folder = "/tmp";
    // The temporary folder is shared by every user.
    file += "-" + std::to_string(getuid());
  }
  // The fallback to /tmp above keeps folder from being empty, which back() requires.
  if (folder.back() != '/') folder += '/';
  return folder + file + ".lock";
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name) {
  error_ = 0;
  // Holding a lock already counts as success, whatever the name. Opening again would overwrite fd_
  // and leak the descriptor.
  if (fd_ >= 0) return Result::Acquired;
  std::string path = LockPath(name);
  if (path.empty()) {
    error_ = EINVAL;
    return Result::Failed;
  }
  // O_NOFOLLOW: a link planted under the lock's name is never opened.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error_ = errno;
    return Result::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may change errno.
    int error = errno;
    close(fd);
    // error_ stays 0 here: a lock held elsewhere is a normal outcome.
    if (error == EWOULDBLOCK) return Result::AlreadyHeld;
    error_ = error;
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Acquired;
}

// The file stays on disk. Deleting it could let two processes lock different files under one name.
void InstanceLock::Release() {
  if (fd_ < 0) return;
  flock(fd_, LOCK_UN);
  close(fd_);
  fd_ = -1;
}

// --- Counter -------------------------------------------------------------------

void SetClock(Clock* clock) { g_clock = clock; }

uint64_t QueryCounter() { return g_clock ? g_clock->Counter() : TheSystemClock().Counter(); }

uint64_t QueryFrequency() {
  return g_clock ? g_clock->Frequency() : TheSystemClock().Frequency();
}

// --- Folders, names, language ----------------------------------------------------

std::string ModuleFileName() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return std::string();
  // readlink writes no terminating zero, so the length must come from its result.
  return std::string(buffer, static_cast<size_t>(n));
}

std::string UserFolder() { return EnvOrEmpty("HOME"); }

std::string DataFolder() {
  std::string folder = EnvOrEmpty("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (folder.empty() || folder[0] != '/') {
    std::string home = UserFolder();
    if (home.empty()) return std::string();
    folder = home + "/.local/share";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  MakeFolders(folder);
  return folder;
}

std::string LanguageOf(const std::string& locale) {
  // Without a separator the whole text is kept. "en_US.UTF-8" gives "en"; "C.UTF-8" gives "C",
  // which then becomes "en".
  std::string language = locale.substr(0, locale.find_first_of("_-."));
  if (language.empty() || language == "C" || language == "POSIX") return "en";
  return language;
}

std::string UserLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = EnvOrEmpty(name);
    if (!value.empty()) return LanguageOf(value);
  }
  return "en";
}

void SleepMilliseconds(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SleepMicroseconds(uint64_t microseconds) {
  std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

}  // namespace backend
