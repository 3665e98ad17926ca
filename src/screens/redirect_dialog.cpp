#include "screens/redirect_dialog.h"

#include "output/dos_file_name.h"
#include "output/output_file.h"
#include "platform/dos_files.h"
#include "screens/problem_box.h"
#include "screens/screen_state.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/field_dialog.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace quandry {

const char* const kRedirectHelpLines[7] = {
    "Enter the name of the file you wish Quandry",
    "to send it's output to.",
    "",
    "     e.g.    c:\\temp\\words.out",
    "",
    "Would send the output to the file: words.out",
    "in the temp directory on drive C:",
};

namespace {

const char* const kOverwriteLines[] = {"The file you have selected for", "Quandry's Output already exists."};
const char* const kUnableToOpenLines[] = {"Quandry was unable to open", "the specified file for writing."};
const char* const kDriveRefusedLines[] = {
    "A file name cannot begin with a drive (c:):", "there are none here. Give a name such as",
    "~/temp/words.out or /tmp/words.out."};

// The label is 18 wide and covers columns 62 to 79.
constexpr int kLabelColumn = 62;
constexpr int kLabelRow = 25;
constexpr int kNameFieldWidth = 40;
// Must stay above kNameFieldWidth plus the terminating null: editLine is told the width, not the
// size of the buffer.
constexpr std::size_t kNameRoom = 50;

// The dialog's boxes stand just below its window.
KeyCode errorBox(TextLines lines, const char* prompt = "") {
  return messageBox(14, -1, &ColourSet::errorBox, lines, prompt);
}

// Puts back the idle bar's last field where the label of a closed file stood.
void showNoOutputFile() {
  const std::uint8_t savedAttribute = currentTextAttribute();
  const int savedColumn = cursorColumn();
  const int savedRow = cursorRow();
  moveCursor(kLabelColumn, kLabelRow);
  setAttribute(colourSet().statusLine.attribute());
  consolePrint("%-18s", "NO OUTPUT FILE");
  moveCursor(savedColumn, savedRow);
  setAttribute(savedAttribute);
}

// Asks for names until a file is open or the user gives up with ESC.
void askForFile(char* name) {
  for (;;) {
    name[0] = '\0';
    moveCursor(28, 11);
    if (editLine(kNameFieldWidth, name, acceptFileNameKey).isCancelled()) return;
    if (name[0] == '\0') continue;
    if (hasDrive(name)) {
      errorBox(kDriveRefusedLines);
      continue;
    }
    // A link to nothing is a name taken too: writing through it would make a file wherever it points.
    const std::string path = localPathFor(name);
    if ((canOpenReadWrite(path) || isDanglingLink(path)) && errorBox(kOverwriteLines, "Overwrite (Y/N)") == 'n') {
      continue;
    }
    if (!screenState().output.open(name)) {
      errorBox(kUnableToOpenLines);
      continue;
    }
    showOutputLabel(name);
    return;
  }
}

}  // namespace

int redirectOutput() {
  DialogFlags& flags = screenState().dialogs;
  if (flags.redirectDialogOpen || flags.userDictionaryDialogOpen) return 0;
  const bool hadFile = screenState().output.isOpen();
  closeOutput();  // whatever the user does next, the old file is closed
  {
    FieldDialog dialog(flags.redirectDialogOpen, 7, 10, 4, 56, &ColourSet::dialogBox,
                       "[F1-Help]     - Redirect Output to File -\n\nEnter Filename: ", kRedirectHelpLines);
    char name[kNameRoom] = {};
    askForFile(name);
  }
  if (hadFile && !screenState().output.isOpen()) showNoOutputFile();
  return 0;
}

void closeOutput() {
  if (screenState().output.close() == OutputClosing::Incomplete) showProblemLines(kOutputIncompleteLines);
}

void showOutputLabel(const std::string& typedName) {
  const std::uint8_t savedAttribute = currentTextAttribute();
  const int savedColumn = cursorColumn();
  const int savedRow = cursorRow();
  moveCursor(kLabelColumn, kLabelRow);
  setAttribute(colourSet().statusLine.attribute());
  const DosNameParts parts = splitDosName(typedName);
  consolePrint("%18s", "");  // the whole label area: nothing of a longer name stays
  moveCursor(kLabelColumn, kLabelRow);
  // The longest label fits exactly: "File: " is 6, the name at most 8 and the extension with its
  // dot at most 4, as in "File: verylong.tex".
  consolePrint("File: %s%s", parts.name.c_str(), parts.extension.c_str());
  moveCursor(savedColumn, savedRow);
  setAttribute(savedAttribute);
}

}  // namespace quandry
