// The game executable itself: start-up with the settings script, a second
// start while it runs, and an orderly end on SIGTERM with exit code 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/harness.h"

extern char** environ;

namespace {

class Process {
 public:
  Process(const std::string& exe, const std::vector<std::string>& env, const std::string& cwd) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
      std::string v = *e;
      bool overridden = false;
      for (const std::string& o : env) {
        if (v.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0) overridden = true;
      }
      if (!overridden) vars.push_back(v);
    }
    for (const std::string& o : env) vars.push_back(o);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string program = exe;
    char* argv[] = {program.data(), nullptr};
    // The game starts in the folder that holds data/.
    std::string old = std::filesystem::current_path().string();
    std::filesystem::current_path(cwd);
    ok_ = posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
    std::filesystem::current_path(old);
  }
  ~Process() {
    if (ok_ && !done_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return ok_; }
  // The exit code, or -1 on a signal or when it did not end in time.
  int Wait(std::chrono::seconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      pid_t r = waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        done_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  void Terminate() { kill(pid_, SIGTERM); }

 private:
  pid_t pid_ = 0;
  bool ok_ = false;
  bool done_ = false;
};

TEST(ExecutableTest, StartsOnceRunsTheSettingsAndEndsInOrder) {
  const std::string build = MOLVANE_BUILD_DIR;
  const std::string home = build + "/test-home/executable";
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home + "/run");
  const std::string app = home + "/share/brannock/Molvane";
  // The settings script runs at start: it asks for a window and leaves a
  // mark the script host can be seen to have run.
  ASSERT_TRUE(testing_shell::WriteUtf16File(app + "/conf/settings.lua",
                                            "runWindowed = true\nprint('settings ran')\n"));
  const std::vector<std::string> env = {
      "HOME=" + home, "XDG_DATA_HOME=" + home + "/share", "XDG_RUNTIME_DIR=" + home + "/run",
      "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  const std::string exe = build + "/molvane";
  const std::string logPath = app + "/_log.html";

  Process first(exe, env, build);
  ASSERT_TRUE(first.Started());
  std::string log;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    log = testing_shell::ReadUtf16File(logPath);
    if (log.find("Set hardware defaults - ok") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_NE(log.find("Set hardware defaults - ok"), std::string::npos) << log;
  EXPECT_NE(log.find("System paths:"), std::string::npos);
  EXPECT_NE(log.find("settings ran"), std::string::npos);
  // The settings path is logged only when the script cannot be read.
  EXPECT_EQ(log.find("settings.lua"), std::string::npos);

  // A second start ends at once with code 0 and leaves the first's log alone.
  Process second(exe, env, build);
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.Wait(std::chrono::seconds(10)), 0);
  EXPECT_NE(testing_shell::ReadUtf16File(logPath).find("System paths:"), std::string::npos);

  first.Terminate();
  EXPECT_EQ(first.Wait(std::chrono::seconds(30)), 0);
  log = testing_shell::ReadUtf16File(logPath);
  for (const char* line : {"Render is Free", "DestroyWindow... Ok", "DestroyRender", "DestroyScript",
                           "DestroySoundManager"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
  // The log was closed: its footer is the last thing in it.
  EXPECT_NE(log.find("</html>"), std::string::npos);
}

// Settings scripts a player may write that once held the game: an endless
// loop (SIGTERM must still end the game, with code 0) and guarded globals
// (the game must still start, with a warning).
TEST(ExecutableTest, HostileSettingsScriptsNeitherHoldNorEndTheGame) {
  const std::string build = MOLVANE_BUILD_DIR;
  const struct {
    const char* name;
    const char* settings;
    const char* logLine;  // written once the settings have run their course
  } kCases[] = {
      {"endless-loop", "runWindowed = true\nwhile true do end\n",
       "script stopped: the game is quitting"},
      {"guarded-globals",
       "runWindowed = true\nsetmetatable(_G, {__newindex = function(t, k) "
       "error('no new global ' .. k, 2) end})\n",
       "Set hardware defaults - ok"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string home = build + "/test-home/executable-" + c.name;
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home + "/run");
    const std::string app = home + "/share/brannock/Molvane";
    ASSERT_TRUE(testing_shell::WriteUtf16File(app + "/conf/settings.lua", c.settings));
    const std::vector<std::string> env = {
        "HOME=" + home, "XDG_DATA_HOME=" + home + "/share", "XDG_RUNTIME_DIR=" + home + "/run",
        "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    const std::string logPath = app + "/_log.html";

    Process game(build + "/molvane", env, build);
    ASSERT_TRUE(game.Started());
    // The endless loop runs once the log shows the settings are next.
    std::string log;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      log = testing_shell::ReadUtf16File(logPath);
      if (log.find("CreateScript: Ok") != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_NE(log.find("CreateScript: Ok"), std::string::npos) << log;
    if (std::string(c.name) == "guarded-globals") {
      end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (std::chrono::steady_clock::now() < end && log.find(c.logLine) == std::string::npos) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        log = testing_shell::ReadUtf16File(logPath);
      }
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    game.Terminate();
    EXPECT_EQ(game.Wait(std::chrono::seconds(30)), 0);
    log = testing_shell::ReadUtf16File(logPath);
    EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
    EXPECT_NE(log.find("</html>"), std::string::npos);
  }
}

}  // namespace
