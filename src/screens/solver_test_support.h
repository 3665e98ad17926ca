#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/dictionary_test_support.h"
#include "dictionary/engine_host.h"
#include "dictionary/search_context.h"
#include "screens/match_list.h"
#include "screens/output_test_support.h"
#include "temp_dir.h"
#include "ui/console.h"

namespace quandry::test_support {

/// Writes a user dictionary: one word a line, each ended by CR LF.
inline void writeUserDictionary(const std::string& name, const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + "\r\n";
  writeFile(name, text);
}

/// The engine's poll takes the console's keys and stops at ESC, as in the program.
class ConsoleKeysHost : public EngineHost {
 public:
  bool stopRequested() override { return takeWaitingEscape(); }
  [[noreturn]] void noFileHandles() override { throw std::runtime_error("no file handles"); }
};

/// Screen tests of the searches: the output fixture, an empty match list and
/// a search context of the test's own, polling the scripted keyboard.
class SearchScreenTest : public OutputTest {
 protected:
  /// Types a pattern and Enter.
  void typePattern(const char* pattern) {
    terminal.pushText(pattern);
    terminal.pushKey(Key::Enter);
  }
  /// The waits whose screens show the text on the row, in order.
  std::vector<std::size_t> waitsShowing(int row, const std::string& text) const {
    std::vector<std::size_t> waits;
    for (std::size_t i = 0; i < terminal.screens.size(); ++i) {
      if (terminal.textAt(i, 1, row, kScreenColumns).find(text) != std::string::npos) waits.push_back(i);
    }
    return waits;
  }
  /// The last wait whose screen shows the text on the row.
  std::size_t lastWaitShowing(int row, const std::string& text) const {
    const std::vector<std::size_t> waits = waitsShowing(row, text);
    if (waits.empty()) throw std::runtime_error("no wait showed " + text + "\n" + screenDump());
    return waits.back();
  }

  ConsoleKeysHost host;
  SearchContext context{host};
};

}  // namespace quandry::test_support
