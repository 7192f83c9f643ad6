#include "engine/math/string.h"

#include <cstring>

namespace zel {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Appends the UTF-8 form of one code point (at most U+10FFFF).
template <typename Out>
void EncodeCodePoint(char32_t cp, Out&& put) {
  if (cp < 0x80) {
    put(static_cast<char>(cp));
  } else if (cp < 0x800) {
    put(static_cast<char>(0xC0 | (cp >> 6)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    put(static_cast<char>(0xE0 | (cp >> 12)));
    put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    put(static_cast<char>(0xF0 | (cp >> 18)));
    put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Walks the UTF-16 text code point by code point; a surrogate without its
// partner becomes U+FFFD.
template <typename Out>
void EncodeText(const std::u16string& text, Out&& put) {
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
        char32_t low = text[i + 1];
        EncodeCodePoint(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), put);
        ++i;
        continue;
      }
      unit = kReplacement;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      unit = kReplacement;
    }
    EncodeCodePoint(unit, put);
  }
}

size_t Utf8Size(const std::u16string& text) {
  size_t size = 0;
  EncodeText(text, [&size](char) { ++size; });
  return size;
}

// Decodes UTF-8 into out. A malformed sequence (bad lead byte, missing or
// unexpected continuation byte, overlong form, encoded surrogate, a value
// above U+10FFFF) becomes one U+FFFD for its longest valid-looking prefix,
// and decoding goes on with the next byte, so one bad byte never costs the
// rest of the text.
void DecodeUtf8(const unsigned char* s, size_t n, std::u16string& out) {
  out.clear();
  out.reserve(n);
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      out += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;  // overlong
      if (b == 0xED) hi = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;  // overlong
      if (b == 0xF4) hi = 0x8F;  // above U+10FFFF
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      const unsigned char c = s[j];
      const unsigned char min = k == 0 ? lo : 0x80;
      const unsigned char max = k == 0 ? hi : 0xBF;
      if (c < min || c > max) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out += kReplacement;
      i = j;  // the bytes consumed so far form the malformed prefix
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i = j;
  }
}

}  // namespace

cString::cString(const char16_t* text) {
  if (text != nullptr) text_ = text;
}

cString& cString::operator=(const cString& other) {
  if (this != &other) text_ = other.text_;
  return *this;
}

cString& cString::operator=(cString&& other) noexcept {
  if (this != &other) text_ = std::move(other.text_);
  return *this;
}

cString& cString::operator=(const char16_t* text) {
  if (text == nullptr) {
    text_.clear();
  } else {
    text_ = text;
  }
  return *this;
}

cString cString::Utf8(const char* bytes) {
  cString s;
  if (bytes != nullptr) s.FromUtf8(bytes, std::strlen(bytes));
  return s;
}

cString cString::Utf8(std::string_view bytes) {
  cString s;
  s.FromUtf8(bytes.data(), bytes.size());
  return s;
}

void cString::FromUtf8(const char* bytes, size_t n) {
  if (bytes == nullptr || n == 0) {
    text_.clear();
    return;
  }
  DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes), n, text_);
}

const char* cString::ToUtf8() {
  utf8_.clear();
  utf8_.reserve(Utf8Size(text_) + 1);
  EncodeText(text_, [this](char c) { utf8_.push_back(c); });
  utf8_.push_back('\0');
  return utf8_.data();
}

size_t cString::ToUtf8Buffer(char* buffer, size_t size) const {
  const size_t needed = Utf8Size(text_);
  if (buffer == nullptr || needed == 0 || needed > size) return 0;
  size_t at = 0;
  EncodeText(text_, [buffer, &at](char c) { buffer[at++] = c; });
  return at;
}

std::string cString::Utf8String() const {
  std::string out;
  out.reserve(Utf8Size(text_));
  EncodeText(text_, [&out](char c) { out.push_back(c); });
  return out;
}

cString cString::Left(const cString& s, size_t n) {
  return cString(std::u16string_view(s.text_).substr(0, n));
}

cString operator+(const cString& a, const cString& b) {
  return cString(a.Text() + b.Text());
}

cString operator+(const cString& a, const char16_t* b) {
  cString out(a);
  if (b != nullptr) out += b;
  return out;
}

}  // namespace zel
