#pragma once

#include "platform/text_lines.h"

/// The second help pages of the pattern fields, which F1 in their help box
/// opens: the pattern characters past '?' and '*', with examples.
namespace quandry {

/// The Word Pattern Solver's.
extern const TextLines kWordPatternMoreHelp;
/// The Anagram Solver's: the classes that stand for one tile each.
extern const TextLines kAnagramMoreHelp;
/// The Complex Search Pattern's.
extern const TextLines kSearchPatternMoreHelp;

}  // namespace quandry
