// The game controls' tests: a GUI of 1024 x 768 drawing into a batch the
// test reads back, a window the controls live in, a font of fixed metrics,
// and fake game services that hand out every sprite the controls look up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/batch.h"
#include "engine/render/font.h"
#include "gui/ctrl.h"
#include "gui/gui.h"
#include "gui/window.h"
#include "gui/window_function.h"
#include "tests/support/fake_services.h"

namespace controlstest {

// One drawn segment: its texture and its vertices.
struct Drawn {
  std::shared_ptr<zel::cTexture> texture;
  std::vector<zel::Vertex2D> vertices;
  uint32_t Alpha() const { return vertices.empty() ? 0u : vertices[0].colour >> 24; }
  // The bounds of the vertices (x, y, w, h).
  rect Bounds() const;
};

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest();
  ~ControlsTest() override;

  // A control of the class T in the window, which owns it.
  template <class T>
  T& Make(const char16_t* name) {
    return *new T(window, name);
  }
  // Draws the control into an empty batch; the segments it made.
  std::vector<Drawn> Draw(zel::cCtrl& control);
  // One update of that many milliseconds, as the window function sends it.
  static void Update(zel::cCtrl& control, int32_t ms) { control.ProcessMessage(zel::WmUpdate, ms, 0); }
  // The texture the fake services give for that area.
  std::shared_ptr<zel::cTexture> Texture(const char16_t* texture, const char16_t* area) {
    return services.GetSpriteInfo(texture, area).texture;
  }

  testing_services::FakeServices services;
  cGUI gui;
  zel::cBatch batch;
  zel::cWindow* window = nullptr;
  // Every printable ASCII unit: width 10, advance 10; line height 20,
  // spacing 0.
  std::shared_ptr<zel::cFont> font;
};

}  // namespace controlstest
