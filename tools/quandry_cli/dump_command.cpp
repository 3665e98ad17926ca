#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "cli_command.h"
#include "cli_output.h"
#include "dictionary/dictionary_reader.h"
#include "platform/regular_file.h"

namespace quandry::cli {

int runDump(const Command& self, Arguments arguments) {
  std::vector<const char*> files;
  if (std::optional<int> early = takeFileArguments(self, arguments, files)) return *early;
  OutputBuffer& out = standardOutput();
  int status = kExitSuccess;
  for (const char* name : files) {
    errno = 0;
    DictionaryReader reader(name, kSearchBufferSize);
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
    while (reader.readNext()) out.line(reader.currentWord());
    if (reader.damaged()) {
      out.flush();
      report("%s is damaged at offset %llu; the words before it are listed", name,
             static_cast<unsigned long long>(reader.faultOffset()));
      if (status == kExitSuccess) status = kExitNothing;
    }
  }
  return status;
}

}  // namespace quandry::cli
