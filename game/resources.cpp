#include "game/resources.h"


#include "engine/math/format.h"

namespace {

constexpr const char16_t* kRed = u"^FF0000FF";

// One coloured piece: the amount in the prefix's colour, then the glyph in
// white; each colour run is closed again with "^^".
void AppendColouredPiece(zel::cString& out, bool red, int32_t amount, char16_t glyph) {
  zel::cString piece;
  zel::Format(piece, u"%s%i^^^FFFFFFFF%c^^", red ? kRed : u"", amount, glyph);
  out += piece;
}

// |v| without overflow for the most negative value (shown as its magnitude
// wrapped, as the formatter would).
int32_t Magnitude(int32_t v) {
  return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v;
}

}  // namespace

void ResourceDeficit(ResourceVector& out, const ResourceVector& price, const ResourceVector& stock) {
  for (int32_t i = 0; i < kResourceCount; ++i) {
    const int64_t d = static_cast<int64_t>(stock[i]) - price[i];
    out[i] = d <= 0 ? static_cast<int32_t>(d < INT32_MIN ? INT32_MIN : d) : 0;
  }
}

bool IsZeroResources(const ResourceVector& vector) {
  for (int32_t v : vector) {
    if (v != 0) return false;
  }
  return true;
}

zel::cString FormatResources(const ResourceVector& vector, bool coloured) {
  zel::cString out;
  for (int32_t i = 0; i < kResourceCount; ++i) {
    const int32_t v = vector[i];
    if (v == 0) continue;
    if (coloured) {
      AppendColouredPiece(out, v < 0, Magnitude(v), kResourceGlyphs[i]);
    } else {
      zel::cString piece;
      zel::Format(piece, u"%i%c", Magnitude(v), kResourceGlyphs[i]);
      out += piece;
    }
  }
  return out;
}

zel::cString FormatPrice(const ResourceVector& price, const ResourceVector& stock) {
  zel::cString out;
  for (int32_t i = 0; i < kResourceCount; ++i) {
    const int32_t p = price[i];
    if (p == 0) continue;
    AppendColouredPiece(out, stock[i] < p, Magnitude(p), kResourceGlyphs[i]);
  }
  return out;
}
