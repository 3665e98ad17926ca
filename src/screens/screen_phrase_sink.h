#pragma once

#include <string>

#include "screens/match_list.h"
#include "search/phrase_search.h"

/// Where the Complex Search screen's phrase search hands its phrases: the
/// match list in two columns, the phrase being tried as its uncounted
/// progress entry.
namespace quandry {

/// Phrases go to the match list; phrases and entry are drawn only when the
/// screen is about to be looked at, since most of them are never seen.
class ScreenPhraseSink final : public PhraseSink {
 public:
  ScreenPhraseSink();
  ScreenPhraseSink(const ScreenPhraseSink&) = delete;
  ScreenPhraseSink& operator=(const ScreenPhraseSink&) = delete;

  /// Lists one phrase; false when the user stopped at a full page.
  bool listPhrase(const std::string& text) override;
  /// With an output file open, the phrases no page will show go only to the
  /// file and the count; the rest are listed one by one.
  bool listPhrases(PhraseBatch& batch) override;
  /// Keeps the phrase being tried for the next look.
  void showProgress(const std::string& text) override;

 private:
  void drawProgress();

  std::string progress_;
  DeferredMatchDrawing drawing_;
};

}  // namespace quandry
