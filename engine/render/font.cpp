/*
 * Builds fonts glyph by glyph and keeps them in a registry by name. A lookup goes through a table
 * of pointers that start at one shared empty glyph, so it always finds something to read. Asking
 * for a known name through GetFont wipes that font in place, while FindFont leaves it alone.
 */
#include "engine/render/font.h"

#include <algorithm>

#include "engine/core/handles.h"

namespace zel {

cFont::cFont() : slots_(new const Glyph*[kSlots]) {
  std::fill(slots_.get(), slots_.get() + kSlots, &empty_);
}

// A font handed to scripts is live as a handle only while it exists.
cFont::~cFont() { UnregisterHandle(HandleKind::Font, this); }

void cFont::Reset() {
  texture_.reset();
  lineHeight_ = 0.0f;
  spacing_ = 0.0f;
  transformA_ = 1.0f;
  transformB_ = 1.0f;
  std::fill(slots_.get(), slots_.get() + kSlots, &empty_);
  // The slots were pointed back at the empty glyph first, so none refers to a glyph freed here.
  own_.clear();
  textureName_ = cString();
  infoFirst_ = cString();
  infoSecond_ = cString();
  infoNumber_ = 0;
  normWidth_ = 0;
  normHeight_ = 0;
}

void cFont::AddGlyph(const cString& text, float x, float y, float w, float h, float width,
                     float bearing, float advance) {
  if (text.Empty()) return;
  const char16_t unit = text[0];
  if (HasGlyph(unit)) return;  // the first definition wins
  auto glyph = std::make_unique<Glyph>();
  glyph->width = width;
  glyph->bearing = bearing;
  glyph->advance = advance;
  if (normWidth_ != 0 && normHeight_ != 0) {
    const float W = static_cast<float>(normWidth_);
    const float H = static_cast<float>(normHeight_);
    glyph->u = x / W;
    glyph->cu = w / W;
    glyph->cv = h / H;
    // Pixel rows count from the top of the image, v from the bottom.
    glyph->v = 1.0f - y / H - glyph->cv;
  } else {
    glyph->u = x;
    glyph->v = y;
    glyph->cu = w;
    glyph->cv = h;
  }
  slots_[unit] = glyph.get();
  // The vector owns the glyph through a pointer, so the address in the slot stays valid when the
  // vector grows.
  own_.push_back(std::move(glyph));
}

namespace {

FontMap& Registry() {
  static FontMap* fonts = new FontMap();  // lives until process exit
  return *fonts;
}

}  // namespace

std::shared_ptr<cFont> GetFont(const cString& name) {
  FontMap& fonts = Registry();
  auto it = fonts.find(name);
  if (it != fonts.end() && it->second) {
    it->second->Reset();
    return it->second;
  }
  auto font = std::make_shared<cFont>();
  fonts[name] = font;
  return font;
}

std::shared_ptr<cFont> FindFont(const cString& name) {
  FontMap& fonts = Registry();
  auto it = fonts.find(name);
  return it != fonts.end() ? it->second : nullptr;
}

FontMap& GetFontRegistry() { return Registry(); }

void ClearFonts() { Registry().clear(); }

}  // namespace zel
