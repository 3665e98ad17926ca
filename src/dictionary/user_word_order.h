#pragma once

#include <string>
#include <string_view>

/// The user dictionary as people edit it: in any line order, in either
/// case, with LF or CR LF line ends and blank lines. Its words are read
/// whole and put in the order of a dictionary file, so that every search
/// finds each of them, and in the order it would from a sorted file.
namespace quandry {

/// The words of a user dictionary's bytes, each read as a reader reads a
/// line (at most 19 characters, up to a carriage return, line feed or zero
/// byte; blank ones dropped), lower-cased, ordered by length and then by
/// character code, each once, one a line ended by a line feed.
std::string orderedUserWords(std::string_view bytes);

}  // namespace quandry
