/*
 * Splits the bytes of a user dictionary into lines, finds where a new word belongs and copies the
 * lines with the word among them. An update needs two passes over the same bytes: WordPlaceFinder
 * reads them to the end and gives a line number, then LinesWithWordWriter copies them and puts the
 * word before that line. Both count lines from 0 by line feeds, so the number holds only for
 * unchanged bytes. An unfinished line is carried from one take to the next, so it does not matter
 * where the pieces are cut.
 */
#include "userdict/user_dictionary_lines.h"

#include <algorithm>
#include <utility>

#include "dictionary/dictionary_reader.h"
#include "platform/ascii_case.h"
#include "platform/dos_files.h"

namespace quandry {

std::vector<std::string> splitUserLines(std::string_view bytes) {
  std::vector<std::string> lines;
  forEachUserLine(bytes, [&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string lineWord(std::string_view line) {
  line = line.substr(0, static_cast<std::size_t>(kWordFieldLength));
  // find gives npos, the largest value, for a byte that is absent, so min picks whichever end
  // exists, or the whole text: ab\rcd gives ab.
  return loweredAscii(line.substr(0, std::min(line.find('\r'), line.find('\0'))));
}

bool belongsBefore(std::string_view word, std::string_view existing) {
  if (existing.size() != word.size()) return existing.size() > word.size();
  return word < existing;
}

void WordPlaceFinder::take(std::string_view bytes) {
  const auto kept = static_cast<std::size_t>(kWordFieldLength);
  while (!bytes.empty()) {
    inLine_ = true;
    const std::size_t feed = bytes.find('\n');
    // lineWord needs no more than these bytes. Without a line feed, feed is npos and min takes the
    // room that is left.
    if (start_.size() < kept) start_.append(bytes.substr(0, std::min(feed, kept - start_.size())));
    if (feed == std::string_view::npos) return;
    endLine();
    bytes.remove_prefix(feed + 1);
  }
}

void WordPlaceFinder::endLine() {
  const std::string word = lineWord(start_);
  if (!isBlankWord(word)) {
    found_ = found_ || word == word_;
    if (!belongsBefore(word_, word)) {
      afterEarlier_ = line_ + 1;
      laterSeen_ = false;
    } else if (!laterSeen_) {
      // Lines without a word stay where they are, before it.
      firstLater_ = line_;
      laterSeen_ = true;
    }
  }
  ++line_;
  inLine_ = false;
  start_.clear();
}

void WordPlaceFinder::finish() {
  if (finished_) return;
  if (inLine_) endLine();  // a last line without an end
  finished_ = true;
}

std::size_t WordPlaceFinder::place() {
  finish();
  return laterSeen_ ? firstLater_ : line_;
}

bool WordPlaceFinder::found() {
  finish();
  return found_;
}

namespace {
// A line longer than this is written in parts, so that no line is held whole.
constexpr std::size_t kLongestLineHeld = 1 << 16;
}  // namespace

LinesWithWordWriter::LinesWithWordWriter(std::string_view word, std::size_t place, Write write)
    : word_(word), place_(place), write_(std::move(write)) {}

bool LinesWithWordWriter::writeWordHere() {
  wordWritten_ = true;
  failed_ = failed_ || !write_(word_ + "\r\n");
  return !failed_;
}

bool LinesWithWordWriter::take(std::string_view bytes) {
  while (!bytes.empty() && !failed_) {
    if (!inLine_) {
      // A line begins only when its first byte arrives, so a place equal to the count of lines is
      // not met here and finish writes the word.
      if (lineNumber_ == place_ && !writeWordHere()) break;
      inLine_ = true;
    }
    const std::size_t feed = bytes.find('\n');
    line_.append(bytes.substr(0, feed));
    if (feed == std::string_view::npos) return flushLine(false);
    bytes.remove_prefix(feed + 1);
    flushLine(true);
  }
  return !failed_;
}

bool LinesWithWordWriter::flushLine(bool ended) {
  if (!ended) {
    // Part of a long line; its last byte waits, as it may be the carriage return of its end.
    if (line_.size() <= kLongestLineHeld) return true;
    failed_ = !write_(std::string_view(line_).substr(0, line_.size() - 1));
    line_.erase(0, line_.size() - 1);
    return !failed_;
  }
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  line_.append("\r\n");
  failed_ = !write_(line_);
  line_.clear();
  inLine_ = false;
  ++lineNumber_;
  return !failed_;
}

bool LinesWithWordWriter::finish() {
  // The last line gets its end before the word is written, or the word would run on from it.
  if (!failed_ && inLine_) flushLine(true);  // a last line without an end
  if (!failed_ && !wordWritten_) writeWordHere();
  return !failed_;
}

}  // namespace quandry
