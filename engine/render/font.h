// Bitmap fonts: a texture and a glyph table with one slot per UTF-16 unit,
// filled by the font scripts (createFont, initFont, setFontTexture,
// setFontTransform, fillFont), and the global registry of fonts by name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/math/string.h"

namespace zel {

class cTexture;

// A glyph: its rectangle in the font texture (u, v, cu, cv, normalised,
// v from the bottom) and its metrics in pixels.
struct Glyph {
  float width = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
  float cu = 0.0f;
  float cv = 0.0f;
  float bearing = 0.0f;
  float advance = 0.0f;
};

class cFont {
 public:
  static constexpr int32_t kSlots = 65536;

  cFont();
  ~cFont();
  cFont(const cFont&) = delete;
  cFont& operator=(const cFont&) = delete;

  // Back to the empty font: no texture, line height and spacing 0,
  // transform values 1, every slot the empty glyph, texts empty, number 0,
  // normalisation size 0 x 0.
  void Reset();

  // Stores the name and takes the registered texture of that name; the UV
  // normalisation size is the texture's size when it exists, otherwise
  // width x height.
  void SetTexture(const cString& textureName, uint32_t width, uint32_t height);

  // Defines the glyph of text's first unit from its pixel rect in the
  // texture (x, y from the top-left, w, h). The first definition of a unit
  // wins; an empty text does nothing. With a normalisation size of 0 the
  // pixel values are stored as they are.
  void AddGlyph(const cString& text, float x, float y, float w, float h, float width,
                float bearing, float advance);

  // The glyph of a unit: its own, or the empty glyph (all fields 0).
  const Glyph& GetGlyph(char16_t unit) const { return *slots_[unit]; }
  // Whether the unit has a glyph of its own.
  bool HasGlyph(char16_t unit) const { return slots_[unit] != &empty_; }
  const Glyph& GetEmptyGlyph() const { return empty_; }

  const std::shared_ptr<cTexture>& GetTexture() const { return texture_; }
  const cString& GetTextureName() const { return textureName_; }

  float GetLineHeight() const { return lineHeight_; }
  void SetLineHeight(float height) { lineHeight_ = height; }
  float GetSpacing() const { return spacing_; }
  // Glyph spacing and the two transform values (stored only; drawing does
  // not use the transform values).
  void SetTransform(float spacing, float a, float b) {
    spacing_ = spacing;
    transformA_ = a;
    transformB_ = b;
  }
  float GetTransformA() const { return transformA_; }
  float GetTransformB() const { return transformB_; }

  // The descriptive texts and number a font script gives with its line
  // height; nothing reads them.
  void SetInfo(const cString& first, const cString& second, int32_t number) {
    infoFirst_ = first;
    infoSecond_ = second;
    infoNumber_ = number;
  }
  const cString& GetInfoFirst() const { return infoFirst_; }
  const cString& GetInfoSecond() const { return infoSecond_; }
  int32_t GetInfoNumber() const { return infoNumber_; }

  uint32_t GetNormWidth() const { return normWidth_; }
  uint32_t GetNormHeight() const { return normHeight_; }

 private:
  std::shared_ptr<cTexture> texture_;
  float lineHeight_ = 0.0f;
  float spacing_ = 0.0f;
  float transformA_ = 1.0f;
  float transformB_ = 1.0f;
  Glyph empty_;
  std::unique_ptr<const Glyph*[]> slots_;
  std::vector<std::unique_ptr<Glyph>> own_;
  cString textureName_;
  cString infoFirst_;
  cString infoSecond_;
  int32_t infoNumber_ = 0;
  uint32_t normWidth_ = 0;
  uint32_t normHeight_ = 0;
};

using FontMap = std::map<cString, std::shared_ptr<cFont>>;

// The registry's font of that name after cFont::Reset (every holder sees
// the glyphs defined again), or a new empty font entered under the name.
// For font scripts only: a user that only reads a font takes FindFont.
std::shared_ptr<cFont> GetFont(const cString& name);
// The registry's font of that name, or empty; never inserts or resets.
std::shared_ptr<cFont> FindFont(const cString& name);
// The registry itself (ordered by name).
FontMap& GetFontRegistry();
// Empties the registry (the engine core does so when it is destroyed).
void ClearFonts();

}  // namespace zel
