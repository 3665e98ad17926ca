/*
 * Draws a framed box over the screen, waits for a key that may close it, and puts the screen back
 * before returning the key. The box is sized from its longest line and its prompt, and a non-empty
 * prompt turns it into a yes/no question. Help is the same box filled from one shared HelpContext,
 * which the input in use sets beforehand.
 */
#include "ui/message_box.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"
#include "ui/console.h"
#include "ui/line_editor.h"
#include "ui/window.h"

namespace quandry {
namespace {

HelpContext help;

constexpr const char* kDefaultPrompt = " ***Press Any Key to Continue*** ";
// Equals the length of the default prompt, so a long question cannot make the box wider than the
// default prompt does.
constexpr std::size_t kPromptLimit = 33;

bool isYesOrNo(KeyCode key) { return key == 'y' || key == 'Y' || key == 'n' || key == 'N'; }

}  // namespace

HelpContext& helpContext() { return help; }

void resetHelpContext() { help = HelpContext{}; }

const char* const kMoreHelpNote = " F1-More ";

KeyCode messageBox(int top, int left, ColourRole role, TextLines lines, const char* prompt, const char* frameNote) {
  const std::uint8_t savedAttribute = currentTextAttribute();
  const int savedColumn = cursorColumn();
  const int savedRow = cursorRow();

  const bool askYesNo = prompt != nullptr && prompt[0] != '\0';
  const std::string shownPrompt(askYesNo ? std::string_view(prompt).substr(0, kPromptLimit)
                                         : std::string_view(kDefaultPrompt));
  const int promptLength = static_cast<int>(shownPrompt.size());

  setCursorShape(CursorShape::NoCursor);

  // The list ends at its null entry, or at the end of the span.
  int lineCount = 0;
  int longest = 0;
  for (const char* line : lines) {
    if (line == nullptr) break;
    ++lineCount;
    const int length = static_cast<int>(std::strlen(line));
    if (length > longest) longest = length;
  }
  const int height = lineCount + 2;
  // Lines of 14 with the prompt of 33 give 34; a line of 33 ties and gives 35.
  const int width = longest >= promptLength ? longest + 2 : promptLength + 1;
  if (left < 0) left = (80 - width) / 2;
  if (top < 0) top = (25 - height) / 2;

  // These window colours stay set after the box closes; only the text attribute is put back.
  useWindowColours(role);
  setAttribute((colourSet().*role).attribute());

  Window box;
  openWindow(top, left, height, width, true, box);
  const int frameRow = box.top + 1;
  const int frameColumn = box.left + 1;
  for (int i = 1; i <= lineCount; ++i) {
    moveCursor(frameColumn + 2, frameRow + i);
    consolePrint("%s", lines[static_cast<std::size_t>(i - 1)]);
  }
  moveCursor(frameColumn + (width - promptLength + 2) / 2, frameRow + height);
  consolePrint("%s", shownPrompt.c_str());
  if (frameNote != nullptr) {
    // Right-aligned in the bottom edge, one frame character before the corner.
    moveCursor(frameColumn + width - static_cast<int>(std::strlen(frameNote)), frameRow + height + 1);
    consolePrint("%s", frameNote);
  }

  KeyCode key = readKey();
  while (askYesNo && !isYesOrNo(key)) key = readKey();

  closeWindow(box);
  moveCursor(savedColumn, savedRow);
  // The shape is not saved: the cursor comes back solid whatever it was before.
  setCursorShape(CursorShape::SolidCursor);
  setAttribute(savedAttribute);

  // Extended key codes lie outside this range and must not be narrowed to a char.
  if (key >= 0 && key < 128) key = lowerAscii(static_cast<char>(key));
  return key;
}

void showHelp() {
  const bool hasMore = !help.moreLines.empty();
  const KeyCode key = messageBox(help.helpTop, help.helpLeft, &ColourSet::dialogBox, help.helpLines, "",
                                 hasMore ? kMoreHelpNote : nullptr);
  // The first page has already closed and restored the screen by now.
  if (hasMore && key == Key::F1) messageBox(-1, -1, &ColourSet::dialogBox, help.moreLines);
}

}  // namespace quandry
