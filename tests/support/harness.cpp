/*
 * Drives zel::WinMain through its hooks and keeps what a test wants to look at. Before each pass
 * the clock moves, the frame's scripted messages become ready, the test's own hook runs and the
 * stop condition is asked; before each swap the back buffer may be copied. RunUntil sets up the
 * settings file, XDG_DATA_HOME and the event source for this and undoes the last two afterwards.
 * Kept frames stay until the next run clears them, and the log is read from disk on each call.
 */
#include "tests/support/harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/middle.h"
#include "engine/core/game.h"
#include "engine/math/string.h"
#include "engine/platform/shell.h"
#include "engine/render/render.h"
#include "tools/common/png_writer.h"

namespace testing_shell {

// The scripted event source: the messages of a frame become ready at the
// start of that frame.
class Harness::Events : public backend::EventSource {
 public:
  void Add(int64_t frame, const backend::Message& m) { script_[frame].push_back(m); }
  // Queues the frame's messages behind those still unread and forgets them, so a second run does
  // not replay them. A message added for a frame whose Begin has passed, such as one posted for
  // the current frame by the every-frame hook, waits until a later run reaches that number.
  void Begin(int64_t frame) {
    auto it = script_.find(frame);
    if (it == script_.end()) return;
    for (const auto& m : it->second) ready_.push_back(m);
    script_.erase(it);
  }
  bool Poll(backend::Message* message) override {
    if (ready_.empty()) return false;
    *message = ready_.front();
    ready_.pop_front();
    return true;
  }
  // The pass ends the loop before anything else it had.
  void QuitNow() {
    ready_.clear();
    backend::Message quit;
    quit.kind = backend::MessageKind::Quit;
    ready_.push_back(quit);
  }
  // Returns at once: messages become ready only through Begin and QuitNow, which the frame hook
  // calls, so blocking here would wait for nothing.
  void Wait(uint32_t) override {}
  void Flush() override { ready_.clear(); }

