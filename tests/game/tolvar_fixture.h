// The game application on a live engine core without window or device: a
// temporary {AppPath} (with one profile, "Ann" in "plr000") and {StaticPath}
// (with an empty level folder), a recording log, and the application made
// before and freed after each test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game.h"
#include "engine/files/path.h"
#include "game/stand_ins.h"
#include "game/tolvar.h"
#include "tests/support/game_layers.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "tests/support/files_temp_folder.h"
#include "tests/support/recording_log.h"

namespace gametest {

class TolvarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<cGame>();
    savedApp_ = zel::GetPathMacro(zel::PathMacro::AppPath);
    savedStatic_ = zel::GetPathMacro(zel::PathMacro::StaticPath);
    std::filesystem::create_directories(temp_.Os("app/profile/plr000"));
    // "Ann": version 1, the name, and the rest of the record left to read
    // as zeros.
    testfiles::WriteOsFile(temp_.Os("app/profile/plr000/player.dat"),
                           std::vector<uint8_t>{1, 0, 0, 0, 3, 0, 'A', 0, 'n', 0, 'n', 0, 1, 1});
    std::filesystem::create_directories(temp_.Os("static/level"));
    std::filesystem::create_directories(temp_.Os("static/conf"));
    zel::SetPathMacro(zel::PathMacro::AppPath, temp_.Engine("app"));
    zel::SetPathMacro(zel::PathMacro::StaticPath, temp_.Engine("static"));
    log_ = std::make_unique<testing_log::RecordingLog>();
    ConnectGameLayers();
    app_ = std::make_unique<cTolvar>();
  }
  void TearDown() override {
    app_.reset();
    log_.reset();
    zel::SetPathMacro(zel::PathMacro::AppPath, savedApp_);
    zel::SetPathMacro(zel::PathMacro::StaticPath, savedStatic_);
    game_.reset();
  }

  std::string Static(const std::string& relative) const { return temp_.Os("static/" + relative); }
  cGUI* Gui() const { return game_->GetGUI(); }

  // The names of the windows shown once every fade has run its course
  // (the GUI's fixed steps of 33 ms for a second), sorted.
  std::vector<std::string> Shown() {
    for (int i = 0; i < 30; ++i) Gui()->Update(cGame::kFixedStep);
    std::vector<std::string> names;
    for (const auto& w : Gui()->GetShownWindows()) names.push_back(w->GetName().Utf8String());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The texts of the warnings logged, in order.
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    for (const auto& e : log_->WithTag(zel::LogWarning)) {
      out.push_back(zel::cString(e.text).Utf8String());
    }
    return out;
  }
  int CountWarnings(const std::string& prefix) const {
    int n = 0;
    for (const std::string& w : Warnings()) n += w.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  std::unique_ptr<cGame> game_;
  testfiles::TempFolder temp_;
  std::unique_ptr<testing_log::RecordingLog> log_;
  std::unique_ptr<cTolvar> app_;

 private:
  zel::cString savedApp_;
  zel::cString savedStatic_;
};

}  // namespace gametest
