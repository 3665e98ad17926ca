// Arbitrary bytes as a dictionary file (and as a user dictionary), searched
// with a pattern, Source letters and limits taken from the input's head.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dictionary_reader.h"
#include "dictionary/engine_host.h"
#include "dictionary/lex_check.h"
#include "dictionary/lex_writer.h"
#include "dictionary/next_match.h"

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

/// A keyboard that has ESC waiting at one chosen poll.
class FuzzHost : public EngineHost {
 public:
  explicit FuzzHost(int escapeAtPoll) : escapeAtPoll_(escapeAtPoll) {}
  bool keyWaiting() override { return ++polls_ == escapeAtPoll_ || pending_ > 0; }
  int readRawKey() override {
    if (pending_ > 0) return pending_-- == 1 ? 27 : 0;
    pending_ = 1;
    return 0;  // an extended key first, then ESC
  }
  [[noreturn]] void noFileHandles() override { std::abort(); }

 private:
  int escapeAtPoll_;
  int polls_ = 0;
  int pending_ = 0;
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

/// Runs one search to its end; it must end, and every word must fit the buffer.
void searchToTheEnd(DictionaryReader& reader, SearchMode mode, const std::string& pattern, const std::string& source,
                    int minimumLength, char startLetter, std::size_t fileSize) {
  char word[kWordBufferSize + 8];
  std::memset(word, 0x55, sizeof word);
  std::size_t found = 0;
  SearchStatus status = nextMatch(reader, word, mode, pattern.c_str(), source, minimumLength, startLetter);
  while (status == SearchStatus::Found) {
    if (std::strlen(word) > static_cast<std::size_t>(kWordFieldLength)) std::abort();
    if (++found > fileSize + 1) std::abort();  // every word takes at least one byte
    status = nextMatch(reader, word, mode, nullptr, "", 0, 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Letters and wildcards, and a few characters callers never pass.
  static const char kPatternCharacters[] = "abcdefghijklmnopqrstuvwxyz?* #A\xff";
  static const char kSourceCharacters[] = "abcdefghijklmnopqrstuvwxyz# ";
  Head head(data, size);
  const std::uint8_t flags = head.take();
  const SearchMode mode = (flags & 1) ? SearchMode::AnagramSearch : SearchMode::PatternSearch;
  const int minimumLength = (flags >> 2) % 20;
  std::string pattern;
  for (int n = head.take() % 36; n > 0; --n) pattern.push_back(kPatternCharacters[head.take() % 32]);
  std::string source;
  for (int n = head.take() % 41; n > 0; --n) source.push_back(kSourceCharacters[head.take() % 28]);
  const char startLetter = static_cast<char>(head.take());
  const unsigned pollInterval = head.take();
  const int escapeAtPoll = head.take() % 8;
  const std::uint8_t* file = data + head.used();
  const std::size_t fileSize = size - head.used();
  writeBytes(file, fileSize);

  resetReaderState();
  resetSearchState();
  FuzzHost host(escapeAtPoll == 0 ? -1 : escapeAtPoll);
  setEngineHost(&host);
  {
    DictionaryReader reader(filePath(), 64 + pollInterval);
    reader.setPollInterval(pollInterval);
    searchToTheEnd(reader, mode, pattern, source, minimumLength, startLetter, fileSize);
  }
  {
    UserDictionaryReader reader(filePath(), 64);
    reader.setPollInterval(pollInterval);
    searchToTheEnd(reader, mode, pattern, source, minimumLength, startLetter, fileSize);
  }
  {
    // The phrase search's way in: the file read once into memory.
    FileImages images;
    DictionaryReader reader(filePath(), images);
    searchToTheEnd(reader, mode, pattern, source, minimumLength, startLetter, fileSize);
    if (const FileImage* image = reader.image()) image->words();
    UserDictionaryReader user(filePath(), images);
    searchToTheEnd(user, mode, pattern, source, minimumLength, startLetter, fileSize);
  }
  setEngineHost(nullptr);

  // A file the check calls sound decodes to the check's words, and those
  // words written again make a sound file with the same words.
  std::vector<std::string> words;
  const LexCheck verdict = checkLexBytes(std::span(file, fileSize), &words);
  if (verdict.sound) {
    DictionaryReader reader(filePath(), 4096);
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
