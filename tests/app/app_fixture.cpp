/*
 * Builds the surroundings of an application test and the small files it reads. SetUp points the
 * path macros into a temporary folder, then starts the log and the script state; TearDown undoes
 * this and puts the saved macros back. The file writers throw when a file cannot be written, so a
 * test does not go on without its input.
 */
#include "tests/app/app_fixture.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "engine/app/loading.h"
#include "engine/math/string.h"
#include "engine/script/script.h"
#include "tests/support/harness.h"
#include "tools/common/jpeg_writer.h"
#include "tools/common/png_writer.h"

namespace apptest {

void WritePng(const std::string& path, uint32_t width, uint32_t height, uint8_t r, uint8_t g,
              uint8_t b) {
  std::vector<uint8_t> pixels;
  pixels.reserve(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) pixels.insert(pixels.end(), {r, g, b});
  if (!tools::WritePng(path, static_cast<int>(width), static_cast<int>(height), 3, pixels)) {
    throw std::runtime_error("cannot write " + path);
  }
}

void WriteJpeg(const std::string& path, uint32_t width, uint32_t height, int components,
               uint8_t value) {
  const std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * static_cast<uint32_t>(components), value);
  if (!tools::WriteJpeg(path, static_cast<int>(width), static_cast<int>(height), components, pixels,
                        100)) {
    throw std::runtime_error("cannot write " + path);
  }
}

void WriteText(const std::string& path, const std::string& utf8) {
  if (!testing_shell::WriteUtf16File(path, utf8)) throw std::runtime_error("cannot write " + path);
}

// An empty folder asks for a new profile, named after the counter: 7 gives "plr007" and the
// display name "Player". An entry in names, looked up by the final folder, overrides either
// default.
cPlayerBase* FakeApp::CreatePlayer(const zel::cString& folder) {
  zel::cString name = folder;
  zel::cString realFolder = folder;
  if (folder.Empty()) {
    char folderName[32];
    std::snprintf(folderName, sizeof folderName, "plr%03u", GetPlayerCounter());
    realFolder = zel::cString::Utf8(folderName);
    name = u"Player";
  }
  const std::string key = realFolder.Utf8String();
  created.push_back(key);
  auto it = names.find(key);
  if (it != names.end()) name = zel::cString::Utf8(it->second);
  bool loads = true;
  for (const auto& bad : unreadable) loads = loads && bad != key;
  return new FakePlayer(calls, realFolder, name, loads);
}

void AppTest::SetUp() {
  // Saved before anything is replaced, so TearDown has the old values even when a later step of
  // SetUp fails.
  savedApp_ = zel::GetPathMacro(zel::PathMacro::AppPath);
  savedStatic_ = zel::GetPathMacro(zel::PathMacro::StaticPath);
  std::filesystem::create_directories(App("profile"));
  std::filesystem::create_directories(Static("conf"));
  zel::SetPathMacro(zel::PathMacro::AppPath, temp_.Engine("app"));
  zel::SetPathMacro(zel::PathMacro::StaticPath, temp_.Engine("static"));
  // The log starts before the script state and ends after it, so messages from the script's
  // creation and destruction can be recorded too.
  log_ = std::make_unique<testing_log::RecordingLog>();
  ASSERT_TRUE(CreateScript());
  RegisterEngineScriptFunctions();
}

void AppTest::TearDown() {
  DestroyScript();
  log_.reset();
  zel::SetPathMacro(zel::PathMacro::AppPath, savedApp_);
  zel::SetPathMacro(zel::PathMacro::StaticPath, savedStatic_);
}

// Low byte first: a 4-byte counter, a 2-byte length in UTF-16 units, then the units without a
// terminator. Counter 258 with the name "Al" gives 02 01 00 00, 02 00, 41 00 6C 00.
std::vector<uint8_t> AppTest::CounterBytes(uint32_t counter, const std::u16string& name) {
  std::vector<uint8_t> b;
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(counter >> (8 * i)));
  b.push_back(static_cast<uint8_t>(name.size()));
  b.push_back(static_cast<uint8_t>(name.size() >> 8));
  for (char16_t u : name) {
    b.push_back(static_cast<uint8_t>(u));
    b.push_back(static_cast<uint8_t>(u >> 8));
  }
  return b;
}

bool AppTest::LogHas(const std::u16string& text) const {
  for (const auto& e : log_->Entries()) {
    if (e.text.find(text) != std::u16string::npos) return true;
  }
  return false;
}

}  // namespace apptest
