#pragma once

#include "platform/key_codes.h"
#include "platform/text_lines.h"
#include "ui/colour_set.h"

/// Message, question and help boxes, and the help of the input in use.
namespace quandry {

/// The help of the field or dialog now taking input, and where its box goes
/// (top and left count from 0; negative centres).
struct HelpContext {
  TextLines helpLines;
  int helpTop = -1;
  int helpLeft = -1;
  /// A second page, centred, which F1 in the help box opens; none when empty.
  TextLines moreLines = {};
};

HelpContext& helpContext();
/// Back to the start-up values (resetUi calls this).
void resetHelpContext();

/// Shows the lines in a box of the role's colours with the prompt on its last
/// row and waits: any key for the default prompt (an empty prompt), else y or
/// n. Returns the key, a letter lower-cased. The screen, cursor position and
/// attribute are put back. A `frameNote` stands in the frame's bottom edge.
KeyCode messageBox(int top, int left, ColourRole role, TextLines lines, const char* prompt = "",
                   const char* frameNote = nullptr);

/// The note in the frame of a help box that has a second page.
extern const char* const kMoreHelpNote;

/// The help box of the current HelpContext, in the dialog colours; F1 in
/// it opens the second page, when there is one.
void showHelp();

}  // namespace quandry
