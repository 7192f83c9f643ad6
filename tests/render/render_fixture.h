// A renderer on the recording device: the device layer, the renderer and a
// device with hardware defaults, the recorded calls cleared.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "tests/support/recording_device.h"
#include "tests/support/recording_log.h"

// Stands up the device layer, the renderer and one device on the recording backend for each test,
// and takes them down again afterwards. The backend is installed before DX8Create, so that the
// device made later is the recorder's. Clearing the calls and the log comes last, so a test sees
// only what it caused itself. The texture registry is emptied while the device still exists.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx = testing_gfx::InstallRecordingGfx();
    DX8SetSleepHook([this](int32_t ms) { sleeps.push_back(ms); });
    ASSERT_TRUE(DX8Create());
    CreateRender();
    render = GetRender();
    ASSERT_NE(render, nullptr);
    render->SetBaseViewport(0, 0, 1024, 768);
    ASSERT_TRUE(DX8CreateDevice(nullptr, false));
    render->SetHardwareDefaults();
    device = gfx->device;
    ASSERT_NE(device, nullptr);
    device->ClearCalls();
    log.Clear();
  }

  void TearDown() override {
    zel::GetTextureRegistry().Clear();
    DX8ReleaseDevice();
    DestroyRender();
    DX8Destroy();
    testing_gfx::UninstallRecordingGfx();
    DX8SetSleepHook(nullptr);
    // These flags live outside the fixture, so one left set would change what Begin does in the
    // next test.
    SetDeviceCheckRequested(false);
    SetResetForced(false);
  }

  // The UTF-8 texts of the log lines, formatted.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> out;
    for (const auto& e : log.Entries()) out.push_back(zel::cString(e.text).Utf8String());
    return out;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& t : LogTexts()) {
      if (t == text) return true;
    }
    return false;
  }

  testing_log::RecordingLog log;
  testing_gfx::RecordingGfx* gfx = nullptr;
  testing_gfx::RecordingDevice* device = nullptr;
  cRender* render = nullptr;
  std::vector<int32_t> sleeps;
};
