#include "search/phrase_memo.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace quandry {
namespace {

/// a * b, or nothing past 64 bits.
std::optional<std::uint64_t> times(std::uint64_t a, std::uint64_t b) {
  std::uint64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return std::nullopt;
  return product;
}

}  // namespace

std::optional<PoolNumbers> PoolNumbers::forPools(const std::array<int, 26>& most, std::uint64_t further) {
  PoolNumbers numbers;
  for (std::size_t i = 0; i < most.size(); ++i) {
    numbers.weights_[i] = numbers.pools_;
    const std::optional<std::uint64_t> next = times(numbers.pools_, static_cast<std::uint64_t>(most[i]) + 1);
    if (!next) return std::nullopt;
    numbers.pools_ = *next;
  }
  // Every number and its + 1 below 2^64.
  const std::optional<std::uint64_t> all = times(numbers.pools_, further + 1);
  if (!all || *all == ~std::uint64_t{0}) return std::nullopt;
  return numbers;
}

std::uint64_t PoolNumbers::numberOf(const std::array<std::uint8_t, 26>& counts) const {
  std::uint64_t number = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) number += counts[i] * weights_[i];
  return number;
}

std::array<std::uint8_t, 26> PoolNumbers::countsOf(std::uint64_t number) const {
  std::array<std::uint8_t, 26> counts{};
  for (std::size_t i = counts.size(); i-- > 0;) {
    counts[i] = static_cast<std::uint8_t>(number / weights_[i]);
    number %= weights_[i];
  }
  return counts;
}

namespace {

// Each step: the difference from the word before (from 0 for the first),
// doubled, plus 1 when it ends a phrase, in 7-bit groups, low first.
constexpr std::uint64_t kMostBytes = (std::uint64_t{1} << 22) - 1;

std::uint64_t placeOf(std::uint64_t first, std::uint64_t count, std::uint16_t start) {
  return first << 32 | count << 10 | (start + 1u);
}

/// Zeroed memory with every page already faulted in: pages first touched by
/// threads at the same time wait for each other in the kernel (calloc, and a
/// malloc and memset the compiler makes one, leave them untouched).
void* writtenThrough(std::size_t bytes) {
  constexpr std::size_t kPage = 4096;
  void* memory = std::calloc(bytes, 1);
  volatile std::uint8_t* const at = static_cast<std::uint8_t*>(memory);
  for (std::size_t i = 0; memory != nullptr && i < bytes; i += kPage) at[i] = 0;
  return memory;
}

}  // namespace

PhraseMemo::PhraseMemo(std::size_t budgetBytes, std::uint64_t levels) {
  // Half the room for the table at most, a quarter of it empty.
  std::size_t slots = 1024;
  while (slots * 3 / 4 < levels && (slots * 2) * sizeof(Slot) <= budgetBytes / 2) slots *= 2;
  slotMask_ = slots - 1;
  mostLevels_ = slots * 3 / 4;
  slots_ = static_cast<Slot*>(writtenThrough(slots * sizeof(Slot)));
  byteRoom_ = budgetBytes > slots * sizeof(Slot) ? budgetBytes - slots * sizeof(Slot) : 0;
  bytes_ = static_cast<std::uint8_t*>(std::malloc(std::max<std::size_t>(byteRoom_, 1)));
  if (slots_ == nullptr || bytes_ == nullptr) {
    mostLevels_ = 0;
    byteRoom_ = 0;
  }
}

PhraseMemo::~PhraseMemo() {
  std::free(slots_);
  std::free(bytes_);
}

std::size_t PhraseMemo::slotOf(std::uint64_t key) const {
  std::uint64_t h = key + 1;
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdu;
  h ^= h >> 33;
  for (std::size_t slot = h & slotMask_;; slot = (slot + 1) & slotMask_) {
    const std::uint64_t held = std::atomic_ref<std::uint64_t>(slots_[slot].key).load(std::memory_order_acquire);
    if (held == 0 || held == key + 1) return slot;
  }
}

PhraseMemo::Level PhraseMemo::find(std::uint64_t key) const {
  Level level;
  if (mostLevels_ == 0) return level;
  Slot& slot = slots_[slotOf(key)];
  const std::uint64_t place = std::atomic_ref<std::uint64_t>(slot.place).load(std::memory_order_acquire);
  if ((place & 0x3ff) == 0) return level;
  level.found = true;
  level.start = static_cast<std::uint16_t>((place & 0x3ff) - 1);
  level.steps = bytes_ + (place >> 32);
  level.end = level.steps + ((place >> 10) & kMostBytes);
  return level;
}

bool PhraseMemo::keep(std::uint64_t key, std::uint16_t start, std::span<const std::uint32_t> steps, Writer& writer) {
  if (start > kMostStart || mostLevels_ == 0) return false;
  std::vector<std::uint8_t>& encoded = writer.encoded;
  encoded.clear();
  std::uint32_t previous = 0;
  for (std::uint32_t step : steps) {
    const std::uint32_t word = step & ~kCompletes;
    std::uint32_t value = (word - previous) << 1 | ((step & kCompletes) != 0 ? 1 : 0);
    previous = word;
    for (; value >= 0x80; value >>= 7) encoded.push_back(static_cast<std::uint8_t>(value | 0x80));
    encoded.push_back(static_cast<std::uint8_t>(value));
  }
  if (encoded.size() > kMostBytes) return false;

  // Find the level's slot, or take an empty one while there are enough left.
  Slot* slot = nullptr;
  for (;;) {
    slot = &slots_[slotOf(key)];
    std::atomic_ref<std::uint64_t> held(slot->key);
    std::uint64_t expected = 0;
    if (held.load(std::memory_order_acquire) == key + 1) break;
    if (std::atomic_ref<std::uint64_t>(levels_).fetch_add(1, std::memory_order_relaxed) >= mostLevels_) return false;
    if (held.compare_exchange_strong(expected, key + 1, std::memory_order_acq_rel)) break;
    // Another thread took the slot first, for this level or another: look again.
    std::atomic_ref<std::uint64_t>(levels_).fetch_sub(1, std::memory_order_relaxed);
  }
  std::atomic_ref<std::uint64_t> place(slot->place);
  const std::uint64_t was = place.load(std::memory_order_acquire);
  if ((was & 0x3ff) != 0 && (was & 0x3ff) - 1 <= start) return true;  // as good already

  if (writer.left < encoded.size()) {
    // A run of bytes of the writer's own, its pages touched here.
    constexpr std::size_t kRun = 64 * 1024;
    const std::size_t run = std::max(kRun, encoded.size());
    const std::uint64_t at = std::atomic_ref<std::uint64_t>(used_).fetch_add(run, std::memory_order_relaxed);
    if (at + run > byteRoom_ || at + run > 0xffffffffu) return false;
    writer.at = bytes_ + at;
    writer.left = run;
    std::memset(writer.at, 0, run);
  }
  const std::uint64_t first = static_cast<std::uint64_t>(writer.at - bytes_);
  std::copy(encoded.begin(), encoded.end(), writer.at);
  writer.at += encoded.size();
  writer.left -= encoded.size();
  const std::uint64_t now = placeOf(first, encoded.size(), start);
  // A level read again from an earlier start replaces what it held (its old
  // steps stay where they were, for a reader that is reading them).
  std::uint64_t expected = was;
  while (!place.compare_exchange_weak(expected, now, std::memory_order_acq_rel)) {
    if ((expected & 0x3ff) != 0 && (expected & 0x3ff) - 1 <= start) return true;
  }
  return true;
}

}  // namespace quandry
