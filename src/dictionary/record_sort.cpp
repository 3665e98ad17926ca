#include "dictionary/record_sort.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quandry {
namespace {

// Below this many records a radix pass costs more than it saves.
constexpr std::size_t kFewRecords = 32;

void swapRecords(char* a, char* b, std::size_t width) {
  char held[kWidestRecord];
  std::memcpy(held, a, width);
  std::memcpy(a, b, width);
  std::memcpy(b, held, width);
}

// Records of `width` bytes that agree on their first `depth` bytes, by the rest.
void insertionSort(char* records, std::size_t count, std::size_t width, std::size_t depth) {
  const std::size_t rest = width - depth;
  char held[kWidestRecord];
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

// Records that agree on their first `depth` bytes, by the rest.
void sortFrom(char* records, std::size_t count, std::size_t width, std::size_t depth) {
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
      sortFrom(records + start[b] * width, start[b + 1] - start[b], width, depth + 1);
    }
    return;
  }
}

}  // namespace

void sortRecords(char* records, std::size_t count, std::size_t width) { sortFrom(records, count, width, 0); }

bool recordsInOrder(const char* records, std::size_t count, std::size_t width) {
  for (std::size_t i = 1; i < count; ++i) {
    if (std::memcmp(records + (i - 1) * width, records + i * width, width) > 0) return false;
  }
  return true;
}

}  // namespace quandry
