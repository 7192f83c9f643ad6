// The platform stand-in: language, single-instance lock, windowed sizing and
// the translation of window-system events into messages.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <fstream>

#include "backend/platform.h"
#include "backend/window.h"
#include "engine/platform/shell.h"
#include "tests/support/files_temp_folder.h"

namespace {

// Sets (or, with null, unsets) an environment variable for the scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv, because the pointer from getenv may not stay valid
    // once the environment changes.
    const char* old = std::getenv(name);
    // Kept apart from the text, so that a variable set to an empty string is restored as empty and
    // not unset.
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Nested scopes end in reverse order, so an inner one brings back the outer one's value and the
  // outer one the original.
  ~ScopedEnv() {
    if (had_) {
      setenv(name_.c_str(), old_.c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }
  // A copy would restore the variable a second time, at the end of its own lifetime.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

TEST(PlatformTest, LanguageIsCutFromTheLocaleName) {
  // The name is cut at the first '_', '-' or '.'. "C.UTF-8" is thus cut to "C", which like "POSIX"
  // and the empty name counts as English.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"pt-BR", "pt"}, {"fr", "fr"},     {"ru.KOI8-R", "ru"},
      {"C", "en"},           {"POSIX", "en"}, {"C.UTF-8", "en"}, {"", "en"},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(backend::LanguageOf(locale), language) << locale;
  }
}

TEST(PlatformTest, UserLanguageTakesTheFirstVariableThatIsSet) {
  const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    // An unset variable is stored as an empty string, which the last loop takes as the sign to
    // unset it.
    saved.emplace_back(n, v ? v : "");
  }
  // An empty value counts as not set, so the search passes LC_ALL and takes "es" from LC_MESSAGES.
  setenv("LC_ALL", "", 1);
  setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
  setenv("LANG", "it_IT", 1);
  EXPECT_EQ(backend::UserLanguage(), "es");
  EXPECT_STREQ(zel::GetSystemLanguage(), "es");
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(backend::UserLanguage(), "it");
  // Only the empty LC_ALL is left now, which leads to the default "en".
  unsetenv("LANG");
  EXPECT_STREQ(zel::GetSystemLanguage(), "en");
  for (const auto& [n, v] : saved) {
    if (v.empty()) {
      unsetenv(n.c_str());
    } else {
      setenv(n.c_str(), v.c_str(), 1);
    }
  }
}

TEST(PlatformTest, InstanceLockIsExclusiveUntilReleased) {
  // The process id keeps test runs at the same time from blocking each other.
  const std::string name = "MolvaneMutex-locktest-" + std::to_string(getpid());
  backend::InstanceLock first, second;
  ASSERT_EQ(first.Acquire(name), backend::InstanceLock::Result::Acquired);
  // The lock excludes a second holder even within one process. The refused object stays usable and
  // acquires the lock once the first has released it.
  EXPECT_EQ(second.Acquire(name), backend::InstanceLock::Result::AlreadyHeld);
  EXPECT_FALSE(second.IsHeld());
  first.Release();
  EXPECT_EQ(second.Acquire(name), backend::InstanceLock::Result::Acquired);
  // The lock lives in the runtime folder (else the temporary one); a name
  // never leaves it.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) {
    EXPECT_EQ(backend::InstanceLock::LockPath(name), std::string(runtime) + "/" + name + ".lock");
  }
  backend::InstanceLock bad;
  EXPECT_EQ(bad.Acquire("../escape"), backend::InstanceLock::Result::Failed);
  EXPECT_EQ(bad.Acquire("a/b"), backend::InstanceLock::Result::Failed);
}

