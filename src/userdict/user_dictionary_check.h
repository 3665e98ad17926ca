#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// A user dictionary checked as one: what a hand edit left in it that the
/// program would not have written, and whether every line is read as a word
/// a pattern can name.
namespace quandry {

/// One kind of finding: how many lines have it and the first of them.
struct UserLineFinding {
  std::size_t lines = 0;
  std::size_t firstLine = 0;  // 1-based
  std::string word;           // the first line's word, as a search reads it
  std::string other;          // what it is compared with, where there is something
};

/// What the check found.
struct UserDictionaryCheck {
  std::size_t words = 0;  // the different words the searches read
  // Read as they are, but not as the program writes them.
  UserLineFinding outOfOrder;    // a word that comes before the word of the line above it
  UserLineFinding capitals;      // read in lower case
  UserLineFinding repeated;      // found once (other: the line it repeats)
  UserLineFinding blank;         // no word
  UserLineFinding lineFeedOnly;  // a line ended by LF alone, not CR LF
  // Lines no pattern of letters finds as written.
  UserLineFinding tooLong;          // more than 19 characters: read as several words
  UserLineFinding otherCharacters;  // characters other than a-z: only wildcards match them

  bool asWritten() const {
    return outOfOrder.lines + capitals.lines + repeated.lines + blank.lines + lineFeedOnly.lines == 0;
  }
  bool readWhole() const { return tooLong.lines + otherCharacters.lines == 0; }
};

UserDictionaryCheck checkUserDictionary(std::string_view bytes);

}  // namespace quandry
