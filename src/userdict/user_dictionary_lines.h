#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The user dictionary file as lines of text, and where a new word goes
/// among them.
namespace quandry {

/// The lines of the file: split after each line feed, with one carriage
/// return at the end of a line taken off; a last line without an end counts.
/// Every other byte of a line is kept.
std::vector<std::string> splitUserLines(std::string_view bytes);

/// The word a search reads from the start of the line: up to its first
/// carriage return or zero byte, at most 19 characters, lower-cased.
std::string lineWord(std::string_view line);

/// True when `word` goes before a line whose word is `existing`: the line's
/// word is longer, or as long and later in character-code order.
bool belongsBefore(std::string_view word, std::string_view existing);

/// The lines with `word` among them, every line kept as it was: after the
/// last line whose word comes before it, and before the first line with a
/// word (isBlankWord) after that one, or last. In a file in order this is
/// the word's place; in one edited out of order, no line moves.
std::vector<std::string> linesWithWord(const std::vector<std::string>& lines, std::string_view word);

}  // namespace quandry
