/*
 * Checks that case changes touch the letters alone: one sample goes through the copying, in-place
 * and terminated forms, and upper-casing meets every byte value.
 */
#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace quandry {
namespace {

TEST(AsciiCaseTest, LowersOnlyTheLettersAToZ) {
  // The bytes next to the letters, and the Latin-1 capitals a locale would lower.
  const std::string text("@AZ[`az{ 0?*\xc0\xc9\xde\xff", 16);
  const std::string expected("@az[`az{ 0?*\xc0\xc9\xde\xff", 16);
  EXPECT_EQ(loweredAscii(text), expected);
  std::string inPlace = text;
  lowerAsciiInPlace(inPlace);
  EXPECT_EQ(inPlace, expected);
  std::string terminated = text;
  lowerAsciiText(terminated.data());
  EXPECT_EQ(terminated, expected);
  // The length 5 keeps the embedded zero byte and what follows it; without it the string would end
  // at AB and show nothing about stopping.
  terminated = std::string("AB\0CD", 5);
  lowerAsciiText(terminated.data());
  EXPECT_EQ(terminated, std::string("ab\0CD", 5)) << "up to the terminator only";
}

TEST(AsciiCaseTest, UpperCaseAndLetterTestsKnowOnlyTheTwentySixLetters) {
  std::string letters;
  std::string upper;
  // Bytes come in ascending order, so A-Z are gathered before a-z.
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    if (isAsciiLetter(c)) letters.push_back(c);
    if (upperAscii(c) != c) upper.push_back(upperAscii(c));
  }
  EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(upper, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

}  // namespace
}  // namespace quandry
