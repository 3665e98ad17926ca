// Arbitrary bytes as a dictionary file (and as a user dictionary), searched
// with a pattern, Source letters and limits taken from the input's head. The
// dictionary search runs at every walk width the processor has, and each
// must see what the walk one entry at a time sees.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/engine_host.h"
#include "dictionary/entry_walk.h"
#include "dictionary/lex_check.h"
#include "dictionary/lex_writer.h"
#include "dictionary/search_context.h"
#include "dictionary/walk_width.h"
#include "dictionary/word_search.h"

namespace {

using namespace quandry;

/// Reads the head of the input a byte at a time; zeros once it runs out.
class Head {
 public:
  Head(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t take() { return used_ < size_ ? data_[used_++] : 0; }
  std::size_t used() const { return used_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

/// A host that says stop at one chosen poll; it notes the count each poll
/// of its context comes at.
class FuzzHost : public EngineHost {
 public:
  explicit FuzzHost(int stopAtPoll) : stopAtPoll_(stopAtPoll) {}
  bool stopRequested() override {
    pollCounts.push_back(context.poll.pollCounter);
    return ++polls_ == stopAtPoll_;
  }
  [[noreturn]] void noFileHandles() override { std::abort(); }

  SearchContext context{*this};
  std::vector<std::uint16_t> pollCounts;

 private:
  int stopAtPoll_;
  int polls_ = 0;
};

const char* filePath() {
  static std::string path = [] {
    char name[] = "/tmp/quandry-fuzz-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd < 0) std::abort();
    ::close(fd);
    return std::string(name);
  }();
  return path.c_str();
}

void writeBytes(const std::uint8_t* data, std::size_t size) {
  int fd = ::open(filePath(), O_WRONLY | O_TRUNC);
  if (fd < 0) std::abort();
  std::size_t done = 0;
  while (done < size) {
    ssize_t written = ::write(fd, data + done, size - done);
    if (written <= 0) std::abort();
    done += static_cast<std::size_t>(written);
  }
  ::close(fd);
}

/// What one search found and how it ended.
struct SearchRun {
  std::vector<std::string> words;
  SearchStatus end = SearchStatus::Found;
  bool operator==(const SearchRun&) const = default;
};

/// The search the input asks for.
struct Search {
  SearchMode mode = SearchMode::PatternSearch;
  std::string pattern;
  std::string source;
  int minimumLength = 0;
  char startLetter = 0;
  unsigned pollInterval = 0;
  int escapeAtPoll = 0;
  std::size_t fileSize = 0;
};

/// Runs one search to its end; it must end, and every word must fit the buffer.
SearchRun searchToTheEnd(DictionaryReader& reader, const Search& search) {
  char word[kWordBufferSize + 8];
  std::memset(word, 0x55, sizeof word);
  SearchRun run;
  WordSearch wordSearch(
      reader, WordQuery{search.mode, search.pattern, search.source, search.minimumLength, search.startLetter});
  SearchStatus status = wordSearch.next(word);
  while (status == SearchStatus::Found) {
    if (std::strlen(word) > static_cast<std::size_t>(kWordFieldLength)) std::abort();
    run.words.emplace_back(word);
    if (run.words.size() > search.fileSize + 1) std::abort();  // every word takes at least one byte
    status = wordSearch.next(word);
  }
  run.end = status;
  return run;
}

/// Everything a dictionary search shows of how it read the file: the
/// matches and its end, the counts the keyboard was asked at, and where a
/// damaged byte stopped it.
struct SearchTrace {
  SearchRun run;
  std::vector<std::uint16_t> pollCounts;
  std::uint16_t count = 0;
  bool damaged = false;
  std::uint64_t faultOffset = 0;
  std::uint64_t wordsRead = 0;
  bool operator==(const SearchTrace&) const = default;
};

/// The search on the file from disk, walking no wider than `width`.
SearchTrace traceSearch(const Search& search, WalkWidth width) {
  FuzzHost host(search.escapeAtPoll == 0 ? -1 : search.escapeAtPoll);
  SearchTrace trace;
  {
    DictionaryReader reader(host.context, filePath(), 64 + search.pollInterval);
    reader.setWalkWidth(width);
    reader.setPollInterval(search.pollInterval);
    trace.run = searchToTheEnd(reader, search);
    trace.damaged = reader.damaged();
    trace.faultOffset = reader.faultOffset();
    trace.wordsRead = reader.wordsRead();
  }
  trace.pollCounts = host.pollCounts;
  trace.count = host.context.poll.pollCounter;
  return trace;
}

/// The walk itself over the bytes after the index, at every width: each
/// must pass over the entries the walk one entry at a time passes over.
/// The input's head gives the words' length, the prefix, the stop letter
/// and the most entries.
void compareWalks(const std::uint8_t* file, std::size_t fileSize, const Search& search) {
  const std::size_t start = fileSize > kIndexBytes ? kIndexBytes : 0;
  if (start == fileSize) return;
  const std::vector<std::uint8_t> bytes(file + start, file + fileSize);  // a read past them is caught
  const std::uint8_t* const limit = bytes.data() + bytes.size();
  const int length = 1 + static_cast<int>(search.pollInterval % kMaxWordLength);
  const EntryCursor cursor{bytes.data(), length, search.escapeAtPoll % length, length};
  const auto stop = static_cast<std::uint8_t>(singleCode("qjxzw"[static_cast<unsigned char>(search.startLetter) % 5]));
  const std::uint32_t most = search.minimumLength == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(search.minimumLength);
  char expected[kWordFieldLength + 2] = "abcdefghijklmnopqrs";
  const PassedEntries reference = passEntries(WalkWidth::OneEntry, cursor, limit, stop, most, expected);
  // The letters the entry after the walk takes from the field.
  std::size_t kept = static_cast<std::size_t>(length);
  if (reference.entries > 0 && reference.after.next < limit && *reference.after.next < kFirstPairCode) {
    kept = std::min<std::size_t>(kept, *reference.after.next);
  }
  for (const WalkWidth width : kWalkWidths) {
    if (width == WalkWidth::OneEntry || !whyNoWalk(width).empty()) continue;
    char field[kWordFieldLength + 2] = "abcdefghijklmnopqrs";
    const PassedEntries passed = passEntries(width, cursor, limit, stop, most, field);
    if (passed.entries != reference.entries || passed.after.next != reference.after.next ||
        passed.after.length != reference.after.length || passed.after.prefix != reference.after.prefix ||
        passed.after.previousLength != reference.after.previousLength || std::memcmp(field, expected, kept) != 0) {
      std::abort();
    }
  }
}

}  // namespace

// Says once which walk widths the runs compare and which they cannot.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const WalkWidth width : kWalkWidths) {
    if (width == WalkWidth::OneEntry) continue;
    const std::string_view why = whyNoWalk(width);
    if (why.empty()) {
      std::fprintf(stderr, "fuzz_dictionary: the %d-byte walk is compared with the walk one entry at a time\n",
                   static_cast<int>(width));
    } else {
      std::fprintf(stderr, "fuzz_dictionary: the %d-byte walk is not compared: %.*s\n", static_cast<int>(width),
                   static_cast<int>(why.size()), why.data());
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Letters and wildcards, and a few characters callers never pass.
  static const char kPatternCharacters[] = "abcdefghijklmnopqrstuvwxyz?* #A\xff";
  static const char kSourceCharacters[] = "abcdefghijklmnopqrstuvwxyz# ";
  Head head(data, size);
  Search search;
  const std::uint8_t flags = head.take();
  search.mode = (flags & 1) ? SearchMode::AnagramSearch : SearchMode::PatternSearch;
  search.minimumLength = (flags >> 2) % 20;
  for (int n = head.take() % 36; n > 0; --n) search.pattern.push_back(kPatternCharacters[head.take() % 32]);
  for (int n = head.take() % 41; n > 0; --n) search.source.push_back(kSourceCharacters[head.take() % 28]);
  search.startLetter = static_cast<char>(head.take());
  search.pollInterval = head.take();
  search.escapeAtPoll = head.take() % 8;
  const std::uint8_t* file = data + head.used();
  search.fileSize = size - head.used();
  writeBytes(file, search.fileSize);

  compareWalks(file, search.fileSize, search);
  const SearchTrace reference = traceSearch(search, WalkWidth::OneEntry);
  for (const WalkWidth width : kWalkWidths) {
    if (width == WalkWidth::OneEntry || !whyNoWalk(width).empty()) continue;
    if (traceSearch(search, width) != reference) std::abort();
  }

  FuzzHost host(search.escapeAtPoll == 0 ? -1 : search.escapeAtPoll);
  SearchContext& context = host.context;
  {
    UserDictionaryReader reader(context, filePath(), 64);
    reader.setPollInterval(search.pollInterval);
    searchToTheEnd(reader, search);
  }
  {
    // The phrase search's way in: the file read once into memory.
    FileImages images;
    DictionaryReader reader(context, filePath(), images);
    searchToTheEnd(reader, search);
    if (const FileImage* image = reader.image()) image->words();
    UserDictionaryReader user(context, filePath(), images);
    searchToTheEnd(user, search);
  }

  // A file the check calls sound decodes to the check's words, and those
  // words written again make a sound file with the same words.
  std::vector<std::string> words;
  const LexCheck verdict = checkLexBytes(std::span(file, search.fileSize), &words);
  if (verdict.sound) {
    DictionaryReader reader(context, filePath(), 4096);
    reader.startAt(1, 'a');
    std::size_t i = 0;
    while (reader.readNext()) {
      if (i >= words.size() || reader.currentWord() != words[i]) std::abort();
      ++i;
    }
    if (i != words.size() || reader.damaged()) std::abort();
    LexWriter writer;
    for (const std::string& word : words) {
      if (writer.addWord(word) != WriteResult::Written) std::abort();
    }
    writer.finish();
    std::vector<std::string> again;
    if (!checkLexBytes(writer.bytes(), &again).sound || again != words) std::abort();
  }
  return 0;
}
