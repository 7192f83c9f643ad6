// The engine string: UTF-16 text with a UTF-8 copy made on demand.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

class cString {
 public:
  cString() = default;
  cString(const char16_t* text);  // NOLINT: engine strings convert from UTF-16 text
  cString(std::u16string text) : text_(std::move(text)) {}  // NOLINT
  cString(std::u16string_view text) : text_(text) {}        // NOLINT
  cString(const cString& other) : text_(other.text_) {}
  cString(cString&& other) noexcept : text_(std::move(other.text_)) {}
  ~cString() = default;

  // Copying takes the text only; the UTF-8 copy stays with its string.
  cString& operator=(const cString& other);
  cString& operator=(cString&& other) noexcept;
  cString& operator=(const char16_t* text);

  // From UTF-8 bytes (scripts, the OS). A null pointer or n == 0 gives an
  // empty text; each malformed sequence becomes one U+FFFD and the rest of
  // the text is kept. Characters beyond the BMP become surrogate pairs.
  static cString Utf8(const char* bytes);
  static cString Utf8(std::string_view bytes);
  void FromUtf8(const char* bytes, size_t n);

  // A NUL-terminated UTF-8 copy, valid until the next call or the string's end.
  // A surrogate without its partner is written as U+FFFD.
  const char* ToUtf8();
  // UTF-8 into the caller's buffer, without a terminator: bytes written, or 0
  // when it does not fit.
  size_t ToUtf8Buffer(char* buffer, size_t size) const;
  // The UTF-8 form as a value, for the OS boundary and for tests.
  std::string Utf8String() const;

  static cString Left(const cString& s, size_t n);

  const char16_t* c_str() const { return text_.c_str(); }
  size_t Length() const { return text_.size(); }
  bool Empty() const { return text_.empty(); }
  const std::u16string& Text() const { return text_; }
  std::u16string& Text() { return text_; }
  char16_t operator[](size_t i) const { return text_[i]; }

  cString& operator+=(const cString& other) { text_ += other.text_; return *this; }
  cString& operator+=(const char16_t* text) {
    if (text != nullptr) text_ += text;
    return *this;
  }
  cString& operator+=(char16_t unit) { text_ += unit; return *this; }

  friend bool operator==(const cString& a, const cString& b) { return a.text_ == b.text_; }
  friend bool operator==(const cString& a, const char16_t* b) { return a.text_ == b; }
  friend auto operator<=>(const cString& a, const cString& b) { return a.text_ <=> b.text_; }

 private:
  std::u16string text_;
  std::vector<char> utf8_;
};

cString operator+(const cString& a, const cString& b);
cString operator+(const cString& a, const char16_t* b);

}  // namespace zel

template <>
struct std::hash<zel::cString> {
  size_t operator()(const zel::cString& s) const noexcept {
    return std::hash<std::u16string>()(s.Text());
  }
};
