#include "search/phrase_ranking.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "dictionary/score_file.h"
#include "search/ordered_phrases.h"
#include "search/word_list_scores.h"

namespace quandry {
namespace {

constexpr std::uint64_t kHashSeed = 0x9e3779b97f4a7c15u;
constexpr std::uint64_t kHashStep = 0xff51afd7ed558ccdu;

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
  hash = (hash ^ value) * kHashStep;
  return hash ^ (hash >> 29);
}

std::uint64_t hashOf(std::string_view word) {
  return byteHash({reinterpret_cast<const std::uint8_t*>(word.data()), word.size()});
}

/// The blanks of a phrase, eight bytes at a time: the sink takes millions
/// of phrases on one thread.
std::size_t blanksIn(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  constexpr std::uint64_t kLow = 0x7f7f7f7f7f7f7f7fu;
  std::size_t blanks = 0;
  // Counts the blanks among the bytes whose high bits `counted` has.
  const auto take = [&](std::uint64_t bytes, std::uint64_t counted) {
    const std::uint64_t other = bytes ^ (kOnes * ' ');  // 0 where a blank is
    const std::uint64_t blank = ~(((other & kLow) + kLow) | other) & counted;
    // A byte's high bit for each: their count gathers in the top byte.
    blanks += ((blank >> 7) * kOnes) >> 56;
  };
  const auto load = [&](std::size_t at) {
    std::uint64_t bytes;
    std::memcpy(&bytes, text.data() + at, 8);
    return bytes;
  };
  if (text.size() < 8) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text.data(), text.size());
    take(bytes, kHigh);
    return blanks;
  }
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) take(load(at), kHigh);
  // The last eight bytes, of which those before `at` were counted already.
  if (at < text.size()) take(load(text.size() - 8), kHigh << (8 * (8 - (text.size() - at))));
  return blanks;
}

}  // namespace

/// What the ranking needs of one word of the phrases.
struct PhraseRanking::Word {
  std::uint32_t textAt;
  std::uint8_t length;
  std::uint8_t score;
  std::int8_t with;  // its place among the --with words, -1 for none
  bool without;
};

/// The words met in the phrases, each numbered once, found by their letters.
class PhraseRanking::Words {
 public:
  Words(WordListScores& scores, bool needsScores, const std::vector<std::string>& with,
        const std::vector<std::string>& without)
      : scores_(scores), needsScores_(needsScores), with_(with), without_(without), table_(1024, 0) {}

  std::uint32_t idOf(std::string_view word) {
    const std::uint64_t hash = hashOf(word);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::uint32_t held = table_[slot];
      if (held == 0) {
        table_[slot] = add(word);
        if (words_.size() * 2 > table_.size()) grow();
        return static_cast<std::uint32_t>(words_.size() - 1);
      }
      if (text(held - 1) == word) return held - 1;
    }
  }
  const Word& operator[](std::uint32_t id) const { return words_[id]; }
  std::string_view text(std::uint32_t id) const {
    const Word& word = words_[id];
    return std::string_view(letters_).substr(word.textAt, word.length);
  }

 private:
  std::uint32_t add(std::string_view word) {
    Word entry{static_cast<std::uint32_t>(letters_.size()),
               static_cast<std::uint8_t>(std::min<std::size_t>(word.size(), 255)), 0, -1, false};
    letters_.append(word);
    if (needsScores_) {
      const int score = scores_.anyScore(word);
      entry.score = static_cast<std::uint8_t>(score < 0 ? kDefaultScore : score);
    }
    for (std::size_t j = 0; j < with_.size(); ++j) {
      if (with_[j] == word) entry.with = static_cast<std::int8_t>(j);
    }
    entry.without = std::find(without_.begin(), without_.end(), word) != without_.end();
    words_.push_back(entry);
    return static_cast<std::uint32_t>(words_.size());
  }
  void grow() {
    std::vector<std::uint32_t> larger(table_.size() * 2, 0);
    const std::size_t mask = larger.size() - 1;
    for (std::uint32_t id = 0; id < words_.size(); ++id) {
      std::size_t slot = hashOf(text(id)) & mask;
      while (larger[slot] != 0) slot = (slot + 1) & mask;
      larger[slot] = id + 1;
    }
    table_ = std::move(larger);
  }

  WordListScores& scores_;
  bool needsScores_;
  const std::vector<std::string>& with_;
  const std::vector<std::string>& without_;
  std::vector<Word> words_;
  std::string letters_;
  std::vector<std::uint32_t> table_;  // word ids plus one, 0 for none
};

