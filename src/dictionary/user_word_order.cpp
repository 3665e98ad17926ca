#include "dictionary/user_word_order.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "dictionary/byte_stream.h"
#include "dictionary/dictionary_reader.h"
#include "platform/ascii_case.h"
#include "platform/dos_files.h"

namespace quandry {
namespace {

constexpr std::size_t kLongest = kWordFieldLength;
using LengthCounts = std::array<std::size_t, kLongest + 1>;

// Below this many records a radix pass costs more than it saves.
constexpr std::size_t kFewRecords = 32;

void swapRecords(char* a, char* b, std::size_t width) {
  char held[kLongest];
  std::memcpy(held, a, width);
  std::memcpy(a, b, width);
  std::memcpy(b, held, width);
}

// Records of `width` bytes that agree on their first `depth` bytes, by the rest.
void insertionSort(char* records, std::size_t count, std::size_t width, std::size_t depth) {
  const std::size_t rest = width - depth;
  char held[kLongest];
  for (std::size_t i = 1; i < count; ++i) {
    char* const at = records + i * width;
    if (std::memcmp(at - width + depth, at + depth, rest) <= 0) continue;
    std::memcpy(held, at, width);
    std::size_t j = i;
    for (; j > 0 && std::memcmp(records + (j - 1) * width + depth, held + depth, rest) > 0; --j) {
      std::memcpy(records + j * width, records + (j - 1) * width, width);
    }
    std::memcpy(records + j * width, held, width);
  }
}

// Most-significant-byte radix sort in place of records that agree on their
// first `depth` bytes: each pass deals the records out by one byte, so the
// work is in proportion to the bytes sorted.
void sortRecords(char* records, std::size_t count, std::size_t width, std::size_t depth) {
  for (; count > 1 && depth < width; ++depth) {
    if (count <= kFewRecords) {
      insertionSort(records, count, width, depth);
      return;
    }
    std::array<std::size_t, 257> start{};
    for (std::size_t i = 0; i < count; ++i) ++start[static_cast<unsigned char>(records[i * width + depth]) + 1u];
    // Every record has the same byte here: on to the next.
    if (start[static_cast<unsigned char>(records[depth]) + 1u] == count) continue;
    for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    std::array<std::size_t, 256> next;
    std::copy(start.begin(), start.end() - 1, next.begin());
    for (std::size_t b = 0; b < next.size(); ++b) {
      while (next[b] < start[b + 1]) {
        char* const record = records + next[b] * width;
        const auto byte = static_cast<unsigned char>(record[depth]);
        if (byte == b) {
          ++next[b];
        } else {
          swapRecords(record, records + next[byte]++ * width, width);
        }
      }
    }
    for (std::size_t b = 0; b < next.size(); ++b) {
      sortRecords(records + start[b] * width, start[b + 1] - start[b], width, depth + 1);
    }
    return;
  }
}

bool inOrder(const char* records, std::size_t count, std::size_t width) {
  for (std::size_t i = 1; i < count; ++i) {
    if (std::memcmp(records + (i - 1) * width, records + i * width, width) > 0) return false;
  }
  return true;
}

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
    if (!inOrder(records, placed[length], length)) sortRecords(records, placed[length], length, 0);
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