TEST(PlatformTest, WithoutARuntimeFolderTheLockInTheSharedTemporaryFolderIsTheUsers) {
  testfiles::TempFolder tmp;
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  ScopedEnv tmpdir("TMPDIR", tmp.Os().c_str());
  const std::string name = "MolvaneMutex";
  // In the temporary folder the user id becomes part of the file name, so users who share that
  // folder get separate locks.
  const std::string mine = tmp.Os() + "/" + name + "-" + std::to_string(getuid()) + ".lock";
  EXPECT_EQ(backend::InstanceLock::LockPath(name), mine);
  // Another user's lock under the bare name, held, blocks nobody else.
  backend::InstanceLock other;
  {
    // With the runtime folder set to the same place, the lock file has no user id in its name. The
    // variable is unset again at the end of this block, while the lock stays held by the object
    // outside it.
    ScopedEnv theirs("XDG_RUNTIME_DIR", tmp.Os().c_str());
    ASSERT_EQ(other.Acquire(name), backend::InstanceLock::Result::Acquired);
  }
  backend::InstanceLock lock;
  EXPECT_EQ(lock.Acquire(name), backend::InstanceLock::Result::Acquired);
  EXPECT_EQ(lock.LastError(), 0);
  struct stat st {};
  // lstat looks at the entry itself, so a link in place of the lock file would not pass for its
  // target.
  ASSERT_EQ(lstat(mine.c_str(), &st), 0);
  // Only the owner may read or write the file, which matters in a folder that others can use too.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(PlatformTest, ALockThatCannotBeMadeIsSaidOnStderrAndEndsTheStart) {
  testfiles::TempFolder tmp;
  ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
  const std::string name = "MolvaneMutex-failing";
  const std::string file = name + "-" + std::to_string(getuid()) + ".lock";
  // A file where the temporary folder should be, a missing folder, and a
  // link planted under the lock's name.
  std::ofstream(tmp.Os("plain")) << "x";
  std::filesystem::create_directories(tmp.Os("planted"));
  // The target need not exist. ELOOP is expected for this case, so the link itself is refused and
  // never followed.
  ASSERT_EQ(symlink("/nowhere", tmp.Os("planted/" + file).c_str()), 0);
  const std::pair<std::string, int> cases[] = {
      {tmp.Os("plain"), ENOTDIR},
      {tmp.Os("missing"), ENOENT},
      {tmp.Os("planted"), ELOOP},
  };
  for (const auto& [folder, error] : cases) {
    SCOPED_TRACE(folder);
    // Set anew for each case and undone at the end of the round, so both the direct call and
    // WinMain below see the same bad folder.
    ScopedEnv tmpdir("TMPDIR", folder.c_str());
    backend::InstanceLock lock;
    EXPECT_EQ(lock.Acquire(name), backend::InstanceLock::Result::Failed);
    EXPECT_EQ(lock.LastError(), error);

    zel::ShellOptions options;
    options.lockName = name;
    ::testing::internal::CaptureStderr();
    // The start must end with its own exit code, and the message must name the lock, its full path
    // and the system's reason.
    EXPECT_EQ(zel::WinMain(options), zel::ExitNoLock);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("single-instance lock"), std::string::npos) << said;
    EXPECT_NE(said.find(folder + "/" + file), std::string::npos) << said;
    EXPECT_NE(said.find(std::strerror(error)), std::string::npos) << said;
  }
}

// One sizing example. The expected layout lists the window's position, its outer size and its
// client size. A frame of 3 and a caption of 26 turn a 1024 x 768 client into a 1030 x 800 window,
// as the frame counts on both sides and the caption once.
struct SizingCase {
  int32_t availableWidth, availableHeight, frameWidth, frameHeight, caption;
  zel::WindowLayout expected;
};

