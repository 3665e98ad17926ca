/*
 * Draws the main menu straight into the screen cells and turns keys into screens. A pass uses the
 * jump key held in `pending`, or else reads the keyboard; the result of a search screen goes back
 * into `pending`, so one screen can lead to another with no menu between. The help context is
 * shared, so the menu fills it in just before it starts a solver or the add-word dialog. Leaving
 * runs the clean-up and then ends the program.
 */
#include "app/main_menu.h"

#include <cstring>

#include "app/abnormal_termination.h"
#include "app/startup.h"
#include "platform/process.h"
#include "screens/add_word_dialog.h"
#include "screens/complex_screen.h"
#include "screens/pattern_help.h"
#include "screens/redirect_dialog.h"
#include "screens/solver_screen.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace quandry {

const char* const kCreditLine = " the Quandry team ";

namespace {

constexpr std::uint8_t kBackdropShade = 0xB1;

// Cells count from 1. Nothing is wrapped or clipped here, so the text must fit in its row.
void writeCells(int column, int row, const char* text, std::uint8_t attribute) {
  for (std::size_t i = 0; text[i] != '\0'; ++i) {
    Cell& cell = cellAt(column + static_cast<int>(i), row);
    cell.character = static_cast<std::uint8_t>(text[i]);
    cell.attribute = attribute;
  }
}

void drawTitlePanel(std::uint8_t attribute) {
  const char* const lines[5] = {" Quandry ", "", "by", "", kCreditLine};
  for (int i = 0; i < 5; ++i) {
    int length = static_cast<int>(std::strlen(lines[i]));
    // Centred on column 68: " Quandry " has 9 characters, 9 / 2 is 4, so it starts at column 64.
    if (length > 0) writeCells(68 - length / 2, 6 + i, lines[i], attribute);
  }
}

// A jump key starts its screen at once, with the output file closed; ESC
// brings the menu back.
void handleScreenResult(int result, int& pending) {
  // Stored even when it is no jump key: a value up to kExtendedKeyBase makes the next pass read
  // the keyboard.
  pending = result;
  if (result > kExtendedKeyBase) {
    closeOutput();
  } else {
    drawMainMenu();
  }
}

}  // namespace

void drawMainMenu() {
  const ColourSet& colours = colourSet();
  useWindowColours(&ColourSet::menuWindow);
  setHighlightColours(colours.menuHighlight.foreground, colours.menuHighlight.background);

  // The backdrop must come before the windows, whose shadows recolour it but keep its characters.
  for (int i = 0; i < kScreenCellCount; ++i) {
    screenCells()[i] = Cell{kBackdropShade, colours.menuBackdrop.attribute()};
  }

  // The position counts from 0 and the size is the inside, so 2, 27, 13, 25 puts the frame on rows
  // 3 to 17 and columns 28 to 54.
  Window menu;
  openWindow(2, 27, 13, 25, false, menu);
  Window prompt;
  openWindow(19, 27, 1, 25, false, prompt);
  drawWindowText(menu,
                 "\t6- MAIN MENU -\n\n 1.  \vC\vOMPLEX SEARCH\n\n 2.  \vA\vNAGRAMS\n\n"
                 " 3.  WORD \vP\vATTERNS\n\n 4.  ADD \vN\vEW WORD\n\n 5.  E\vX\vIT");
  drawWindowText(prompt, "\t6SELECT OPTION");

  for (int column = 28; column <= 54; ++column) {
    std::uint8_t divider = column == 28 ? 0xC3 : column == 54 ? 0xB4 : 0xC4;
    cellAt(column, 5).character = divider;
  }

  drawTitlePanel(colours.menuTitle.attribute());
  writeCells(1, 1, "[F1-HELP]", colours.menuTitle.attribute());

  useWindowColours(&ColourSet::windowDefault);
}

void exitQuandry() {
  cleanUpForExit();
  endProgram(0);
}

void runMainLoopPass(SearchContext& context, int& pending) {
  setCursorShape(CursorShape::NoCursor);
  KeyCode key = pending > kExtendedKeyBase ? pending : readKey();
  switch (key) {
    case '1':
    case 'C':
    case 'c':
    case Key::AltC:
      handleScreenResult(complexSearchScreen(context, "- Complex Search -", SearchMode::PatternSearch), pending);
      return;
    case '2':
    case 'A':
    case 'a':
    case Key::AltA:
      helpContext().helpLines = TextLines(kAnagramHelp);
      helpContext().moreLines = kAnagramMoreHelp;
      handleScreenResult(runSolver(context, "- Anagram Solver -", SearchMode::AnagramSearch), pending);
      return;
    case '3':
    case 'P':
    case 'p':
    case 'W':
    case 'w':
    case Key::AltP:
    case Key::AltW:
      helpContext().helpLines = TextLines(kWordPatternHelp);
      helpContext().moreLines = kWordPatternMoreHelp;
      handleScreenResult(runSolver(context, "- Word Pattern Solver -", SearchMode::PatternSearch), pending);
      return;
    case '4':
    case 'N':
    case 'n':
    case Key::AltN:
      helpContext().helpLines = TextLines(kAddWordHelpLines);
      // Empties the second page that a solver may have left in the shared context.
      helpContext().moreLines = {};
      addUserWord(context);
      return;
    case Key::F1:
      messageBox(-1, -1, &ColourSet::dialogBox, commandLineHelp());
      return;
    case Key::Escape:
    case '5':
    case 'X':
    case 'x':
      exitQuandry();
    default:
      beep();
      return;
  }
}

void runMainLoop(SearchContext& context) {
  int pending = 0;
  for (;;) runMainLoopPass(context, pending);
}

}  // namespace quandry
