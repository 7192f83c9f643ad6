// The end-to-end harness: runs the game's real start-up, main loop and
// shutdown (zel::WinMain) under the window system's current driver (the
// offscreen one in tests), with a fake clock and scripted input, for a given
// number of frames or until a condition holds, and keeps the back buffer of
// chosen frames.
//
//   testing_shell::Harness h("my_test");
//   h.SetStart([](cGame& game) { new MyScreen(u"s"); game.SetFocus(u"s"); });
//   h.MouseDown(3, 100, 200, 0);            // at the start of frame 3
//   ASSERT_EQ(h.Run(10), 0);                // exit code
//   uint32_t argb = h.Last().Pixel(5, 5);   // last frame, top row first
//   h.WritePng(h.LastFrame());              // <build>/frames/my_test_9.png
//
//   // Until the loading has ended, however long the loading list grows:
//   RunResult r = h.RunUntil([](cGame& g) { return g.GetFocusName() == u"achieve"; }, 900);
//   ASSERT_EQ(r.code, 0);
//   ASSERT_TRUE(r.reached);                 // r.frame: the frame it first held
//
// Each harness keeps its per-user state ({AppPath}) in a folder of its own
// under <build>/test-home/harness/<name>, and writes the settings script
// there before the start (by default "runWindowed = true").
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "backend/window.h"
#include "tests/support/fake_clock.h"

class cGame;
class cMiddle;

namespace testing_shell {

// A back buffer: ARGB words, top row first.
struct Frame {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint32_t> argb;

  uint32_t Pixel(uint32_t x, uint32_t y) const { return argb[static_cast<size_t>(y) * width + x]; }
  // Writes an RGBA PNG; false on failure.
  bool WritePng(const std::string& path) const;
  // How many pixels of the box (x0..x1, y0..y1 in rows from the top) differ
  // clearly (a sum of channel differences above 60) from the ARGB colour.
  int32_t CountUnlike(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t argb) const;
  // How many pixels of the box (x0..x1 - 1, y0..y1 - 1, rows from the top)
  // the predicate picks.
  int32_t CountWhere(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                     const std::function<bool(uint32_t argb)>& pick) const;
};

// What RunUntil saw: the exit code, whether the condition held before the
// step limit, and the frame pass at whose start it first held (-1 if never).
struct RunResult {
  int32_t code = 0;
  bool reached = false;
  int64_t frame = -1;
};

class Harness {
 public:
  explicit Harness(const std::string& name);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // The settings script run at start (UTF-8 here; written as the engine's
  // UTF-16 text).
  void SetSettings(const std::string& lua) { settings_ = lua; }
  // Seconds the fake clock moves before each frame (default 1/30 s).
  void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }
  // Runs once the window, the device and the application exist, just
  // before the first frame.
  void SetStart(std::function<void(cGame&)> start) { start_ = std::move(start); }
  // The application object the start-up makes (none by default, so that
  // the test's own screens are all there is).
  void SetApplication(std::function<std::unique_ptr<cMiddle>()> make) {
    application_ = std::move(make);
  }
  // Runs at the start of every frame pass, after that frame's input was
  // queued and before it is handled.
  void SetEveryFrame(std::function<void(int64_t, cGame&)> every) { every_ = std::move(every); }

  // Replaces the modal About box (F1), which would block the run.
  void SetAboutBox(std::function<void()> about) { about_ = std::move(about); }
  // Replaces the main loop's pacing sleep (microseconds); by default the
  // thread sleeps.
  void SetPaceSleep(std::function<void(uint64_t)> sleep) { paceSleep_ = std::move(sleep); }

  // Scripted input, handled at the start of the given frame, in the order
  // given.
  void Post(int64_t frame, const backend::Message& message);
  void Key(int64_t frame, int32_t virtualKey);
  void Char(int64_t frame, char16_t unit);
  void MouseMove(int64_t frame, int32_t x, int32_t y);
  void MouseDown(int64_t frame, int32_t x, int32_t y, int32_t button);
  void MouseUp(int64_t frame, int32_t x, int32_t y, int32_t button);

  // Keeps that frame's back buffer (the last frame is always kept).
  void Capture(int64_t frame) { capture_.insert(frame); }
  // By default every pass draws, so that any pass's back buffer can be kept;
  // false runs the game's own rule (an idle screen draws after a step or a
  // message only).
  void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
  // The passes of the last run that drew and presented a frame.
  const std::vector<int64_t>& DrawnFrames() const { return drawn_; }

  // Start-up, the given number of frame passes, shutdown; the exit code.
  int32_t Run(int64_t frames);
  // Start-up, frame passes until done holds or limit passes have run (or the
  // game quits by itself), shutdown. done is asked at the start of every
  // pass, after the every-frame hook; the pass at which it first holds is
  // the last one, drawn in full (its frame is Last()).
  RunResult RunUntil(std::function<bool(cGame&)> done, int64_t limit);

  // A kept frame (null when it was not drawn or not kept).
  const Frame* Captured(int64_t frame) const;
  // The last frame of the run; empty when it was not drawn.
  const Frame& Last() const;
  int64_t LastFrame() const { return frames_ - 1; }
  // <build>/frames/<name>_<frame>.png
  std::string PngPath(int64_t frame) const;
  // Writes a kept frame to PngPath; the path, or "" on failure.
  std::string WritePng(int64_t frame) const;
  // Writes a kept frame as <build>/frames/<name>.png, the dump a reader
  // looks at; the path, or "" on failure.
  std::string WritePngAs(int64_t frame, const std::string& name) const;

  // {AppPath} of this harness (an OS path) and the HTML log's text (UTF-8,
  // markup kept).
  std::string AppFolder() const;
  std::string ReadLog() const;
  // The warnings and errors of the HTML log, one "sender: text" each (the
  // markup's escapes kept), in the order they were written.
  std::vector<std::string> Complaints() const;
  FakeClock& Clock() { return *clock_; }

 private:
  class Events;

  std::string name_;
  std::string home_;
  std::string settings_ = "runWindowed = true\n";
  double frameSeconds_ = 1.0 / 30.0;
  bool drawEveryFrame_ = true;
  std::vector<int64_t> drawn_;
  std::function<void(cGame&)> start_;
  std::function<void(int64_t, cGame&)> every_;
  std::function<void()> about_;
  std::function<void(uint64_t)> paceSleep_;
  std::function<std::unique_ptr<cMiddle>()> application_;
  std::unique_ptr<Events> events_;
  std::unique_ptr<FakeClock> clock_;
  std::set<int64_t> capture_;
  std::map<int64_t, Frame> frames_captured_;
  Frame empty_;
  int64_t frames_ = 0;
};

// Writes text as a UTF-16LE file beginning with FEFF (the engine's text
// files); creates the missing folders.
bool WriteUtf16File(const std::string& path, const std::string& utf8);
// Reads a UTF-16LE file (FEFF first) as UTF-8.
std::string ReadUtf16File(const std::string& path);

}  // namespace testing_shell
