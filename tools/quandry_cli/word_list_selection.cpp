/*
 * Finds the word list files in a directory by their CATEGORY.SIZE names and picks those that make
 * up a dictionary. Sizes, spellings and paths all come from the same scan of one category. A
 * choice is checked against the sizes and spellings found before a path is handed out. Nothing is
 * kept between calls, so each question scans the directory again. The helpers at the end turn a
 * chosen path back into a size, and that into a score.
 */
#include "word_list_selection.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <utility>

#include "dictionary/score_file.h"
#include "platform/ascii_case.h"
#include "platform/dos_files.h"

namespace quandry::cli {
namespace {

constexpr const char* kSpellings[] = {"british", "american", "canadian", "australian"};

/// One CATEGORY.SIZE file.
struct SizedList {
  int size;
  std::string path;
};

/// The lists of one category, smallest size first.
std::vector<SizedList> categoryLists(const std::string& directory, std::string_view category) {
  std::vector<SizedList> lists;
  if (directory.empty()) return lists;
  const std::string folder = directory.back() == '/' ? directory : directory + "/";
  const auto inCategory = [category](std::string_view name) {
    // The two extra characters are the dot and at least one more, so `*first` below still lies
    // inside the name.
    return name.starts_with(category) && name.size() >= category.size() + 2 && name[category.size()] == '.';
  };
  for (std::string& path : findRegularFilesWhere(folder, inCategory)) {
    // In "lists/english-words.10" the size starts at 6 + 13 + 1 = 20, just past the dot.
    const char* first = path.data() + folder.size() + category.size() + 1;
    const char* last = path.data() + path.size();
    int size = 0;
    const auto [numberEnd, problem] = std::from_chars(first, last, size);
    // from_chars would accept a minus sign, hence the digit test; numberEnd must reach the end, so
    // "10.bak" is passed over, as is a number too large for int.
    if (*first >= '0' && *first <= '9' && problem == std::errc() && numberEnd == last) {
      lists.push_back({size, std::move(path)});
    }
  }
  // Names such as "x.10" and "x.010" give equal sizes; the path then settles the order, whatever
  // order the directory was read in.
  std::sort(lists.begin(), lists.end(), [](const SizedList& a, const SizedList& b) {
    return a.size != b.size ? a.size < b.size : a.path < b.path;
  });
  return lists;
}

}  // namespace

std::vector<int> packageSizes(const std::string& directory) {
  std::vector<int> sizes;
  for (const SizedList& list : categoryLists(directory, "english-words")) sizes.push_back(list.size);
  return sizes;
}

std::vector<std::string> packageSpellings(const std::string& directory) {
  std::vector<std::string> spellings;
  for (const char* spelling : kSpellings) {
    if (!categoryLists(directory, std::string(spelling) + "-words").empty()) spellings.emplace_back(spelling);
  }
  return spellings;
}

SelectionResult chooseWordLists(const WordListChoice& choice, std::vector<std::string>& files) {
  // Cleared before the checks, so a refused choice leaves no paths from an earlier call.
  files.clear();
  const std::vector<int> sizes = packageSizes(choice.directory);
  if (sizes.empty()) return SelectionResult::NoPackage;
  if (std::find(sizes.begin(), sizes.end(), choice.size) == sizes.end()) return SelectionResult::UnknownSize;
  const std::vector<std::string> spellings = packageSpellings(choice.directory);
  if (std::find(spellings.begin(), spellings.end(), choice.spelling) == spellings.end()) {
    return SelectionResult::UnknownSpelling;
  }
  for (const std::string& category : {std::string("english-words"), choice.spelling + "-words"}) {
    for (SizedList& list : categoryLists(choice.directory, category)) {
      if (list.size <= choice.size) files.push_back(std::move(list.path));
    }
  }
  return SelectionResult::Chosen;
}

int listSize(const std::string& file) {
  const std::size_t dot = file.rfind('.');
  int size = 0;
  // Without a number after the last dot the size stays 0, which scoreOfSize gives the highest
  // score.
  if (dot != std::string::npos) std::from_chars(file.data() + dot + 1, file.data() + file.size(), size);
  return size;
}

int scoreOfSize(int size) { return std::clamp(kHighestScore - size, kLowestScore, kHighestScore); }

bool isLetterPlural(std::string_view word) {
  // Only lower-case letters match, so the word must already be lowered; y counts as a consonant
  // here.
  return word.size() == 2 && word[1] == 's' && isLowerAscii(word[0]) &&
         std::string_view("aeiou").find(word[0]) == std::string_view::npos;
}

}  // namespace quandry::cli
