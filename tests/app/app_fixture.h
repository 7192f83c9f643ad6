// Shared pieces of the application-layer tests: a temporary {AppPath} and
// {StaticPath}, a Lua state with the engine's script functions, small image
// files, and an application with recording profiles.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/middle.h"
#include "engine/files/path.h"
#include "tests/support/files_temp_folder.h"
#include "tests/support/recording_log.h"

namespace apptest {

// A PNG of one colour (RGB).
void WritePng(const std::string& path, uint32_t width, uint32_t height, uint8_t r, uint8_t g,
              uint8_t b);
// A JPEG of one value per component (1 grey or 3 RGB components).
void WriteJpeg(const std::string& path, uint32_t width, uint32_t height, int components,
               uint8_t value);
// A UTF-16 text file (FEFF first), as the engine reads them.
void WriteText(const std::string& path, const std::string& utf8);

// What the recording profiles did, in order ("Load plr000", "Save bob" ...).
using CallLog = std::vector<std::string>;

class FakePlayer : public cPlayerBase {
 public:
  FakePlayer(CallLog* log, const zel::cString& folder, const zel::cString& name, bool loads)
      : log_(log), folder_(folder), name_(name), loads_(loads) {}
  ~FakePlayer() override { Note("Free"); }
  bool Load() override {
    Note("Load");
    return loads_;
  }
  bool Save() override {
    Note("Save");
    return true;
  }
  bool LoadProgress() override {
    Note("LoadProgress");
    return true;
  }
  bool SaveProgress() override {
    Note("SaveProgress");
    return true;
  }
  void Delete() override { Note("Delete"); }
  const zel::cString& GetName() const override { return name_; }
  zel::cString GetNameCopy() const override { return name_; }
  const zel::cString& Folder() const { return folder_; }

 private:
  void Note(const char* what) {
    if (log_) log_->push_back(std::string(what) + " " + name_.Utf8String());
  }
  CallLog* log_;
  zel::cString folder_;
  zel::cString name_;
  bool loads_;
};

// An application whose profiles record their calls. Display names come from
// `names` (folder -> name; the folder name otherwise); folders listed in
// `unreadable` fail to load.
class FakeApp : public cMiddle {
 public:
  // The log outlives the application (its profiles are freed by the base
  // class's destructor).
  explicit FakeApp(CallLog* log) : calls(log) {}
  cPlayerBase* CreatePlayer(const zel::cString& folder) override;
  void OnSplashEnd() override { ++splashEnds; }
  void OnEndLoading() override {
    ++endLoadings;
    if (runBase) cMiddle::OnEndLoading();
  }

  CallLog* calls;
  std::map<std::string, std::string> names;
  std::vector<std::string> unreadable;
  std::vector<std::string> created;  // folder names asked for
  int splashEnds = 0;
  int endLoadings = 0;
  bool runBase = true;
};

// Temporary {AppPath} and {StaticPath} (restored afterwards), a Lua state
// with the engine's script functions, and a recording log.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string App(const std::string& relative) const { return temp_.Os("app/" + relative); }
  std::string Static(const std::string& relative) const {
    return temp_.Os("static/" + relative);
  }
  zel::cString StaticEngine(const std::string& relative) const {
    return temp_.Engine("static/" + relative);
  }
  // The counter.dat bytes for a counter and a name.
  static std::vector<uint8_t> CounterBytes(uint32_t counter, const std::u16string& name);
  bool LogHas(const std::u16string& text) const;

  testfiles::TempFolder temp_;
  std::unique_ptr<testing_log::RecordingLog> log_;

 private:
  zel::cString savedApp_;
  zel::cString savedStatic_;
};

}  // namespace apptest
