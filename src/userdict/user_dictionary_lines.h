#pragma once

#include <cstddef>
#include <functional>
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

/// Hands each line of the file, as splitUserLines splits it, to `take` in
/// order, without a copy.
template <typename Take>
void forEachUserLine(std::string_view bytes, const Take& take) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    take(line);
  }
}

/// The word a search reads from the start of the line: up to its first
/// carriage return or zero byte, at most 19 characters, lower-cased.
std::string lineWord(std::string_view line);

/// True when `word` goes before a line whose word is `existing`: the line's
/// word is longer, or as long and later in character-code order.
bool belongsBefore(std::string_view word, std::string_view existing);

/// Where a new word goes among the lines of a file (as splitUserLines
/// splits them) handed over in pieces of any size, holding no more than
/// the start of one line: after the last line whose word comes before it,
/// and before the first line with a word (isBlankWord) after that one, or
/// last. In a file in order this is the word's place; in one edited out of
/// order, no line moves.
class WordPlaceFinder {
 public:
  explicit WordPlaceFinder(std::string_view word) : word_(word) {}
  void take(std::string_view bytes);
  /// After the last piece: the number of the line (from 0) the word goes
  /// before; the count of lines when it goes last.
  std::size_t place();
  /// After the last piece: true when a line's word (lineWord) is the word.
  bool found();

 private:
  void endLine();
  void finish();

  std::string word_;
  std::string start_;  // the first characters of the line being read
  bool inLine_ = false;
  bool finished_ = false;
  bool found_ = false;
  std::size_t line_ = 0;
  std::size_t afterEarlier_ = 0;  // the line after the last one whose word comes before
  std::size_t firstLater_ = 0;    // the first line with a word from there on, if seen
  bool laterSeen_ = false;
};

/// Writes the lines of a file handed over in pieces, each with the line end
/// CR LF, and the word on a line of its own before line `place` (or last).
/// Each line goes to `write` whole, unless it is longer than the room of a
/// piece; a false from `write` stops the writing.
class LinesWithWordWriter {
 public:
  using Write = std::function<bool(std::string_view)>;
  LinesWithWordWriter(std::string_view word, std::size_t place, Write write);
  /// False once a write has failed.
  bool take(std::string_view bytes);
  /// After the last piece: the last line and, if not yet written, the word.
  bool finish();

 private:
  bool writeWordHere();
  bool flushLine(bool ended);

  std::string word_;
  std::size_t place_;
  Write write_;
  std::string line_;  // the line being read, with its end once it has one
  bool inLine_ = false;
  std::size_t lineNumber_ = 0;
  bool wordWritten_ = false;
  bool failed_ = false;
};

}  // namespace quandry
