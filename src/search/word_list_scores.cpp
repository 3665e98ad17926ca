/*
 * Tells what a word scores across the lists of one search and whether an earlier list already held
 * it. The constructor makes one LexScores per dictionary in the order given, so a list's number is
 * its index there, and the user dictionary's number is the count of dictionaries. The user's words
 * are read into memory once and answer before the dictionaries are asked.
 */
#include "search/word_list_scores.h"

#include <algorithm>

#include "dictionary/score_file.h"
#include "platform/ascii_case.h"
#include "platform/data_folder.h"
#include "search/word_list_search.h"

namespace quandry {

// Each length has a row of 27 marks, one per letter and one for any other start: "cat" gets 3 * 27
// + 2 = 83. Lengths over 19 share the last row, which keeps the index below 540.
std::size_t WordListScores::UserWords::sectionOf(std::string_view word) {
  const std::size_t length = std::min(word.size(), kLengths - 1);
  const char first = word.empty() ? '\0' : word[0];
  return length * 27 + (isLowerAscii(first) ? static_cast<std::size_t>(first - 'a') : 26);
}

bool WordListScores::UserWords::holds(std::string_view word) const {
  return sections[sectionOf(word)] && words.find(word) != words.end();
}

WordListScores::WordListScores(const DataFolder& folder, SearchContext& context, const WordLists& lists) {
  for (const std::string& name : lists.dictionaries) {
    // An installed dictionary's name is its whole path.
    const std::string base = name.substr(name.rfind('/') + 1);
    // Without a '/' rfind gives npos, and npos + 1 wraps to 0, so `base` is then the whole name.
    dictionaries_.emplace_back(folder.pathOf(name), folder.pathBeside(name, scoreFileName(base)));
  }
  if (!lists.user) return;
  // The words as every search reads them.
  user_ = std::make_unique<UserWords>();
  UserWords& user = *user_;
  searchWordLists(folder, WordLists{{}, lists.user}, context, SearchMode::PatternSearch, "*", 0,
                  [&](std::string_view word) {
                    user.words.emplace(word);
                    user.sections[UserWords::sectionOf(word)] = true;
                    return MatchAction::Continue;
                  });
}

std::optional<int> WordListScores::constantScore(std::size_t list) {
  if (isUser(list)) return kUserWordScore;
  return list < dictionaries_.size() ? dictionaries_[list].constantScore() : std::nullopt;
}

// Built on the first call, so a search whose places tell every score never pays for it. It keeps a
// reference to this object, which must not be moved afterwards.
int WordListScores::unplacedScore(std::size_t list, std::string_view word) {
  if (!unplaced_) unplaced_ = std::make_unique<InOrder>(*this);
  return unplaced_->scoreIn(list, word);
}

int WordListScores::bestScore(std::size_t list, std::string_view word, int own) {
  int best = own;
  if (best == kHighestScore) return best;
  if (user_ && !isUser(list) && user_->holds(word)) return kUserWordScore;
  for (std::size_t other = 0; other < dictionaries_.size(); ++other) {
    if (other != list) best = std::max(best, dictionaries_[other].find(word));
  }
  return best;
}

// The user dictionary's number equals the count of dictionaries, so for it every dictionary is
// asked; for list 0 none is. The user dictionary comes last and so is never itself a list before.
bool WordListScores::heldBefore(std::size_t list, std::string_view word) {
  const std::size_t dictionaries = std::min(list, dictionaries_.size());
  for (std::size_t before = 0; before < dictionaries; ++before) {
    if (dictionaries_[before].find(word) >= 0) return true;
  }
  return false;
}

int WordListScores::anyScore(std::string_view word) {
  if (user_ && user_->holds(word)) return kUserWordScore;
  int best = -1;
  for (LexScores& dictionary : dictionaries_) best = std::max(best, dictionary.find(word));
  return best;
}

WordListScores::InOrder::InOrder(const WordListScores& scores) : scores_(scores) {
  for (const LexScores& dictionary : scores.dictionaries_) dictionaries_.emplace_back(dictionary);
}

int WordListScores::InOrder::scoreIn(std::size_t list, std::string_view word) {
  if (scores_.isUser(list)) return kUserWordScore;
  const int score = list < dictionaries_.size() ? dictionaries_[list].find(word) : -1;
  return score < 0 ? kDefaultScore : score;
}

}  // namespace quandry