// In 1024 x 768 with frame 3 and caption 26, the client height is 768 - 6 - 26 = 736 and the width
// 736 * 4 / 3 = 981, truncated. The window is then 987 wide and starts at (1024 - 987) / 2 = 18.
TEST(PlatformTest, WindowedSizingFitsA43ClientWithItsDecorationIntoTheUsableArea) {
  const SizingCase cases[] = {
      // Fits: 1024 x 768 client, centred.
      {1920, 1080, 0, 0, 0, {448, 156, 1024, 768, 1024, 768}},
      {1920, 1050, 3, 3, 26, {445, 125, 1030, 800, 1024, 768}},
      // Too tall: the height decides, the width follows at 4:3 (truncated).
      {1024, 768, 3, 3, 26, {18, 0, 987, 768, 981, 736}},
      {1366, 738, 0, 0, 0, {191, 0, 984, 738, 984, 738}},
      // Too wide by more than too tall: the width decides.
      {800, 1000, 3, 3, 26, {0, 186, 800, 627, 794, 595}},
      // Both too small, the width overflowing more (636 / 1.3333334 is 477 as a float).
      {640, 600, 2, 2, 20, {0, 49, 640, 501, 636, 477}},
      // The width overflows more, but at 4:3 the height with the caption
      // would not fit: the height decides (the bottom stays on the screen).
      {800, 600, 3, 3, 26, {18, 0, 763, 600, 757, 568}},
      {800, 600, 1, 1, 30, {20, 0, 759, 600, 757, 568}},
  };
  for (const SizingCase& c : cases) {
    zel::WindowLayout l = zel::FitWindowed(c.availableWidth, c.availableHeight, c.frameWidth,
                                           c.frameHeight, c.caption);
    SCOPED_TRACE(std::to_string(c.availableWidth) + "x" + std::to_string(c.availableHeight));
    EXPECT_EQ(l.x, c.expected.x);
    EXPECT_EQ(l.y, c.expected.y);
    EXPECT_EQ(l.windowWidth, c.expected.windowWidth);
    EXPECT_EQ(l.windowHeight, c.expected.windowHeight);
    EXPECT_EQ(l.clientWidth, c.expected.clientWidth);
    EXPECT_EQ(l.clientHeight, c.expected.clientHeight);
  }
}

// --- Event translation -------------------------------------------------------------

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test pushes events without
    // video.
    ASSERT_TRUE(backend::InitVideo());
    // The queue is shared by the whole process, so messages left from start-up or an earlier test
    // must go first.
    backend::FlushMessages();
  }

  // Takes messages until none is left, so each call returns just what was pushed since the last
  // one.
  std::vector<backend::Message> Drain() {
    std::vector<backend::Message> out;
    backend::Message m;
    while (backend::PeekMessage(&m)) out.push_back(m);
    return out;
  }
  // Writes each message as "kind:a,b,c ", which lets a single comparison cover the whole sequence
  // and shows it readably when it fails.
  static std::string Text(const std::vector<backend::Message>& ms) {
    std::string s;
    for (const auto& m : ms) {
      s += std::to_string(static_cast<int>(m.kind)) + ":" + std::to_string(m.a) + "," +
           std::to_string(m.b) + "," + std::to_string(m.c) + " ";
    }
    return s;
  }
  // Fields not given are 0 and Text prints them all, so a translation that fills an extra field
  // fails the comparison.
  static backend::Message M(backend::MessageKind kind, int32_t a = 0, int32_t b = 0,
                            int32_t c = 0) {
    backend::Message m;
    m.kind = kind;
    m.a = a;
    m.b = b;
    m.c = c;
    return m;
  }
};

TEST_F(EventTest, KeysBecomeVirtualKeysWithTheirCharacters) {
  using K = backend::MessageKind;
  // Return, Backspace, Tab and Escape bring a Char with the same code along. Letters and Space
  // give the key down alone here, since their characters come with text events. Left and right
  // modifiers share one code.
  const std::pair<const char*, std::vector<backend::Message>> cases[] = {
      {"A", {M(K::KeyDown, 'A')}},
      {"7", {M(K::KeyDown, '7')}},
      {"Return", {M(K::KeyDown, 13), M(K::Char, 13)}},
      {"Backspace", {M(K::KeyDown, 8), M(K::Char, 8)}},
      {"Tab", {M(K::KeyDown, 9), M(K::Char, 9)}},
      {"Escape", {M(K::KeyDown, 27), M(K::Char, 27)}},
      {"Space", {M(K::KeyDown, 32)}},
      {"PageUp", {M(K::KeyDown, 33)}},
      {"Down", {M(K::KeyDown, 40)}},
      {"Insert", {M(K::KeyDown, 45)}},
      {"Delete", {M(K::KeyDown, 46)}},
      {"F2", {M(K::KeyDown, 113)}},
      {"=", {M(K::KeyDown, 187)}},
      {",", {M(K::KeyDown, 188)}},
      {"-", {M(K::KeyDown, 189)}},
      {".", {M(K::KeyDown, 190)}},
      {"Left Shift", {M(K::KeyDown, 16)}},
      {"Right Ctrl", {M(K::KeyDown, 17)}},
      // F1 is the About command, not a key of the game.
      {"F1", {M(K::About)}},
  };
  for (const auto& [name, expected] : cases) {
    backend::PushKeyEvent(name, true);
    EXPECT_EQ(Text(Drain()), Text(expected)) << name;
  }
  // Repeats come as further key downs; releases give nothing.
  backend::PushKeyEvent("Left", true, true);
  // Two events were pushed but one message is expected: the repeat counts as a key down and the
  // release vanishes.
  backend::PushKeyEvent("Left", false);
  EXPECT_EQ(Text(Drain()), Text({M(K::KeyDown, 37)}));
}

