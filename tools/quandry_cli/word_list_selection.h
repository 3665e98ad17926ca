#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quandry::cli {

/// Where Debian's scowl package keeps its lists, one file per CATEGORY.SIZE.
inline constexpr const char* kScowlDirectory = "/usr/share/dict/scowl";

/// Which of the package's lists make a dictionary.
struct WordListChoice {
  int size = 60;                     // every size up to this one is taken
  std::string spelling = "british";  // with english-words, SPELLING-words
  std::string directory = kScowlDirectory;
};

/// Why no files could be chosen.
enum class SelectionResult { Chosen, NoPackage, UnknownSize, UnknownSpelling };

/// The sizes of the package's english-words lists, ascending.
std::vector<int> packageSizes(const std::string& directory);

/// The spellings (british, american, canadian, australian) whose word lists
/// the package has.
std::vector<std::string> packageSpellings(const std::string& directory);

/// The english-words and SPELLING-words lists of every size up to the chosen
/// one: the english-words lists first, each category smallest size first.
SelectionResult chooseWordLists(const WordListChoice& choice, std::vector<std::string>& files);

/// The size of one of the package's lists, from its name (CATEGORY.SIZE).
int listSize(const std::string& file);

/// The score of a word of that size: 100 - size (size 10, the commonest
/// words, scores 90; size 60 scores 40), never below 0.
int scoreOfSize(int size);

/// True for a two-letter entry that only names a letter's plural ("cs",
/// "ts"): a consonant followed by s. The vowels' (as, es, is, os, us) are words.
bool isLetterPlural(std::string_view word);

}  // namespace quandry::cli
