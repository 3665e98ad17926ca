/*
 * Builds dictionaries for the tests, on disk or in a MemoryFolder, and runs readers and searches
 * over them to the end. Words pass through a LexWriter, which takes them in file order, so the
 * writeDictionary functions sort first while lexFileBytes leaves that to its caller.
 */
#include "dictionary/dictionary_test_support.h"

#include <algorithm>
#include <stdexcept>

#include "dictionary/lex_writer.h"
#include "dictionary/word_search.h"
#include "temp_dir.h"

namespace quandry::test_support {

// Throws on a word the writer does not accept, so a bad test list cannot yield a shorter
// dictionary unnoticed.
std::string lexFileBytes(const std::vector<std::string>& words) {
  LexWriter writer;
  for (const std::string& word : words) {
    if (writer.addWord(word) != WriteResult::Written) throw std::invalid_argument("cannot write " + word);
  }
  writer.finish();
  return std::string(writer.bytes().begin(), writer.bytes().end());
}

namespace {

// The bytes of a dictionary of the words in the order the file needs.
std::string sortedLexFileBytes(std::vector<std::string> words) {
  std::sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    // Shorter words come first, then byte order: "ten" follows "at", though "abbas" follows
    // "cabs".
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return lexFileBytes(words);
}

}  // namespace

void writeDictionary(const std::string& name, std::vector<std::string> words) {
  writeFile(name, sortedLexFileBytes(std::move(words)));
}

void writeDictionary(MemoryFolder& folder, const std::string& name, std::vector<std::string> words) {
  folder.write(name, sortedLexFileBytes(std::move(words)));
}

void writeUserDictionary(MemoryFolder& folder, const std::string& name, const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + "\r\n";
  folder.write(name, text);
}

std::string bytesOf(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

// Returns the matches in order, and in `end` the status that stopped the search.
SearchRun runSearch(DictionaryReader& reader, SearchMode mode, const char* pattern, const std::string& source,
                    int minimumLength, char startLetter) {
  SearchRun run;
  char word[kWordBufferSize];
  WordSearch search(reader, WordQuery{mode, pattern, source, minimumLength, startLetter});
  SearchStatus status = search.next(word);
  while (status == SearchStatus::Found) {
    run.words.emplace_back(word);
    // Turns a search that goes round for ever into a failure.
    if (run.words.size() > 1000000) throw std::runtime_error("search does not end");
    status = search.next(word);
  }
  run.end = status;
  return run;
}

std::vector<std::string> dumpWords(const std::string& name) {
  TestContext test;
  DictionaryReader reader(test.context, name.c_str(), kSearchBufferSize);
  // Starts at the first slot, so every length is read.
  reader.startAt(1, 'a');
  std::vector<std::string> words;
  while (reader.readNext()) words.emplace_back(reader.currentWord());
  return words;
}

void ScriptedEngineHost::noFileHandles() { throw std::runtime_error("no file handles"); }

// Notes the counter at each poll and lets the search go on.
bool PollRecorder::stopRequested() {
  counts.push_back(context.poll.pollCounter);
  return false;
}

// Throws so that control does not return to the reader.
void PollRecorder::noFileHandles() { throw std::runtime_error("no file handles"); }

}  // namespace quandry::test_support
