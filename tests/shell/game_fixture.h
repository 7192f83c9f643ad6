// A live engine core without window or device, with recording screens and
// window functions, for the frame, routing, focus and locale tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "gui/gui.h"
#include "gui/widget.h"
#include "gui/window.h"
#include "gui/window_function.h"
#include "tests/support/recording_log.h"

namespace testing_shell {

// Everything the recording screens and window functions hear, in order.
using Record = std::vector<std::string>;

// Writes each call into a shared record as "name.event" and does not pass it to cWidget. The
// record is not owned and must outlive the screen; sharing one record between screens shows the
// order of calls across them.
class RecordingScreen : public zel::cWidget {
 public:
  RecordingScreen(const char16_t* name, Record* record, int32_t takes = 0)
      : zel::cWidget(zel::cString(name)), record_(record), takes_(takes),
        tag_(zel::cString(name).Utf8String()) {}

  void FixedUpdate() override { record_->push_back(tag_ + ".fixed"); }
  void Update(float) override { record_->push_back(tag_ + ".update"); }
  void OnFocus() override { record_->push_back(tag_ + ".focus"); }
  void OnUnfocus() override { record_->push_back(tag_ + ".unfocus"); }
  int32_t OnInput(int32_t kind, int32_t value) override {
    // For a screen named "a", kind 2 and value 5 give "a.input 2 5".
    record_->push_back(tag_ + ".input " + std::to_string(kind) + " " + std::to_string(value));
    return takes_;
  }
  // Changes the answer OnInput gives from the next call on.
  void SetTakes(int32_t takes) { takes_ = takes; }

 private:
  Record* record_;
  int32_t takes_;
  std::string tag_;
};

// Drawing and the create, show, activate, hide and destroy messages go to the base class
// unrecorded; other codes are recorded and answered with the fixed result.
class RecordingFunction : public zel::cWindowFunction {
 public:
  RecordingFunction(Record* record, int32_t result) : record_(record), result_(result) {}
  int32_t OnMessage(zel::cWindow* window, int32_t code, int32_t p1, int32_t p2) override {
    if (code == zel::WmDraw || code == zel::WmCreated || code == zel::WmShown ||
        code == zel::WmActivated || code == zel::WmHidden || code == zel::WmDestroyed) {
      return zel::cWindowFunction::OnMessage(window, code, p1, p2);
    }
    record_->push_back("wnd " + std::to_string(code) + " " + std::to_string(p1));
    // Runs after the message is recorded and before the answer is returned, so a test can act in
    // the middle of the delivery; it may be left empty.
    if (onMessage) onMessage(code);
    return result_;
  }
  std::function<void(int32_t code)> onMessage;

 private:
  Record* record_;
  int32_t result_;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is made after the game and released before it, so lines from building or ending the
    // game are not in it.
    game_ = std::make_unique<cGame>();
    log_ = std::make_unique<testing_log::RecordingLog>();
  }
  void TearDown() override {
    log_.reset();
    game_.reset();
  }

  // A shown window of that name with a recording function.
  zel::cWindow* ShowWindow(const char16_t* name, int32_t result, bool active = true,
                           bool modal = false) {
    auto function = std::make_unique<RecordingFunction>(&record_, result);
    // The pointer is taken before the move hands ownership to the window; functions_ owns nothing,
    // and its entries are valid only as long as their function objects exist.
    functions_.push_back(function.get());
    zel::cWindow* window = game_->GetGUI()->CreateWindow(zel::cString(name), std::move(function));
    window->SetActive(active);
    window->SetModal(modal);
    game_->GetGUI()->ShowWindow(zel::cString(name));
    return window;
  }

  // Compares the whole text under that tag; a part of a line does not count.
  bool Logged(const char16_t* tag, const std::u16string& text) const {
    for (const auto& e : log_->WithTag(tag)) {
      if (e.text == text) return true;
    }
    return false;
  }

  Record record_;
  std::vector<RecordingFunction*> functions_;
  std::unique_ptr<cGame> game_;
  std::unique_ptr<testing_log::RecordingLog> log_;
};

}  // namespace testing_shell
