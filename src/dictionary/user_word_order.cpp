#include "dictionary/user_word_order.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "dictionary/byte_stream.h"
#include "dictionary/dictionary_reader.h"
#include "dictionary/record_sort.h"
#include "platform/ascii_case.h"
#include "platform/dos_files.h"

namespace quandry {
namespace {

constexpr std::size_t kLongest = kWordFieldLength;
using LengthCounts = std::array<std::size_t, kLongest + 1>;

}  // namespace

int readUserWord(ByteStream& stream, char* word) {
  for (;;) {
    int count = 0;
    if (stream.windowSize() >= kLongest) {
      // The whole read lies in the buffer: no refill to look for at each byte.
      const std::uint8_t* const bytes = stream.window();
      while (count < kWordFieldLength) {
        const char byte = static_cast<char>(bytes[count]);
        word[count++] = byte;
        if (byte == '\n') break;
      }
      stream.consume(static_cast<std::size_t>(count));
    } else {
      while (count < kWordFieldLength) {
        const int byte = stream.get();
        if (byte < 0) break;
        word[count++] = static_cast<char>(byte);
        if (byte == '\n') break;
      }
    }
    if (count == 0) return -1;
    int length = 0;
    while (length < count && word[length] != '\r' && word[length] != '\n' && word[length] != '\0') ++length;
    if (isBlankWord(std::string_view(word, static_cast<std::size_t>(length)))) continue;
    lowerAsciiInPlace(std::span<char>(word, static_cast<std::size_t>(length)));
    return length;
  }
}

bool userWordsInOrder(ByteStream& stream) {
  char words[2][kLongest];
  int lengths[2] = {0, 0};
  stream.seek(0);
  for (int at = 0;; at ^= 1) {
    lengths[at] = readUserWord(stream, words[at]);
    if (lengths[at] < 0) return true;
    const int before = lengths[at ^ 1];
    if (lengths[at] < before ||
        (lengths[at] == before && std::memcmp(words[at ^ 1], words[at], static_cast<std::size_t>(before)) >= 0)) {
      return false;
    }
  }
}

std::string orderedUserWords(ByteStream& stream) {
  char word[kLongest];
  LengthCounts counts{};
  stream.seek(0);
  for (int length; (length = readUserWord(stream, word)) >= 0;) ++counts[static_cast<std::size_t>(length)];

  // The words of each length lie side by side at the back as records of
  // that length; the room in front is what their line feeds will take, so
  // that they become the text in place.
  std::size_t words = 0;
  std::size_t letters = 0;
  for (std::size_t length = 1; length <= kLongest; ++length) {
    words += counts[length];
    letters += counts[length] * length;
  }
  std::string text(words + letters, '\0');
  LengthCounts start{};
  LengthCounts placed{};
  for (std::size_t length = 1, at = words; length <= kLongest; at += counts[length] * length, ++length) {
    start[length] = at;
  }
  stream.seek(0);
  for (int read; (read = readUserWord(stream, word)) >= 0;) {
    const auto length = static_cast<std::size_t>(read);
    // A file that grew since it was counted keeps the words counted.
    if (placed[length] == counts[length]) continue;
    std::memcpy(text.data() + start[length] + placed[length]++ * length, word, length);
  }

  // Each word is written no further on than where its record lies, so no
  // record is overwritten before it is read.
  std::size_t out = 0;
  for (std::size_t length = 1; length <= kLongest; ++length) {
    char* const records = text.data() + start[length];
    if (!recordsInOrder(records, placed[length], length)) sortRecords(records, placed[length], length);
    const char* last = nullptr;
    for (std::size_t i = 0; i < placed[length]; ++i) {
      const char* const record = records + i * length;
      if (last != nullptr && std::memcmp(last, record, length) == 0) continue;
      std::memmove(text.data() + out, record, length);
      last = text.data() + out;
      out += length;
      text[out++] = '\n';
    }
  }
  text.resize(out);
  if (out < text.capacity() / 2) text.shrink_to_fit();
  return text;
}

std::string orderedUserWords(std::string_view bytes) {
  ByteStream stream;
  stream.attach(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return orderedUserWords(stream);
}

}  // namespace quandry