PhraseRanking::PhraseRanking(const Ranking& ranking, const PhraseControls& controls, WordListScores& scores,
                             PhraseSink& out)
    : ranking_(ranking),
      controls_(controls),
      needsScores_(ranking.order == RankOrder::Score || ranking.minScore >= 0),
      out_(out) {
  // Each --with word once, with the times it is asked for.
  std::vector<std::string> with;
  for (const std::string& word : controls_.with) {
    const auto at = std::find(with.begin(), with.end(), word);
    if (at == with.end()) {
      if (with.size() == kMostWithWords) continue;
      with.push_back(word);
      withWanted_[with.size() - 1] = 1;
    } else {
      const auto j = static_cast<std::size_t>(at - with.begin());
      if (withWanted_[j] < 255) ++withWanted_[j];
    }
  }
  controls_.with = std::move(with);
  words_ = std::make_unique<Words>(scores, needsScores_, controls_.with, controls_.without);
}

PhraseRanking::~PhraseRanking() = default;

const PhraseRanking::Facts& PhraseRanking::factsOf(const std::string& text) {
  // The words it shares with the phrase before, blank and all, are taken already.
  const std::size_t most = std::min(text.size(), previous_.size());
  std::size_t common = 0;
  for (; common + 8 <= most; common += 8) {
    std::uint64_t mine;
    std::uint64_t before;
    std::memcpy(&mine, text.data() + common, 8);
    std::memcpy(&before, previous_.data() + common, 8);
    if (mine != before) break;
  }
  while (common < most && text[common] == previous_[common]) ++common;
  while (!frames_.empty() && frames_.back().end > common) frames_.pop_back();
  std::size_t at = frames_.empty() ? 0 : frames_.back().end;
  while (at < text.size()) {
    std::size_t blank = text.find(' ', at);
    if (blank == std::string::npos) blank = text.size();
    if (blank == at) {
      ++at;
      continue;
    }
    const std::uint32_t id = words_->idOf(std::string_view(text).substr(at, blank - at));
    const Word& word = (*words_)[id];
    // Field by field from the frame before: a copy of it whole, then
    // changes, would stall the loads that follow.
    const Facts before = frames_.empty() ? Facts{} : frames_.back().facts;
    Frame& frame = frames_.emplace_back();
    frame.end = blank + 1;
    frame.word = id;
    Facts& facts = frame.facts;
    facts.words = static_cast<std::uint8_t>(before.words + 1);
    facts.lowestScore = std::min(before.lowestScore, word.score);
    facts.totalScore = static_cast<std::uint16_t>(before.totalScore + word.score);
    facts.letters = static_cast<std::uint16_t>(before.letters + word.length);
    facts.shortest = std::min(before.shortest, word.length);
    facts.longest = std::max(before.longest, word.length);
    facts.holdsWithout = before.holdsWithout || word.without;
    // A phrase holds at most 40 words: no count reaches 255.
    facts.withHeld = before.withHeld + (word.with >= 0 ? std::uint64_t{1} << (8 * word.with) : 0);
    at = blank + 1;
  }
  previous_.assign(text);
  static const Facts kNoWords;
  return frames_.empty() ? kNoWords : frames_.back().facts;
}

bool PhraseRanking::passes(const Facts& facts) const {
  if (controls_.maxWords != 0 && facts.words > controls_.maxWords) return false;
  if (controls_.minWordLetters != 0 && facts.shortest < controls_.minWordLetters) return false;
  if (controls_.maxWordLetters != 0 && facts.longest > controls_.maxWordLetters) return false;
  if (facts.holdsWithout) return false;
  for (std::size_t j = 0; j < controls_.with.size(); ++j) {
    if (((facts.withHeld >> (8 * j)) & 0xff) < withWanted_[j]) return false;
  }
  return ranking_.minScore < 0 || facts.lowestScore >= ranking_.minScore;
}

