#include "screens/screen_phrase_sink.h"

#include <algorithm>

#include "screens/screen_state.h"
#include "search/ordered_phrases.h"

namespace quandry {

namespace {
constexpr int kPhraseColumns = 2;
}  // namespace

ScreenPhraseSink::ScreenPhraseSink() : drawing_([this] { drawProgress(); }) {}

bool ScreenPhraseSink::listPhrase(const std::string& text) {
  progress_.clear();  // the phrase takes the entry's place
  return listMatch(text.c_str(), kPhraseColumns) != 0;
}

bool ScreenPhraseSink::listPhrases(PhraseBatch& batch) {
  if (!screenState().output.isOpen()) return PhraseSink::listPhrases(batch);  // a full page pauses
  // Only the last page's worth can still show when the batch is listed.
  const std::size_t mayShow = static_cast<std::size_t>(entriesPerPage(kPhraseColumns));
  const std::size_t phrases = batch.left();
  const std::size_t filedOnly = phrases - std::min(phrases, mayShow);
  for (std::size_t i = 0; i < filedOnly && batch.next(); ++i) screenState().output.writeLine(batch.phrase());
  passFiledMatches(filedOnly, kPhraseColumns);
  return PhraseSink::listPhrases(batch);
}

void ScreenPhraseSink::showProgress(const std::string& text) { progress_ = text; }

void ScreenPhraseSink::drawProgress() {
  if (progress_.empty()) return;
  listMatch(progress_.c_str(), 0);
  progress_.clear();
}

}  // namespace quandry
