/*
 * Draws the fixed parts of the search screen, partly by writing cells directly and partly through
 * the console, and shows boxes for word list trouble. Columns and rows count from 1. The bottom
 * row is shared: the idle bar, the blinking banner and the closing message replace one another
 * there, so each has to clear what the last one left.
 */
#include "screens/search_screen.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary_damage.h"
#include "dictionary/search_context.h"
#include "dictionary/search_status.h"
#include "dictionary/word_list_files.h"
#include "platform/data_folder.h"
#include "screens/match_list.h"
#include "screens/problem_box.h"
#include "ui/colour_set.h"
#include "ui/console.h"

namespace quandry {

const char* const kAltKeysBar =
    " ALT KEYS \xB3 A-ANAG \xB3 P-PATTN \xB3 C-CMPLX \xB3 N-NEW WD \xB3 F-FILE \xB3 NO OUTPUT FILE";

namespace {

constexpr int kStatusRow = 25;
constexpr int kStatusWidth = 79;  // the last cell of the screen is never printed
constexpr char kBanner[] = "-Searching Dictionaries-";
constexpr int kBannerLength = sizeof kBanner - 1;
// With 80 columns and 24 characters this is (80 - 24) / 2 + 1 = 29, so the banner covers columns
// 29 to 52.
constexpr int kBannerColumn = (kScreenColumns - kBannerLength) / 2 + 1;

std::uint8_t statusAttribute() { return colourSet().statusLine.attribute(); }

void useStatusColours() { setAttribute(statusAttribute()); }

}  // namespace

void drawSearchScreen() {
  const std::uint8_t body = colourSet().searchScreen.attribute();
  for (int i = 0; i < kScreenCellCount; ++i) screenCells()[i] = Cell{0, body};
  useStatusColours();
  for (int column = 1; column <= kScreenColumns; ++column) {
    cellAt(column, 1).attribute = statusAttribute();
    cellAt(column, kStatusRow).attribute = statusAttribute();
  }
}

void drawScreenTitle(const char* title) {
  useStatusColours();
  moveCursor(1, 1);
  consolePrint("[F1-Help]                     %s", title);
}

void drawStatusBar(bool idle) {
  useStatusColours();
  moveCursor(1, kStatusRow);
  setCursorShape(CursorShape::NoCursor);
  if (idle) {
    consolePrint("%-79s", kAltKeysBar);
  } else {
    consolePrint("%-*s", kStatusWidth, " ");
  }
  moveCursor(1, 1);
  consolePrint("%-12s", idle ? "[F1-HELP]" : "[ESC-ESCAPE]");
}

void clearListArea() {
  // The rows follow each other in the cells: one run from row 4 to row 24.
  Cell* const first = &cellAt(1, 4);
  Cell* const last = &cellAt(kScreenColumns, 24);
  // Only characters change; the cells keep their colours.
  for (Cell* cell = first; cell <= last; ++cell) cell->character = ' ';
}

void eraseMatchCounter() {
  setAttribute(colourSet().searchScreen.attribute());
  moveCursor(60, 3);
  // 21 blanks from column 60 reach column 80.
  consolePrint("%*s", 21, "");
}

void showSearchingBanner(bool on) {
  if (on) drawStatusBar(false);
  const std::uint8_t attribute = static_cast<std::uint8_t>(statusAttribute() | (on ? kBlinkBit : 0));
  for (int i = 0; i < kBannerLength; ++i) {
    cellAt(kBannerColumn + i, kStatusRow) = Cell{static_cast<std::uint8_t>(on ? kBanner[i] : ' '), attribute};
  }
}

void drawSearchEnd() {
  // The banner has to go first: "-Search Completed-" covers only columns 33 to 50, and the
  // banner's ends would show on both sides.
  showSearchingBanner(false);
  useStatusColours();
  moveCursor(33, kStatusRow);
  const bool aborted = lastSearchStatus() == SearchOutcome::Aborted;
  consolePrint("%s", aborted ? "-Search Aborted-" : "-Search Completed-");
}

void showSearchEnd() {
  drawSearchEnd();
  waitForKey();
}

void waitForKey() { readKey(); }

bool refuseSearchWithoutWordLists(EngineHost& host) {
  const WordListCheck check = checkWordLists(dataFolder(), host);
  if (check.problem == WordListProblem::None) return false;
  showProblemText(wordListProblemLines(check));
  // Any problem is shown, but only having no dictionary stops the search.
  return check.problem == WordListProblem::NoDictionary;
}

void showDamagedDictionaries(SearchContext& context) {
  // Taking the record out leaves it empty, so the same damage is not reported again by a later
  // call.
  const DamagedDictionaries damaged = std::exchange(context.damaged, {});
  if (!damaged.empty()) showProblemText(damageLines(damaged));
}

}  // namespace quandry
