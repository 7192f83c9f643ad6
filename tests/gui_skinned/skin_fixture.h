// Pieces of the skinned-control tests: a font of fixed metrics entered in
// the font registry (so that controls find it by name) and a GUI test with
// a batch to draw into.
#pragma once

#include <memory>

#include "../gui/gui_fixture.h"
#include "engine/render/batch.h"
#include "engine/render/font.h"

namespace skintest {

// Every printable ASCII unit but "~": width 10, advance 10, no bearing;
// the space advances 5. Spacing 0, line height 20. The glyph UV rect is
// (unit, 0, 1, 1), so drawn glyphs can be told apart by u.
inline std::shared_ptr<zel::cFont> FixedFont(const char16_t* name = u"skin_fixed") {
  std::shared_ptr<zel::cFont> font = zel::GetFont(name);
  font->SetLineHeight(20.0f);
  font->SetTransform(0.0f, 1.0f, 1.0f);
  for (char16_t c = 0x20; c < 0x7E; ++c) {
    const char16_t text[2] = {c, 0};
    font->AddGlyph(zel::cString(text), static_cast<float>(c), 0.0f, 1.0f, 1.0f, 10.0f, 0.0f,
                   c == u' ' ? 5.0f : 10.0f);
  }
  return font;
}

class SkinTest : public guitest::GuiTest {
 protected:
  SkinTest() {
    font = FixedFont();
    gui.SetBatch(&batch);
  }
  ~SkinTest() override { gui.SetBatch(nullptr); }

  // A shown, active window with a recording function that routes input to
  // its controls as the default one does.
  zel::cWindow* Shown(const char16_t* name) {
    Make(name, true, false, true);
    gui.ShowWindow(name);
    return W(name);
  }
  // GUI units (y upwards) to the pixels the input calls take.
  void Move(int x, int y) { gui.OnMouseMove(x, guitest::PixelY(y)); }
  bool Press(int x, int y) { return gui.OnMouseButton(0, 0, x, guitest::PixelY(y)); }
  bool Release(int x, int y) { return gui.OnMouseButton(0, 1, x, guitest::PixelY(y)); }
  // Delivers what the controls posted.
  void Step() { gui.Update(0.033333335f); }

  zel::cBatch batch;
  std::shared_ptr<zel::cFont> font;
};

}  // namespace skintest
