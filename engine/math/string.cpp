/*
 * Moves text between the UTF-16 form a string stores and UTF-8, with the codec in utf.h doing the
 * decoding and encoding. Every encoder here goes through EncodeText twice: once in Utf8Size to
 * count bytes, then to write them, so storage is sized before the first byte lands. Decoding
 * replaces the stored text and leaves utf8_ as it was until ToUtf8 rebuilds it.
 */
#include "engine/math/string.h"

#include <cstring>

#include "engine/math/utf.h"

namespace zel {

namespace {

// Passes each UTF-8 byte of the text to put.
template <typename Out>
void EncodeText(const std::u16string& text, Out&& put) {
  utf::ForEachUtf16(text, [&put](char32_t cp) { utf::ToUtf8(cp, put); });
}

// Counts by running the encoder itself, so the size matches what is written: units 0x0041, 0x00E9,
// 0x20AC give 1 + 2 + 3 = 6 bytes.
size_t Utf8Size(const std::u16string& text) {
  size_t size = 0;
  EncodeText(text, [&size](char) { ++size; });
  return size;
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
  text_ = utf::Utf8ToUtf16(std::string_view(bytes, n));
}

const char* cString::ToUtf8() {
  utf8_.clear();
  // The extra byte holds the terminator, so no push_back below has to reallocate.
  utf8_.reserve(Utf8Size(text_) + 1);
  EncodeText(text_, [this](char c) { utf8_.push_back(c); });
  utf8_.push_back('\0');
  return utf8_.data();
}

size_t cString::ToUtf8Buffer(char* buffer, size_t size) const {
  const size_t needed = Utf8Size(text_);
  // Checked before any write, so a short buffer stays untouched; an empty text also gives 0.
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
  // n counts UTF-16 units; substr clamps it, so a larger n yields the whole text.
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
