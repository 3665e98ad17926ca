#pragma once

#include <optional>

#include "dictionary/dictionary_reader.h"
#include "search/word_list_search.h"

/// A large dictionary searched by several threads at once, each reading its
/// own run of sections, for the patterns that read a file from its first
/// section to its end: no letter to seek by, no Source. The matches reach
/// the handler in the file's order, as a single reader finds them.
namespace quandry {

/// Least bytes a thread's part holds: below it a thread costs more than it
/// saves. A part of 256 KiB took as long as the thread's start and its wait
/// for the others on a busy machine (*q* on the 415,000-word list, 1.4 MiB,
/// 1.9 times as long on fifteen threads as on one).
inline constexpr std::uint64_t kLeastPartBytes = 512 * 1024;

/// Searches the file `reader` has open in parts when the pattern and the
/// file's size call for it; nullopt when it is better read by `reader`
/// alone (two parts and fewer, a pattern of '?' and '*' alone). The file is
/// cut into as many parts of `leastPartBytes` or more as there are threads
/// to read them; this thread reads the first and hands
/// its matches on as it finds them, the others' follow once read. Where the
/// parts do not join up as one reading would (a file not as the writer makes
/// them), one reader reads the file again and hands on what was not handed
/// on yet. This thread reads with `context`; the others with contexts of
/// their own, whose host asks them to stop once this one has.
/// `metDamage`, when given, says whether a reader of the file met bytes it
/// could not decode.
std::optional<SearchOutcome> searchFileInParts(const DictionaryReader& reader, SearchContext& context, SearchMode mode,
                                               const char* pattern, int minimumLength, const MatchHandler& handler,
                                               std::uint64_t leastPartBytes = kLeastPartBytes,
                                               bool* metDamage = nullptr);
/// The same, handing each match on with its place in the file.
std::optional<SearchOutcome> searchFileInParts(const DictionaryReader& reader, SearchContext& context, SearchMode mode,
                                               const char* pattern, int minimumLength,
                                               const PlacedMatchHandler& handler,
                                               std::uint64_t leastPartBytes = kLeastPartBytes,
                                               bool* metDamage = nullptr);

}  // namespace quandry
