/*
 * Keeps multisets of characters as counts of a-z plus a string of everything else, with a bit mask
 * that mirrors the counts so that many fit tests end without looking at them. needMask builds the
 * word's side of that test, while add and take maintain the pool's side, so all three must use the
 * same layout: bit slot for one, bit 32 + slot for two. holds compares count by count and settles
 * what the mask leaves open.
 */
#include "dictionary/letter_counts.h"

namespace quandry {
namespace {

bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
std::size_t slotOf(char c) { return static_cast<std::size_t>(c - 'a'); }
constexpr std::string_view kVowels = "aeiouy";

}  // namespace

// For "aba" this gives bits 0, 1 and 32. No pool mask ever has kExactCheck set, so a word that
// carries it is either rejected by another missing bit or passed on to holds.
std::uint64_t needMask(std::string_view word) {
  std::array<std::uint8_t, 26> counts{};
  std::uint64_t need = 0;
  for (char c : word) {
    if (!isLowerLetter(c)) {
      need |= kExactCheck;
      continue;
    }
    const std::size_t slot = slotOf(c);
    const int count = ++counts[slot];
    if (count == 1) need |= std::uint64_t{1} << slot;
    if (count == 2) need |= std::uint64_t{1} << (32 + slot);
    if (count == 3) need |= kExactCheck;
  }
  return need;
}

LetterCounts LetterCounts::of(std::string_view text) {
  LetterCounts counts;
  counts.add(text);
  return counts;
}

void LetterCounts::add(std::string_view text) {
  for (char c : text) {
    if (isLowerLetter(c)) {
      const std::size_t slot = slotOf(c);
      const int count = ++counts[slot];
      // The mask changes only when a count reaches 1 or 2; further copies are visible in counts
      // alone.
      if (count == 1) have |= std::uint64_t{1} << slot;
      if (count == 2) have |= std::uint64_t{1} << (32 + slot);
    } else {
      others.push_back(c);
    }
    ++size;
  }
}

void LetterCounts::take(std::string_view word) {
  for (char c : word) {
    if (isLowerLetter(c)) {
      const std::size_t slot = slotOf(c);
      // The count after the decrement picks the bit to clear: 2 to 1 drops the twice bit, 1 to 0
      // the once bit.
      const int count = --counts[slot];
      if (count == 1) have &= ~(std::uint64_t{1} << (32 + slot));
      if (count == 0) have &= ~(std::uint64_t{1} << slot);
    } else {
      // One occurrence goes and the rest keep their order. A character not held would make find
      // return npos and erase throw.
      others.erase(others.find(c), 1);
    }
    --size;
  }
}

bool LetterCounts::holds(std::string_view word) const {
  std::array<std::uint8_t, 26> used{};
  std::string rest;
  for (char c : word) {
    if (isLowerLetter(c)) {
      if (++used[slotOf(c)] > counts[slotOf(c)]) return false;
      continue;
    }
    // The copy is put off until the first character outside a-z, so words of plain letters never
    // pay for it.
    if (rest.empty()) rest = others;
    const std::size_t found = rest.find(c);
    if (found == std::string::npos) return false;
    // Blanking the match stops one held character from serving twice: "TTea" fails against "Tea".
    rest[found] = '\0';
  }
  return true;
}

bool LetterCounts::contains(const LetterCounts& part) const {
  for (std::size_t i = 0; i < counts.size(); ++i) {
    if (part.counts[i] > counts[i]) return false;
  }
  // The letters are settled by now, and others never contains a-z, so holds only matches the
  // remaining characters here.
  return part.others.empty() || holds(part.others);
}

std::string LetterCounts::text() const {
  std::string letters;
  letters.reserve(static_cast<std::size_t>(size));
  for (char v : kVowels) letters.append(counts[slotOf(v)], v);
  for (char c = 'a'; c <= 'z'; ++c) {
    if (kVowels.find(c) == std::string_view::npos) letters.append(counts[slotOf(c)], c);
  }
  letters += others;
  return letters;
}

}  // namespace quandry
