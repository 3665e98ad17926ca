#include "search/word_list_parts.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

#include "dictionary/compiled_pattern.h"
#include "dictionary/lex_codes.h"
#include "dictionary/section_index.h"
#include "dictionary/word_search.h"
#include "platform/bounded_thread.h"
#include "search/stop_keyboard.h"

namespace quandry {
namespace {

/// One thread's run of sections and what its reading found.
struct Part {
  int length = 0;  // the section it starts at
  char letter = 'a';
  std::uint64_t begin = 0;  // offsets of its first byte and of the byte after its last
  std::uint64_t end = 0;
  std::string matches;  // each word ended by a zero byte
  // When the handler takes places: each match's entry, counted from the
  // part's first section, where the reading never moves on from (else
  // the places are not known).
  std::vector<std::uint32_t> entries;
  bool placed = true;
  std::uint64_t candidates = 0;
  SearchStatus status = SearchStatus::NoMoreWords;
  // Where the reading stopped: it joins the next part up when it stopped at
  // that part's first byte, at its length, between two words, without a fault.
  std::uint64_t stoppedAt = 0;
  int stoppedLength = 0;
  bool damaged = false;
};

/// The most letters (and the ends of words) a byte of the stream stands for,
/// about: a pair code is two letters, and a word whose letters the word
/// before holds takes a byte or two.
constexpr std::size_t kMostLettersPerByte = 3;

/// The fewest parts worth their threads.
constexpr std::uint64_t kLeastParts = 3;

/// True when the pattern makes a reader read every section from its first on.
bool readsEverySection(SearchMode mode, const char* pattern) {
  if (mode != SearchMode::PatternSearch || pattern[0] == '\0') return false;
  if (pattern[0] >= 'a' && pattern[0] <= 'z') return false;
  if (usesPatternLanguage(pattern)) {
    // One with a first letter to seek by, or a longest word, stops short of the end.
    const std::optional<CompiledPattern> compiled = CompiledPattern::compile(pattern, mode);
    if (!compiled || !compiled->anyFirstLetter() || compiled->longest() < kMaxWordLength) return false;
  }
  return std::string_view(pattern).find('*') != std::string_view::npos;
}

/// True when the pattern is '?' and '*' alone, which takes every word long
/// enough: handing that many matches on, one after another, is then most of
/// the work, and parts only add to it.
bool takesEveryWord(const char* pattern) {
  return std::string_view(pattern).find_first_not_of("?*") == std::string_view::npos;
}

/// Cuts the sections from `first` on into about `parts` runs of equal bytes.
/// Each run starts where a section's first word begins with a word of its
/// own (a zero prefix byte), not at the length mark an empty section's slot
/// points at.
std::vector<Part> planParts(const DictionaryReader& file, int first, std::uint64_t parts) {
  const SectionIndex& index = *file.index();
  const std::uint64_t size = file.fileSize();
  const auto offsetOf = [&](int slot) -> std::uint64_t {
    return slot < kSlotCount ? std::min<std::uint64_t>(index.slots[static_cast<std::size_t>(slot)], size) : size;
  };
  const auto byteAt = [&](std::uint64_t offset) {
    std::uint8_t byte = 0;
    return file.copyBytes(offset, &byte, 1) == 1 ? int{byte} : -1;
  };
  std::vector<Part> plan;
  const std::uint64_t begin = offsetOf(first);
  if (begin >= size) return plan;
  const std::uint64_t share = (size - begin) / parts;
  for (int slot = first; slot < kSlotCount && plan.size() < parts; ++slot) {
    const std::uint64_t at = offsetOf(slot);
    if (at < begin + share * plan.size() || (!plan.empty() && at <= plan.back().begin)) continue;
    if (at >= offsetOf(slot + 1) || byteAt(at) != 0) continue;
    Part part;
    part.length = slot / kLetterCount + 1;
    part.letter = static_cast<char>('a' + slot % kLetterCount);
    part.begin = at;
    plan.push_back(std::move(part));
  }
  for (std::size_t i = 0; i < plan.size(); ++i) plan[i].end = i + 1 < plan.size() ? plan[i + 1].begin : size;
  // One reader starts at the first slot itself: only the length marks of
  // empty lengths may lie before the first part.
  if (plan.empty()) return plan;
  const std::uint64_t marks = plan.front().begin - begin;
  std::array<std::uint8_t, kMaxWordLength> before{};
  const bool onlyMarks = marks <= before.size() && file.copyBytes(begin, before.data(), marks) == marks &&
                         std::all_of(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(marks),
                                     [](std::uint8_t byte) { return byte == kLengthMark; });
  if (!onlyMarks || first / kLetterCount + 1 + static_cast<int>(marks) != plan.front().length) plan.clear();
  return plan;
}

/// Reads one part of the file `file` has open to its end, giving each match
/// to `take` until it says no more.
template <typename Take>
void searchPart(const DictionaryReader& file, SearchContext& context, SearchMode mode, const char* pattern,
                std::uint16_t pollInterval, Part& part, const Take& take) {
  DictionaryReader reader(context, file, part.end);
  reader.setPollInterval(pollInterval);
  char word[kWordBufferSize];
  WordSearch search(reader, WordQuery{mode, pattern, "", 0, 0}, part.length, part.letter);
  SearchStatus status = search.next(word);
  for (; status == SearchStatus::Found; status = search.next(word)) {
    if (!take(std::string_view(word, static_cast<std::size_t>(reader.foundLength())), search)) break;
  }
  // Every word a part reads is as long as the pattern: each is a candidate.
  part.candidates = reader.wordsRead();
  part.status = status;
  part.stoppedAt = reader.offset();
  part.stoppedLength = reader.wordLength();
  part.damaged = reader.damaged() || reader.endedInsideWord();
}

/// A worker thread's part, with a context of its own that stops with the search;
/// with `placed`, the matches' places too.
void searchPartInThread(const DictionaryReader& file, SearchMode mode, const char* pattern, std::uint16_t pollInterval,
                        bool placed, Part& part, const std::atomic<bool>& stopped) {
  StopKeyboard keyboard(stopped);
  SearchContext context(keyboard);
  // Room for every word the part's bytes can hold, taken at once: memory
  // that grows by steps is mapped and unmapped anew at each, and every unmap
  // stops the process's other threads (their address translations flushed).
  part.matches.reserve(static_cast<std::size_t>(part.end - part.begin) * kMostLettersPerByte);
  if (placed) part.entries.reserve(static_cast<std::size_t>(part.end - part.begin));
  const int slot = SectionIndex::slotNumber(part.length, part.letter);
  searchPart(file, context, mode, pattern, pollInterval, part, [&](std::string_view word, const WordSearch& search) {
    part.matches.append(word);
    part.matches.push_back('\0');
    if (placed) {
      const WordPlace place = search.place();
      part.placed = part.placed && place.slot == slot;
      part.entries.push_back(place.entry);
    }
    return true;
  });
}

/// True when a part ended where the next begins, as one reading would have gone on.
bool joinsUp(const Part& part, const Part& next) {
  return part.status == SearchStatus::NoMoreWords && !part.damaged && part.stoppedAt == next.begin &&
         part.stoppedLength == next.length;
}

/// Hands a match on; false when the handler ends the file's search, with the outcome set.
template <typename Handler>
bool handOn(const Handler& handler, std::string_view word, const WordPlace& place, SearchOutcome& outcome) {
  const MatchAction action = handMatch(handler, word, place);
  if (action == MatchAction::StopSearch) outcome = SearchOutcome::ListingStopped;
  return action == MatchAction::Continue;
}

/// The search of a file whose parts did not join up, by one reader from its
/// start, the first `handed` matches (handed on already) left out.
template <typename Handler>
SearchOutcome searchAlone(const DictionaryReader& file, SearchContext& context, SearchMode mode, const char* pattern,
                          std::uint64_t handed, const Handler& handler, bool* metDamage) {
  DictionaryReader reader(context, file, file.fileSize());
  reader.setPollInterval(file.pollInterval());
  SearchOutcome outcome = SearchOutcome::Completed;
  char word[kWordBufferSize];
  WordSearch search(reader, WordQuery{mode, pattern, "", 0, 0});
  SearchStatus status = search.next(word);
  for (; status == SearchStatus::Found; status = search.next(word)) {
    if (handed > 0) {
      --handed;
      continue;
    }
    const std::string_view found(word, static_cast<std::size_t>(reader.foundLength()));
    if (!handOn(handler, found, search.place(), outcome)) break;
  }
  if (metDamage != nullptr) *metDamage = reader.damaged() || reader.endedInsideWord();
  if (outcome != SearchOutcome::Completed) return outcome;
  return status == SearchStatus::Aborted ? SearchOutcome::Aborted : SearchOutcome::Completed;
}

template <typename Handler>
std::optional<SearchOutcome> searchInParts(const DictionaryReader& reader, SearchContext& context, SearchMode mode,
                                           const char* pattern, int minimumLength, const Handler& handler,
                                           std::uint64_t leastPartBytes, bool* metDamage) {
  constexpr bool kPlaced = std::is_same_v<Handler, PlacedMatchHandler>;
  if (!readsEverySection(mode, pattern) || takesEveryWord(pattern) || minimumLength != 0 || reader.index() == nullptr ||
      !reader.index()->fitsFileOf(reader.fileSize())) {
    return std::nullopt;
  }
  const int letters = patternLengths(pattern).shortest;
  if (letters > kMaxWordLength) return std::nullopt;
  const int first = SectionIndex::slotNumber(std::max(letters, 1), 'a');
  const std::uint64_t firstOffset = reader.index()->slots[static_cast<std::size_t>(first)];
  const std::uint64_t bytes = reader.fileSize() - std::min(firstOffset, reader.fileSize());
  const std::uint64_t fitting = bytes / std::max<std::uint64_t>(leastPartBytes, 1);
  if (fitting < 2) return std::nullopt;
  const std::uint64_t wanted = std::min(static_cast<std::uint64_t>(context.threadCount()), fitting);
  // Two parts gain nothing here: the two threads slow each other down as much
  // as the second saves (measured on the machines of its benchmark).
  if (wanted < kLeastParts) return std::nullopt;

  // Every part reads the file the reader holds open, through a buffer of its own.
  std::vector<Part> parts = planParts(reader, first, wanted);
  if (parts.size() < kLeastParts) return std::nullopt;

  const std::uint16_t interval = reader.pollInterval();
  std::atomic<bool> stopped = false;
  SearchOutcome outcome = SearchOutcome::Completed;
  std::uint64_t handed = 0;  // matches of the first part handed on
  bool ended = false;        // the handler ended the file's search
  {
    std::vector<BoundedThread> workers;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      workers.emplace_back(kSearchThreadStackBytes,
                           [&, i] { searchPartInThread(reader, mode, pattern, interval, kPlaced, parts[i], stopped); });
      if (!workers.back().started()) {
        // No room for another thread: one reader does it all.
        workers.pop_back();
        stopped = true;
        return std::nullopt;
      }
    }
    // This thread reads the first part, polling the keyboard and handing its
    // matches on as one reader does.
    searchPart(reader, context, mode, pattern, interval, parts.front(),
               [&](std::string_view word, const WordSearch& search) {
                 ++handed;
                 ended = !handOn(handler, word, kPlaced ? search.place() : WordPlace{}, outcome);
                 return !ended;
               });
    if (ended || parts.front().status == SearchStatus::Aborted) stopped = true;
  }  // the workers end here
  if (ended) return outcome;
  if (parts.front().status == SearchStatus::Aborted) return SearchOutcome::Aborted;

