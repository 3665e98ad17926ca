#pragma once

/// What the --help of the searching commands tells after their summary:
/// the whole pattern language, and for complex the Source, Include and
/// Exclude letters and the switches.
namespace quandry::cli {

void printPatternHelp();
void printAnagramHelp();
void printComplexHelp();

}  // namespace quandry::cli
