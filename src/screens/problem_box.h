#pragma once

#include <string>
#include <vector>

#include "platform/text_lines.h"

/// How the screens show the problems the engine hands back: the lines in a
/// box of the error colours, closed by any key.
namespace quandry {

struct SearchCriteria;

/// Shows the lines in an error box (top and left from 0, -1 centres) and
/// waits for a key; the screen is put back.
void showProblemLines(TextLines lines, int top = -1, int left = -1);
/// The same for lines made at run time, centred.
void showProblemText(const std::vector<std::string>& lines);

/// True when the criteria can match; otherwise their problem has been shown
/// at row 10 and false comes back.
bool checkSearchCriteria(const SearchCriteria& criteria);

}  // namespace quandry
