#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli_command.h"
#include "cli_output.h"
#include "dictionary/lex_check.h"
#include "dictionary/score_file.h"
#include "platform/data_folder.h"
#include "platform/dos_files.h"
#include "platform/regular_file.h"
#include "userdict/user_dictionary_check.h"

namespace quandry::cli {
namespace {

/// The verdict on one file, read in pieces and only as far as its first
/// fault; nullopt with errno set when it cannot be read.
std::optional<LexCheck> checkFile(const char* name) {
  const int fd = openRegularFile(name, O_RDONLY);
  if (fd < 0) return std::nullopt;
  const std::optional<LexCheck> verdict = checkLexFile(fd);
  const int error = errno;
  ::close(fd);
  errno = error;
  return verdict;
}

/// True for a file the check takes as a user dictionary: any "*.usr", and
/// the backup "quandry.bak", in any case.
bool isUserDictionaryName(const char* name) {
  return hasExtension(fileNameOf(name), "usr") || equalIgnoringCase(fileNameOf(name), kUserBackupFileName);
}

/// Reads a whole file; false with errno set when it cannot be read.
bool readWhole(const char* name, std::string& bytes) {
  bytes.clear();
  return readRegularFileInPieces(name, [&bytes](std::string_view piece) {
    bytes.append(piece);
    return true;
  });
}

/// One line about a kind of finding, when any line has it.
void describe(const char* name, const UserLineFinding& finding, const std::string& what, const char* effect,
              bool problem) {
  if (finding.lines == 0) return;
  const std::string line = std::string(name) + ": line " + std::to_string(finding.firstLine) +
                           (finding.word.empty() ? "" : " ('" + finding.word + "')") + " " + what + " (" +
                           std::to_string(finding.lines) + (finding.lines == 1 ? " line" : " lines") + "): " + effect;
  if (problem) {
    report("%s", line.c_str());
  } else {
    standardOutput().line(line);
  }
}

/// Checks a user dictionary as one and says what it found; true when every
/// line is read as a word that a pattern of letters names.
bool checkUserFile(const char* name, const std::string& bytes) {
  const UserDictionaryCheck check = checkUserDictionary(bytes);
  OutputBuffer& out = standardOutput();
  const std::string words = std::to_string(check.words) + (check.words == 1 ? " word" : " words");
  if (check.asWritten() && check.readWhole()) {
    out.line(std::string(name) + ": sound user dictionary, " + words);
    return true;
  }
  out.line(std::string(name) + ": user dictionary, " + words + ", edited by hand");
  describe(name, check.outOfOrder, "comes before '" + check.outOfOrder.other + "' above it",
           "out of order, yet every search reads the words sorted", false);
  describe(name, check.capitals, "has capitals", "searched in lower case", false);
  describe(name, check.repeated, "repeats line " + check.repeated.other, "the word is found once", false);
  describe(name, check.blank, "is blank", "it holds no word", false);
  describe(name, check.lineFeedOnly, "ends in LF, not CR LF", "both are read", false);
  out.flush();
  describe(name, check.tooLong, "is longer than 19 characters", "it is read as several words", true);
  describe(name, check.otherCharacters, "holds characters other than a-z", "only wildcards find it", true);
  return check.readWhole();
}

/// The verdict on the score file beside a sound dictionary; nullopt when
/// there is none (its words score 50).
std::optional<ScoreFileCheck> checkScores(const char* dictionary, const std::string& scores) {
  std::string scoreBytes;
  if (!readWhole(scores.c_str(), scoreBytes)) {
    if (errno == ENOENT) return std::nullopt;
    return ScoreFileCheck{false, 0, std::string("cannot be read: ") + openFailureText(errno)};
  }
  std::string bytes;
  std::vector<std::string> words;
  if (!readWhole(dictionary, bytes)) return ScoreFileCheck{false, 0, "its dictionary cannot be read"};
  const std::span<const std::uint8_t> lex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  checkLexBytes(lex, &words);
  return checkScoreFile({reinterpret_cast<const std::uint8_t*>(scoreBytes.data()), scoreBytes.size()}, lex, words);
}

}  // namespace

int runCheck(const Command& self, Arguments arguments) {
  std::vector<const char*> files;
  if (std::optional<int> early = takeFileArguments(self, arguments, files)) return *early;
  OutputBuffer& out = standardOutput();
  bool damaged = false;
  bool unreadable = false;
  std::string text;
  for (const char* name : files) {
    if (isUserDictionaryName(name)) {
      if (!readWhole(name, text)) {
        report("cannot read %s: %s", name, openFailureText(errno));
        unreadable = true;
      } else if (!checkUserFile(name, text)) {
        damaged = true;
      }
      continue;
    }
    const std::optional<LexCheck> verdict = checkFile(name);
    if (!verdict) {
      report("cannot read %s: %s", name, openFailureText(errno));
      unreadable = true;
      continue;
    }
    if (!verdict->sound) {
      out.flush();
      report("%s: damaged at offset %llu: %s", name, static_cast<unsigned long long>(verdict->faultOffset),
             verdict->fault.c_str());
      damaged = true;
      continue;
    }
    out.write(name);
    out.write(": sound, " + std::to_string(verdict->wordCount) + " words");
    const std::string scoresName = scoreFileName(name);
    const std::optional<ScoreFileCheck> scores = checkScores(name, scoresName);
    if (!scores) {
      out.line("");
      continue;
    }
    if (scores->sound) {
      out.line("; " + scoresName + ": sound");
      continue;
    }
    out.line("");
    out.flush();
    report("%s: damaged at offset %llu: %s", scoresName.c_str(), static_cast<unsigned long long>(scores->faultOffset),
           scores->fault.c_str());
    damaged = true;
  }
  if (unreadable) return kExitUsage;
  return damaged ? kExitNothing : kExitSuccess;
}

}  // namespace quandry::cli
