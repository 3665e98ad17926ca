#pragma once

#include <span>
#include <string>
#include <string_view>

/// The case of the letters A-Z, without the locale: the same on every
/// machine, for every byte above 127 too, and safe in a signal handler.
namespace quandry {

/// True for the letters A-Z.
constexpr bool isUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
/// True for the letters a-z.
constexpr bool isLowerAscii(char c) { return c >= 'a' && c <= 'z'; }
/// True for the letters a-z and A-Z.
constexpr bool isAsciiLetter(char c) { return isLowerAscii(c) || isUpperAscii(c); }

/// The letter in lower case (A-Z only); any other character as it is.
constexpr char lowerAscii(char c) { return isUpperAscii(c) ? static_cast<char>(c - 'A' + 'a') : c; }

/// The letter in upper case (a-z only); any other character as it is.
constexpr char upperAscii(char c) { return isLowerAscii(c) ? static_cast<char>(c - 'a' + 'A') : c; }

/// Lower-cases the letters A-Z of `text` in place.
constexpr void lowerAsciiInPlace(std::span<char> text) {
  for (char& c : text) c = lowerAscii(c);
}

/// Lower-cases the letters A-Z of a terminated text in place.
constexpr void lowerAsciiText(char* text) {
  for (; *text != '\0'; ++text) *text = lowerAscii(*text);
}

/// A copy of `text` with the letters A-Z in lower case.
inline std::string loweredAscii(std::string_view text) {
  std::string lowered(text);
  lowerAsciiInPlace(lowered);
  return lowered;
}

}  // namespace quandry
