#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

/// The phrase a threaded phrase search is trying, for the screen's progress
/// entry. The thread that hands the phrases on asks at each of its polls;
/// each search thread then hands in the phrase it tries next, once per ask,
/// so that trying a phrase costs a thread one look at a counter.
namespace quandry {

class PhraseProgress {
 public:
  /// A search thread's phrase in part `segment` of the search; `answered`
  /// is the thread's own record of the last ask it answered. The phrase of
  /// the earliest part is kept, the one the phrases handed on come from next.
  void offer(std::size_t segment, std::uint64_t& answered, const std::string& phrase) {
    const std::uint64_t asked = asked_.load(std::memory_order_relaxed);
    if (asked == answered) return;
    answered = asked;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!segment_ || segment < *segment_) {
      segment_ = segment;
      phrase_ = phrase;
    }
  }

  /// The phrase handed in since the last ask, if any; then asks again.
  std::optional<std::string> takeAndAsk() {
    std::optional<std::string> taken;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (segment_) taken = std::move(phrase_);
      segment_.reset();
    }
    asked_.fetch_add(1, std::memory_order_relaxed);
    return taken;
  }

 private:
  std::atomic<std::uint64_t> asked_{0};
  std::mutex mutex_;
  std::optional<std::size_t> segment_;
  std::string phrase_;
};

}  // namespace quandry