 private:
  std::map<int64_t, std::vector<backend::Message>> script_;
  std::deque<backend::Message> ready_;
};

namespace {

backend::Message Make(backend::MessageKind kind, int32_t a = 0, int32_t b = 0, int32_t c = 0) {
  backend::Message m;
  m.kind = kind;
  m.a = a;
  m.b = b;
  m.c = c;
  return m;
}

}  // namespace

int32_t Frame::CountWhere(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1,
                          const std::function<bool(uint32_t argb)>& pick) const {
  int32_t n = 0;
  for (uint32_t y = y0; y < y1 && y < height; ++y) {
    // Cutting the box at the frame's edges keeps Pixel, which has no bounds check, inside the
    // buffer.
    for (uint32_t x = x0; x < x1 && x < width; ++x) n += pick(Pixel(x, y)) ? 1 : 0;
  }
  return n;
}

int32_t Frame::CountUnlike(uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, uint32_t argb) const {
  int32_t n = 0;
  for (uint32_t y = y0; y <= y1 && y < height; ++y) {
    for (uint32_t x = x0; x <= x1 && x < width; ++x) {
      const uint32_t c = Pixel(x, y);
      int d = 0;
      // Bits 0 to 23 only, so alpha is ignored. Against black, 0x141414 sums to 20 + 20 + 20 = 60
      // and does not count, while 0x151414 sums to 61 and does.
      for (int s = 0; s < 24; s += 8) {
        d += std::abs(static_cast<int>((c >> s) & 255) - static_cast<int>((argb >> s) & 255));
      }
      n += d > 60 ? 1 : 0;
    }
  }
  return n;
}

bool Frame::WritePng(const std::string& path) const {
  if (width == 0 || height == 0 || argb.size() < static_cast<size_t>(width) * height) return false;
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = Pixel(x, y);
      // Red, green, blue, alpha: the word 0x80FF4020 becomes the bytes FF 40 20 80.
      rgba.insert(rgba.end(), {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                               static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
    }
  }
  return tools::WritePng(path, static_cast<int>(width), static_cast<int>(height), 4, rgba);
}

bool WriteUtf16File(const std::string& path, const std::string& utf8) {
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be made shows up as a failed
  // open below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  zel::cString text = zel::cString::Utf8(utf8);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  // Low byte first whatever the host's byte order, so the mark FEFF lands in the file as FF FE.
  auto put = [&out](char16_t unit) {
    out.put(static_cast<char>(unit & 0xFF));
    out.put(static_cast<char>(unit >> 8));
  };
  put(0xFEFF);
  for (size_t i = 0; i < text.Length(); ++i) put(text[i]);
  return static_cast<bool>(out);
}

// A file that cannot be opened reads as empty text, and an odd last byte is dropped.
std::string ReadUtf16File(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string bytes = buffer.str();
  std::u16string units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Without the unsigned casts, a byte above 0x7F would be sign-extended where char is signed
    // and spoil the high half of the unit.
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  if (!units.empty() && units[0] == 0xFEFF) units.erase(0, 1);
  return zel::cString(units.c_str()).Utf8String();
}

Harness::Harness(const std::string& name)
    : name_(name),
      home_(std::string(MOLVANE_BUILD_DIR) + "/test-home/harness/" + name),
      events_(std::make_unique<Events>()),
      clock_(std::make_unique<FakeClock>()) {}

// The backend must not keep a pointer to events_, which is freed with the harness.
Harness::~Harness() { backend::SetEventSource(nullptr); }

void Harness::Post(int64_t frame, const backend::Message& message) { events_->Add(frame, message); }

void Harness::Key(int64_t frame, int32_t virtualKey) {
  Post(frame, Make(backend::MessageKind::KeyDown, virtualKey));
}

void Harness::Char(int64_t frame, char16_t unit) {
  Post(frame, Make(backend::MessageKind::Char, unit));
}

void Harness::MouseMove(int64_t frame, int32_t x, int32_t y) {
  Post(frame, Make(backend::MessageKind::MouseMove, x, y));
}

void Harness::MouseDown(int64_t frame, int32_t x, int32_t y, int32_t button) {
  Post(frame, Make(backend::MessageKind::MouseDown, x, y, button));
}

void Harness::MouseUp(int64_t frame, int32_t x, int32_t y, int32_t button) {
  Post(frame, Make(backend::MessageKind::MouseUp, x, y, button));
}

// RunUntil points XDG_DATA_HOME at home_, so this has to name the same folder that the engine uses
// below it; the settings are written here and the log is read from here.
std::string Harness::AppFolder() const { return home_ + "/brannock/Molvane"; }

std::string Harness::ReadLog() const { return ReadUtf16File(AppFolder() + "/_log.html"); }

std::vector<std::string> Harness::Complaints() const {
  // A line is <span class='sender'>S: </span><span class='C'>text</span>.
  const std::string log = ReadLog();
  const std::string senderOpen = "<span class='sender'>";
  std::vector<std::string> out;
  for (size_t at = log.find(senderOpen); at != std::string::npos; at = log.find(senderOpen, at + 1)) {
    const size_t senderEnd = log.find("</span>", at);
    if (senderEnd == std::string::npos) break;
    const std::string sender = log.substr(at + senderOpen.size(), senderEnd - at - senderOpen.size());
    const size_t cls = senderEnd + std::string("</span><span class='").size();
    // The closing quote is part of the match, so a class that merely begins with one of these
    // words is not taken.
    const bool complaint = log.compare(cls, 8, "warning'") == 0 || log.compare(cls, 6, "error'") == 0;
    if (!complaint) continue;
    const size_t textStart = log.find('>', cls) + 1;
    const size_t textEnd = log.find("</span>", textStart);
    // The sender already ends in ": ", so the text is joined on directly. Text without a closing
    // span runs to the end of the log.
    out.push_back(sender + log.substr(textStart, textEnd == std::string::npos ? std::string::npos : textEnd - textStart));
  }
  return out;
}

namespace {

// Where a frame dump of that name goes: <build>/frames/<name>.png.
std::string FramePath(const std::string& name) { return std::string(MOLVANE_BUILD_DIR) + "/frames/" + name + ".png"; }

}  // namespace

std::string Harness::PngPath(int64_t frame) const {
  return FramePath(name_ + "_" + std::to_string(frame));
}

const Frame* Harness::Captured(int64_t frame) const {
  auto it = frames_captured_.find(frame);
  return it == frames_captured_.end() ? nullptr : &it->second;
}

const Frame& Harness::Last() const {
  const Frame* f = Captured(LastFrame());
  // The reference points into the kept frames, which the next run clears, or to a frame of size 0.
  return f ? *f : empty_;
}

std::string Harness::WritePng(int64_t frame) const {
  return WritePngAs(frame, name_ + "_" + std::to_string(frame));
}

std::string Harness::WritePngAs(int64_t frame, const std::string& name) const {
  const Frame* f = Captured(frame);
  if (!f) return std::string();
  std::string path = FramePath(name);
  return f->WritePng(path) ? path : std::string();
}

int32_t Harness::Run(int64_t frames) { return RunUntil(nullptr, frames).code; }

RunResult Harness::RunUntil(std::function<bool(cGame&)> done, int64_t limit) {
  RunResult result;
  // The swap hook compares against this to recognise the last pass; it shrinks once the condition
  // holds. With limit 900 and the condition first true at frame 12 it becomes 13, so pass 12 is
  // kept, pass 13 only quits and LastFrame() is 12.
  frames_ = limit;
  frames_captured_.clear();
  WriteUtf16File(AppFolder() + "/conf/settings.lua", settings_);

  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer; from then on, old only tells whether
  // the variable was set.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", home_.c_str(), 1);
  backend::SetEventSource(events_.get());

  zel::ShellOptions options;
  // The process id gives test processes that run side by side different lock names.
  options.lockName = "MolvaneMutex-harness-" + std::to_string(getpid());
  options.maxFrames = limit;
  options.drawEveryFrame = drawEveryFrame_;
  drawn_.clear();
  options.aboutBox = [this] {
    if (about_) about_();
  };
  options.makeApplication = application_;
  options.paceSleep = paceSleep_;
  options.beforeFrame = [this, &done, &result](int64_t frame) {
    if (result.reached) {
      // The pass after the one at which the condition held only quits.
      events_->QuitNow();
      return;
    }
    if (frame == 0 && start_ && cGame::Get()) start_(*cGame::Get());
    // The clock moves before the input and the hooks, so they see this frame's time; the start
    // hook has run before the first move.
    clock_->Advance(frameSeconds_);
    events_->Begin(frame);
    if (every_ && cGame::Get()) every_(frame, *cGame::Get());
    // Asked after the every-frame hook, so a change made there counts in the same pass. An empty
    // done, as Run passes, leaves the limit or the game itself to end the run.
    if (done && !result.reached && cGame::Get() && done(*cGame::Get())) {
      result.reached = true;
      result.frame = frame;
      // This pass runs in full and is the last: the next one quits.
      frames_ = frame + 1;
    }
  };
  // The copy is taken before the swap, since a back buffer need not keep its contents afterwards.
  // If reading it fails, nothing is stored and Captured gives null.
  options.beforeSwap = [this](int64_t frame) {
    drawn_.push_back(frame);
    if (frame != frames_ - 1 && !capture_.count(frame)) return;
    Frame f;
    if (DX8ReadBackBuffer(&f.argb, &f.width, &f.height)) frames_captured_[frame] = std::move(f);
  };
  result.code = zel::WinMain(options);

  backend::SetEventSource(nullptr);
  if (old) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    // A variable that was not set before is removed again, because an empty value would not be the
    // same state.
    unsetenv("XDG_DATA_HOME");
  }
  return result;
}

}  // namespace testing_shell