std::uint64_t PhraseRanking::keyOf(const Facts& facts) const {
  // Lower first: fewer words, a higher lowest score, a higher total; or more letters, fewer words.
  if (ranking_.order == RankOrder::Score) {
    return std::uint64_t{facts.words} << 40 | static_cast<std::uint64_t>(kHighestScore - facts.lowestScore) << 24 |
           (0xFFFFu - facts.totalScore);
  }
  return static_cast<std::uint64_t>(0xFFFFu - facts.letters) << 16 | facts.words;
}

std::uint64_t PhraseRanking::setOf(std::vector<std::uint32_t>& sorted) const {
  sorted.clear();
  for (const Frame& frame : frames_) sorted.push_back(frame.word);
  std::sort(sorted.begin(), sorted.end());
  std::uint64_t hash = kHashSeed ^ sorted.size();
  for (std::uint32_t word : sorted) hash = mix(hash, word);
  return hash;
}

bool PhraseRanking::sameSet(const std::uint32_t* words, std::size_t count,
                            const std::vector<std::uint32_t>& sorted) const {
  if (count != sorted.size()) return false;
  // A phrase holds at most 40 words: the copy to sort takes no allocation.
  std::array<std::uint32_t, 64> theirs;
  if (count > theirs.size()) return false;
  std::copy(words, words + count, theirs.begin());
  std::sort(theirs.begin(), theirs.begin() + static_cast<std::ptrdiff_t>(count));
  return std::equal(sorted.begin(), sorted.end(), theirs.begin());
}

bool PhraseRanking::ranksBelow(std::uint32_t a, std::uint32_t b) const {
  const Kept& x = slots_[a];
  const Kept& y = slots_[b];
  return x.key != y.key ? x.key < y.key : x.order < y.order;
}

void PhraseRanking::keepBest(const Facts& facts) {
  const std::uint64_t key = keyOf(facts);
  const auto worseThanWorst = [&] {
    const Kept& worst = slots_[heap_.front()];
    return key > worst.key || (key == worst.key && taken_ > worst.order);
  };
  if (heap_.size() == ranking_.most && worseThanWorst()) return;
  // A set of words kept already was found first, and ranks as this one does.
  const std::uint64_t set = setOf(sorted_);
  const auto [from, to] = slotsOfSet_.equal_range(set);
  for (auto held = from; held != to; ++held) {
    const Kept& kept = slots_[held->second];
    if (sameSet(kept.words.data(), kept.words.size(), sorted_)) return;
  }
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Kept& kept = slots_[slot];
  kept.key = key;
  kept.order = taken_;
  kept.set = set;
  kept.words.clear();
  for (const Frame& frame : frames_) kept.words.push_back(frame.word);
  slotsOfSet_.emplace(set, slot);
  const auto below = [this](std::uint32_t a, std::uint32_t b) { return ranksBelow(a, b); };
  heap_.push_back(slot);
  std::push_heap(heap_.begin(), heap_.end(), below);
  if (heap_.size() <= ranking_.most) return;
  std::pop_heap(heap_.begin(), heap_.end(), below);
  const std::uint32_t worst = heap_.back();
  heap_.pop_back();
  const auto [first, last] = slotsOfSet_.equal_range(slots_[worst].set);
  for (auto held = first; held != last; ++held) {
    if (held->second == worst) {
      slotsOfSet_.erase(held);
      break;
    }
  }
  freeSlots_.push_back(worst);
}

std::uint32_t PhraseRanking::Arena::start(std::size_t count) {
  // A run never crosses from one block to the next.
  if (used_ + count > (1u << kBlockBits)) {
    blocks_.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(1u << kBlockBits));
    used_ = 0;
  }
  return static_cast<std::uint32_t>((blocks_.size() - 1) << kBlockBits) + used_;
}

void PhraseRanking::growTable() {
  std::vector<std::uint32_t> larger(std::max<std::size_t>(table_.size() * 2, 1024), 0);
  const std::size_t mask = larger.size() - 1;
  for (std::uint32_t i = 0; i < all_.size(); ++i) {
    std::size_t slot = all_[i].set & mask;
    while (larger[slot] != 0) slot = (slot + 1) & mask;
    larger[slot] = i + 1;
  }
  table_ = std::move(larger);
}

