/*
 * Shows search problems in an error box, with both the run-time lines and the criteria check
 * ending in showProblemLines.
 */
#include "screens/problem_box.h"

#include "search/complex_filters.h"
#include "ui/colour_set.h"
#include "ui/message_box.h"

namespace quandry {

void showProblemLines(TextLines lines, int top, int left) { messageBox(top, left, &ColourSet::errorBox, lines); }

void showProblemText(const std::vector<std::string>& lines) {
  // These pointers borrow the strings' own storage, so the strings must stay unchanged until the
  // box has closed.
  std::vector<const char*> text;
  for (const std::string& line : lines) text.push_back(line.c_str());
  showProblemLines(text);
}

bool checkSearchCriteria(const SearchCriteria& criteria) {
  const CriteriaProblem problem = findCriteriaProblem(criteria);
  if (problem == CriteriaProblem::None) return true;
  showProblemLines(criteriaProblemLines(problem), 10);
  return false;
}

}  // namespace quandry
