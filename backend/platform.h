// The process-level services of the platform stand-in: the single-instance
// lock, the high-resolution counter (replaceable by a fake clock in tests),
// the known folders, the module file name and the user's language.
//
// Plain C++: no window-system header is included here.
#pragma once

#include <cstdint>
#include <string>

namespace backend {

// --- Single-instance lock ----------------------------------------------------

// An exclusive flock on "<name>.lock" in $XDG_RUNTIME_DIR, else on
// "<name>-<user id>.lock" in the temporary folder ($TMPDIR, else /tmp), which
// every user shares: one user's copy never blocks another's. The lock goes
// with the process, so a crash releases it.
class InstanceLock {
 public:
  enum class Result { Acquired, AlreadyHeld, Failed };

  InstanceLock() = default;
  ~InstanceLock();  // Release
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Acquired: this process holds the lock now. AlreadyHeld: another holder
  // has it. Failed: the lock file could not be opened or locked (LastError
  // tells why). A name with a "/" or "." at its start fails (the name never
  // leaves the lock folder).
  Result Acquire(const std::string& name);
  // The errno of the last failed Acquire (EINVAL for a refused name), 0
  // after a success.
  int LastError() const { return error_; }
  void Release();
  bool IsHeld() const { return fd_ >= 0; }
  // The lock file's path for a name ("" when the name is refused).
  static std::string LockPath(const std::string& name);

 private:
  int fd_ = -1;
  int error_ = 0;
};

// --- Counter ---------------------------------------------------------------

// The counter the main loop and the timer read. The default is the system's
// monotonic clock in nanoseconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual uint64_t Counter() = 0;
  virtual uint64_t Frequency() = 0;
};

// Installs a clock (null restores the system clock). The caller keeps it
// alive while it is installed.
void SetClock(Clock* clock);
uint64_t QueryCounter();
uint64_t QueryFrequency();

// --- Folders, names, language ------------------------------------------------

// The executable's full file name (/proc/self/exe), "" when it cannot be had.
std::string ModuleFileName();
// $HOME, "" when unset.
std::string UserFolder();
// $XDG_DATA_HOME, else "$HOME/.local/share"; created when missing (per user,
// default permissions). "" when neither can be had.
std::string DataFolder();
// The user's language from LC_ALL, LC_MESSAGES or LANG (the first that is
// set and not empty), cut at "_", "-" or "."; "C" and "POSIX" (and nothing
// at all) give "en".
std::string UserLanguage();
// The same rule on one locale text.
std::string LanguageOf(const std::string& locale);

// Sleeps the thread.
void SleepMilliseconds(uint32_t milliseconds);
void SleepMicroseconds(uint64_t microseconds);

}  // namespace backend
