#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/engine_host.h"
#include "dictionary/search_status.h"
#include "platform/memory_folder.h"

/// Helpers for the dictionary engine's tests.
namespace quandry::test_support {

/// The bytes of a dictionary file holding these words, written in this order.
std::string lexFileBytes(const std::vector<std::string>& words);
/// Writes a dictionary file of the current directory holding the words,
/// sorted into the order the file needs (length, then alphabetical).
void writeDictionary(const std::string& name, std::vector<std::string> words);
/// The same into a data folder held in memory.
void writeDictionary(MemoryFolder& folder, const std::string& name, std::vector<std::string> words);
/// Writes a user dictionary into a folder held in memory: a word a line, each ended by CR LF.
void writeUserDictionary(MemoryFolder& folder, const std::string& name, const std::vector<std::string>& words);
/// The bytes as a string, for writing and comparing.
std::string bytesOf(std::initializer_list<int> values);

/// One search run to its end: the words found and the status that ended it.
struct SearchRun {
  std::vector<std::string> words;
  SearchStatus end = SearchStatus::Found;
};
SearchRun runSearch(DictionaryReader& reader, SearchMode mode, const char* pattern, const std::string& source = "",
                    int minimumLength = 0, char startLetter = 0);

/// Every word of a dictionary file in stream order, read with the decoder.
std::vector<std::string> dumpWords(const std::string& name);

/// An engine host with a scripted keyboard: its keys show as waiting once
/// keyWaiting has been asked `pollsBeforeKeys` times.
class ScriptedEngineHost : public EngineHost {
 public:
  ScriptedEngineHost(int pollsBeforeKeys, std::vector<int> keys);
  ~ScriptedEngineHost() override;
  bool keyWaiting() override;
  int readRawKey() override;
  [[noreturn]] void noFileHandles() override;

  int polls() const { return polls_; }
  std::size_t keysLeft() const { return keys_.size(); }

 private:
  int pollsBeforeKeys_;
  std::deque<int> keys_;
  int polls_ = 0;
};

/// An engine host that notes the count each keyboard poll comes at; no key
/// is ever waiting.
class PollRecorder final : public EngineHost {
 public:
  PollRecorder();
  ~PollRecorder() override;
  bool keyWaiting() override;
  int readRawKey() override;
  [[noreturn]] void noFileHandles() override;

  std::vector<std::uint16_t> counts;
};

/// Table cases print as their name in test listings.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

/// Puts the engine's global state back to start-up.
void resetEngineState();

}  // namespace quandry::test_support
