#pragma once

#include <cstdint>

/// How the answers of a search are put before the user: in the order the
/// search finds them (as always), by score or longest first, above a score
/// floor, and how many.
namespace quandry {

enum class RankOrder {
  Found,   // the search's own order
  Score,   // highest score first; for phrases fewer words, then the weakest word, then the total
  Length,  // longest first; for phrases the most letters, then fewer words
};

struct Ranking {
  RankOrder order = RankOrder::Found;
  int minScore = -1;       // -1: no floor; else every word scores at least this
  std::uint64_t most = 0;  // 0: every answer; else at most this many

  bool ranked() const { return order != RankOrder::Found; }
  /// True when any of the three is asked for: each word or set of words is then listed once.
  bool active() const { return ranked() || minScore >= 0 || most != 0; }
};

}  // namespace quandry
