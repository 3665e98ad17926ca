#include "word_list_selection.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace quandry::cli {
namespace {

constexpr const char* kSpellings[] = {"british", "american", "canadian", "australian"};

/// The sizes of the lists of one category: the N of every CATEGORY.N file.
std::vector<int> categorySizes(const std::string& directory, std::string_view category) {
  std::vector<int> sizes;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(directory, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name.size() <= category.size() + 1 || name.compare(0, category.size(), category) != 0 ||
        name[category.size()] != '.') {
      continue;
    }
    const char* first = name.data() + category.size() + 1;
    const char* last = name.data() + name.size();
    int size = 0;
    const auto [end_of_number, problem] = std::from_chars(first, last, size);
    if (problem == std::errc() && end_of_number == last && entry->is_regular_file(error)) sizes.push_back(size);
  }
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

std::string listName(const std::string& directory, std::string_view category, int size) {
  return directory + "/" + std::string(category) + "." + std::to_string(size);
}

}  // namespace

std::span<const char* const> knownSpellings() { return kSpellings; }

std::vector<int> packageSizes(const std::string& directory) { return categorySizes(directory, "english-words"); }

std::vector<std::string> packageSpellings(const std::string& directory) {
  std::vector<std::string> spellings;
  for (const char* spelling : kSpellings) {
    if (!categorySizes(directory, std::string(spelling) + "-words").empty()) spellings.emplace_back(spelling);
  }
  return spellings;
}

SelectionResult chooseWordLists(const WordListChoice& choice, std::vector<std::string>& files) {
  files.clear();
  const std::vector<int> sizes = packageSizes(choice.directory);
  if (sizes.empty()) return SelectionResult::NoPackage;
  if (std::find(sizes.begin(), sizes.end(), choice.size) == sizes.end()) return SelectionResult::UnknownSize;
  const std::vector<std::string> spellings = packageSpellings(choice.directory);
  if (std::find(spellings.begin(), spellings.end(), choice.spelling) == spellings.end()) {
    return SelectionResult::UnknownSpelling;
  }
  for (const std::string& category : {std::string("english-words"), choice.spelling + "-words"}) {
    for (int size : categorySizes(choice.directory, category)) {
      if (size <= choice.size) files.push_back(listName(choice.directory, category, size));
    }
  }
  return SelectionResult::Chosen;
}

bool isLetterPlural(std::string_view word) {
  return word.size() == 2 && word[1] == 's' && word[0] >= 'a' && word[0] <= 'z' &&
         std::string_view("aeiou").find(word[0]) == std::string_view::npos;
}

}  // namespace quandry::cli
