#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/engine_host.h"
#include "dictionary/search_context.h"
#include "dictionary/search_status.h"
#include "named_case.h"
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

/// An engine host that says stop at one poll only: the `stopAtPoll`-th time
/// it is asked (counting from 1; 0: never). Without file handles it throws.
class ScriptedEngineHost : public EngineHost {
 public:
  explicit ScriptedEngineHost(int stopAtPoll = 0) : stopAtPoll_(stopAtPoll) {}
  bool stopRequested() override { return ++polls_ == stopAtPoll_; }
  [[noreturn]] void noFileHandles() override;

  /// How often the host was asked.
  int polls() const { return polls_; }

 private:
  int stopAtPoll_;
  int polls_ = 0;
};

/// A search context for a test, with a host of its own that says stop at
/// the `stopAtPoll`-th poll (0: never).
struct TestContext {
  explicit TestContext(int stopAtPoll = 0) : host(stopAtPoll) {}
  ScriptedEngineHost host;
  SearchContext context{host};
};

/// A host that notes the count each poll of its context comes at; it never
/// says stop.
class PollRecorder final : public EngineHost {
 public:
  bool stopRequested() override;
  [[noreturn]] void noFileHandles() override;

  SearchContext context{*this};
  std::vector<std::uint16_t> counts;
};

}  // namespace quandry::test_support
