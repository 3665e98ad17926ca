/*
 * Prints the words of each dictionary file given, one to a line, with a semicolon and a score
 * after each when the option asks for it. One search context and one output buffer serve all the
 * files, and a file that cannot be opened, is no dictionary or turns out damaged does not stop
 * those after it. The exit status remembers the trouble: kExitUsage overwrites what was there,
 * while kExitNothing replaces only success.
 */
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_engine_host.h"
#include "cli_output.h"
#include "dictionary/dictionary_reader.h"
#include "dictionary/lex_scores.h"
#include "platform/regular_file.h"

namespace quandry::cli {

int runDump(const Command& self, Arguments arguments) {
  bool withScores = false;
  static constexpr Option kOptions[] = {{"scores", 0, false}};
  std::vector<const char*> files;
  const auto take = [&](std::size_t, const char*) -> std::optional<int> {
    withScores = true;
    return std::nullopt;
  };
  if (std::optional<int> early = takeFileArguments(self, arguments, kOptions, take, files)) return *early;
  OutputBuffer& out = standardOutput();
  int status = kExitSuccess;
  SearchContext context = commandContext();
  for (const char* name : files) {
    // Cleared so that a failure left by an earlier file is not reported for this one; if opening
    // fails and errno is still 0, EMFILE stands in.
    errno = 0;
    DictionaryReader reader(context, name, kSearchBufferSize);
    if (!reader.hasStream()) {
      report("cannot open %s: %s", name, openFailureText(errno != 0 ? errno : EMFILE));
      status = kExitUsage;
      continue;
    }
    if (!reader.isDictionary()) {
      report("%s is not a dictionary file", name);
      if (status == kExitSuccess) status = kExitNothing;
      continue;
    }
    reader.startAt(1, 'a');
    if (withScores) {
      LexScores scores(name);
      while (reader.readNext()) {
        const std::string_view word = reader.currentWord();
        const int score = scores.find(word);
        out.write(word);
        out.write(";");
        // A negative result from find means the word has no score of its own.
        out.line(std::to_string(score < 0 ? kDefaultScore : score));
      }
    } else {
      while (reader.readNext()) out.line(reader.currentWord());
    }
    // readNext returns false at damage as well as at the end, so only this test after the loop
    // tells them apart.
    if (reader.damaged()) {
      // Sends the buffered words out before the message that speaks of them.
      out.flush();
      report("%s is damaged at offset %llu; the words before it are listed", name,
             static_cast<unsigned long long>(reader.faultOffset()));
      if (status == kExitSuccess) status = kExitNothing;
    }
  }
  return status;
}

}  // namespace quandry::cli