  for (std::size_t i = 1; i < parts.size(); ++i) {
    // From a part that does not follow on from the one before, as a file not
    // as the writer makes them may not, one reader reads the file again.
    if (!joinsUp(parts[i - 1], parts[i])) {
      return searchAlone(reader, context, mode, pattern, handed, handler, metDamage);
    }
    // The first part counted its candidates as it went; the others' count now.
    if (candidatesAbort(context, static_cast<std::uint32_t>(parts[i].candidates), interval)) {
      return SearchOutcome::Aborted;
    }
    const std::string& matches = parts[i].matches;
    std::size_t match = 0;
    for (std::size_t at = 0, end = 0; at < matches.size(); at = end + 1, ++match) {
      end = matches.find('\0', at);
      ++handed;
      const Part& part = parts[i];
      const WordPlace place = kPlaced && part.placed
                                  ? WordPlace{SectionIndex::slotNumber(part.length, part.letter), part.entries[match]}
                                  : WordPlace{};
      if (!handOn(handler, std::string_view(matches.data() + at, end - at), place, outcome)) return outcome;
    }
  }
  // The parts joined up; the last may still have met damage.
  if (metDamage != nullptr) *metDamage = parts.back().damaged;
  // The last part's reading ended as one reading of the file would have.
  return parts.back().status == SearchStatus::Aborted ? SearchOutcome::Aborted : SearchOutcome::Completed;
}

}  // namespace

std::optional<SearchOutcome> searchFileInParts(const DictionaryReader& reader, SearchContext& context, SearchMode mode,
                                               const char* pattern, int minimumLength, const MatchHandler& handler,
                                               std::uint64_t leastPartBytes, bool* metDamage) {
  return searchInParts(reader, context, mode, pattern, minimumLength, handler, leastPartBytes, metDamage);
}

std::optional<SearchOutcome> searchFileInParts(const DictionaryReader& reader, SearchContext& context, SearchMode mode,
                                               const char* pattern, int minimumLength,
                                               const PlacedMatchHandler& handler, std::uint64_t leastPartBytes,
                                               bool* metDamage) {
  return searchInParts(reader, context, mode, pattern, minimumLength, handler, leastPartBytes, metDamage);
}

}  // namespace quandry