void PhraseRanking::keepAll(const Facts& facts) {
  const std::uint64_t key = keyOf(facts);
  const std::uint64_t set = setOf(sorted_);
  if (table_.empty()) growTable();
  const std::size_t mask = table_.size() - 1;
  std::size_t slot = set & mask;
  for (; table_[slot] != 0; slot = (slot + 1) & mask) {
    const Held& held = all_[table_[slot] - 1];
    if (held.set == static_cast<std::uint32_t>(set) && held.key == key &&
        sameSet(arena_.at(held.at) + 1, *arena_.at(held.at), sorted_)) {
      return;
    }
  }
  table_[slot] = static_cast<std::uint32_t>(all_.size() + 1);
  all_.push_back({key, static_cast<std::uint32_t>(set), arena_.start(1 + frames_.size())});
  arena_.add(static_cast<std::uint32_t>(frames_.size()));
  for (const Frame& frame : frames_) arena_.add(frame.word);
  if (all_.size() * 2 > table_.size()) growTable();
}

bool PhraseRanking::outranked(std::string_view text) const {
  if (ranking_.most == 0 || heap_.size() < ranking_.most) return false;
  // Every word of a phrase is followed by one blank.
  const std::size_t words = blanksIn(text);
  // Every phrase kept came before this one: an equal key is no better.
  const std::uint64_t worst = slots_[heap_.front()].key;
  if (ranking_.order == RankOrder::Score) return words > (worst >> 40);
  Facts facts;
  facts.words = static_cast<std::uint8_t>(std::min<std::size_t>(words, 255));
  facts.letters = static_cast<std::uint16_t>(std::min<std::size_t>(text.size() - words, 0xFFFF));
  return keyOf(facts) >= worst;
}

bool PhraseRanking::listPhrase(const std::string& text) {
  // Most phrases of a long Source rank below the best kept by their count of words alone.
  if (ranking_.ranked() && outranked(text)) {
    ++taken_;
    return true;
  }
  const Facts& facts = factsOf(text);
  const bool kept = passes(facts);
  if (kept && ranking_.ranked()) {
    if (ranking_.most != 0) {
      keepBest(facts);
    } else {
      keepAll(facts);
    }
  }
  ++taken_;
  if (!kept || ranking_.ranked()) return true;
  if (full()) return false;
  ++listed_;
  if (!out_.listPhrase(text)) {
    stopped_ = true;
    return false;
  }
  return !full();
}

bool PhraseRanking::hand(const std::vector<std::uint32_t>& words) {
  text_.clear();
  for (std::uint32_t word : words) {
    text_.append(words_->text(word));
    text_.push_back(' ');
  }
  ++listed_;
  if (out_.listPhrase(text_)) return true;
  stopped_ = true;
  return false;
}

bool PhraseRanking::finish() {
  if (!ranking_.ranked() || stopped_) return !stopped_;
  if (ranking_.most != 0) {
    std::vector<std::uint32_t> order = heap_;
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return ranksBelow(a, b); });
    for (std::uint32_t slot : order) {
      if (!hand(slots_[slot].words)) return false;
    }
    return true;
  }
  // No set is looked up again: the phrases themselves are put in order, a
  // phrase's words lying further on in the arena the later it was found.
  table_ = {};
  std::sort(all_.begin(), all_.end(),
            [](const Held& a, const Held& b) { return a.key != b.key ? a.key < b.key : a.at < b.at; });
  // The words of the phrases some way on are fetched while these are handed on.
  constexpr std::size_t kAhead = 16;
  std::vector<std::uint32_t> words;
  for (std::size_t i = 0; i < all_.size(); ++i) {
    if (i + kAhead < all_.size()) __builtin_prefetch(arena_.at(all_[i + kAhead].at));
    const std::uint32_t* const held = arena_.at(all_[i].at);
    words.assign(held + 1, held + 1 + held[0]);
    if (!hand(words)) return false;
  }
  return true;
}

}  // namespace quandry
