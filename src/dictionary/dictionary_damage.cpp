/*
 * Works out what is wrong with a dictionary after a search has read it, and words it for the
 * screen. The index is judged first, from what the reader already holds; the file is opened again
 * for a full check only when the index shows no fault and the reading met damage. The faults are
 * gathered in a list with one entry per name, and that list is turned into the lines of a box.
 */
#include "dictionary/dictionary_damage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "dictionary/dictionary_reader.h"
#include "platform/data_folder.h"
#include "platform/data_folder_location.h"
#include "platform/regular_file.h"

namespace quandry {

// With a stream open but no index to be had, a fault at offset 0 is made up here, so the caller
// need not tell that case apart.
std::optional<LexCheck> indexDamage(const DictionaryReader& reader) {
  if (!reader.hasStream()) return std::nullopt;
  const LexCheck verdict = reader.index() != nullptr ? checkLexIndex(*reader.index(), reader.fileSize())
                                                     : LexCheck{false, 0, "no index can be read", 0};
  if (verdict.sound) return std::nullopt;
  return verdict;
}

// The reader keeps two separate marks, one for an entry it refused and one for a file that stops
// in mid-word; either counts.
bool readerMetDamage(const DictionaryReader& reader) { return reader.damaged() || reader.endedInsideWord(); }

std::optional<LexCheck> damageOf(const std::string& path, const DictionaryReader& reader, bool metDamage) {
  // An index fault is reported even when the reading met nothing, since a wrong slot can lead a
  // search past words without an entry failing to decode.
  if (std::optional<LexCheck> index = indexDamage(reader)) return index;
  if (metDamage) return firstFault(path, reader);
  return std::nullopt;
}

std::optional<LexCheck> damageOf(const std::string& path, const DictionaryReader& reader) {
  return damageOf(path, reader, readerMetDamage(reader));
}

LexCheck firstFault(const std::string& path, const DictionaryReader& reader) {
  std::optional<LexCheck> verdict;
  // The check gets a descriptor of its own, closed whatever the verdict, so the reader's stream is
  // not involved. If the file does not open, `verdict` stays empty and the reader's own marks
  // decide.
  if (const int fd = openRegularFile(path.c_str(), O_RDONLY); fd >= 0) {
    verdict = checkLexFile(fd);
    ::close(fd);
  }
  if (verdict && !verdict->sound) return *verdict;
  // The file has changed since, or cannot be read: what the reader saw.
  if (reader.endedInsideWord() && !reader.damaged())
    return LexCheck{false, reader.fileSize(), "the file ends inside a word", 0};
  // Also taken when both marks are set, because a refused entry has a recorded offset.
  return LexCheck{false, reader.faultOffset(), "an entry that cannot be decoded", 0};
}

// Names are compared, not faults, so the first fault noted for a dictionary stays and later ones
// are dropped.
void noteDamage(DamagedDictionaries& damaged, const std::string& name, const LexCheck& fault) {
  const auto same = [&name](const DamagedDictionary& known) { return known.name == name; };
  if (std::none_of(damaged.begin(), damaged.end(), same)) damaged.push_back({name, fault});
}

namespace {

// The box's lines: the first line, each file (a few are enough for the box
// to fit the screen) with its fault, and the last line.
std::vector<std::string> linesNaming(const DamagedDictionaries& damaged, std::string first, std::string last) {
  std::vector<std::string> lines = {std::move(first)};
  // Three files at two lines each, with the first line, the blank and the last line, keep the box
  // to nine lines.
  constexpr std::size_t kShown = 3;
  for (std::size_t i = 0; i < damaged.size() && i < kShown; ++i) {
    const DamagedDictionary& file = damaged[i];
    // The 4 taken from the limit is the width of the indent, so the indented line still fits; the
    // fault line below is cut by the same measure.
    lines.push_back("    " + shortenedPath(shownName(file.name), kBoxTextLimit - 4));
    std::string what = "at offset " + std::to_string(file.fault.faultOffset) + ": " + file.fault.fault;
    if (what.size() > kBoxTextLimit - 4) what.resize(kBoxTextLimit - 4);
    lines.push_back("    " + what);
  }
  lines.insert(lines.end(), {"", std::move(last)});
  return lines;
}

}  // namespace

std::vector<std::string> damageLines(const DamagedDictionaries& damaged) {
  if (damaged.empty()) return {};
  const bool one = damaged.size() == 1;
  return linesNaming(
      damaged, one ? "A damaged dictionary was searched:" : "Damaged dictionaries were searched:",
      one ? "Its words may be missing from the results." : "Their words may be missing from the results.");
}

std::vector<std::string> uncheckedWordLines(const DamagedDictionaries& damaged) {
  if (damaged.empty()) return {};
  return linesNaming(damaged, "The word cannot be checked in a damaged dictionary:", "The word has not been added.");
}

}  // namespace quandry