TEST_F(EventTest, TextInputBecomesUtf16Units) {
  backend::PushTextEvent("a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  std::vector<backend::Message> ms = Drain();
  std::vector<int32_t> units;
  for (const auto& m : ms) {
    EXPECT_EQ(m.kind, backend::MessageKind::Char);
    units.push_back(m.a);
  }
  // The ten bytes hold four characters of 1, 2, 3 and 4 bytes. The last one lies above 0xFFFF and
  // so becomes the surrogate pair 0xD83D, 0xDE00, two messages for one character.
  EXPECT_EQ(units, (std::vector<int32_t>{'a', 0xE9, 0x20AC, 0xD83D, 0xDE00}));

  // Damaged bytes were typed by no key: they give no character at all.
  backend::PushTextEvent("a\xFF\xC0\xAF\xED\xA0\x80" "b\xE2\x82");
  units.clear();
  for (const auto& m : Drain()) units.push_back(m.a);
  // The dropped bytes are 0xFF, which is never valid in UTF-8, an overlong form, an encoded
  // surrogate and a sequence cut off at the end. The good characters around them survive.
  EXPECT_EQ(units, (std::vector<int32_t>{'a', 'b'}));
}

TEST_F(EventTest, MouseAndWindowEvents) {
  using K = backend::MessageKind;
  // Positions are reduced to signed 16 bits: 70000 - 65536 = 4464, while -5 fits and stays as it
  // is.
  backend::PushMouseMotionEvent(-5, 70000);
  backend::PushMouseButtonEvent(10, 20, 0, true);
  backend::PushMouseButtonEvent(11, 21, 2, false);
  backend::PushMouseButtonEvent(12, 22, 1, true);
  backend::PushWindowEvent(K::Deactivate);
  backend::PushWindowEvent(K::Activate);
  backend::PushWindowEvent(K::Close);
  backend::PushQuitEvent();
  // 70000 as a signed 16-bit value.
  EXPECT_EQ(Text(Drain()),
            Text({M(K::MouseMove, -5, 4464), M(K::MouseDown, 10, 20, 0), M(K::MouseUp, 11, 21, 2),
                  M(K::MouseDown, 12, 22, 1), M(K::Deactivate), M(K::Activate), M(K::Close),
                  M(K::Quit)}));
  // The pointer position follows the events, not the window system.
  int32_t x = 0, y = 0;
  backend::GetCursorClientPos(&x, &y);
  // No motion event went to this point. It comes from the last button event, so those move the
  // remembered pointer too.
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 22);
}

TEST_F(EventTest, LeftCtrlStateFollowsItsEvents) {
  backend::PushKeyEvent("Left Ctrl", true);
  // Takes the event off the queue first, so the state read next is the one after its translation.
  Drain();
  EXPECT_TRUE(backend::IsLeftCtrlDown());
  EXPECT_TRUE(zel::IsLeftCtrlDown());
  backend::PushKeyEvent("Left Ctrl", false);
  Drain();
  EXPECT_FALSE(backend::IsLeftCtrlDown());
}

TEST_F(EventTest, PostedMessagesComeFirstAndFlushDropsAll) {
  backend::PushKeyEvent("B", true);
  backend::PostQuit();
  std::vector<backend::Message> ms = Drain();
  ASSERT_EQ(ms.size(), 2u);
  // The key was pushed earlier, yet the posted quit is delivered ahead of it.
  EXPECT_EQ(ms[0].kind, backend::MessageKind::Quit);
  backend::PushKeyEvent("B", true);
  backend::PostQuit();
  backend::FlushMessages();
  // The flush empties both sources, the posted messages and the pending window-system events.
  EXPECT_TRUE(Drain().empty());
}

}  // namespace
