/*
 * Settles the display mode, applies its colours, draws the menu and enters the main loop. The
 * terminal suggests a mode, and a switch in the first argument can replace it. Before that,
 * runQuandry installs the abnormal-end handling, chooses where subsets go and reserves a file
 * handle. The host and the search context are its locals, and they stay alive for the whole run
 * because the loop does not return.
 */
#include "app/startup.h"

#include "app/abnormal_termination.h"
#include "app/console_engine_host.h"
#include "app/main_menu.h"
#include "platform/data_folder.h"
#include "platform/process.h"
#include "platform/subset_folder.h"
#include "screens/add_word_dialog.h"
#include "screens/redirect_dialog.h"
#include "ui/console.h"
#include "ui/line_editor.h"

namespace quandry {

const char* const kCommandLineHelp[12] = {
    "Quandry accepts the following command line switches",
    "which determine its colour set.",
    "",
    "    /m  Forces MONO mode",
    "",
    "    /c  Forces COLOUR mode",
    "",
    "    /g  Forces GREYSCALE mode",
    "        (Use for VGA Mono etc)",
    "",
    "If no switch is applied Quandry will detect the",
    "the current video mode automatically.",
};

TextLines commandLineHelp() { return TextLines(kCommandLineHelp); }

DisplayMode detectDisplayMode() {
  if (currentVideoMode() == 7) return DisplayMode::Mono;
  return DisplayMode::Colour;
}

SwitchResult readSwitch(int argc, const char* const* argv) {
  if (argc < 2 || argv[1] == nullptr) return SwitchResult::NoSwitch;
  const char* argument = argv[1];
  // Only two characters count, so "/monochrome" means /m. An empty argument stops here; a lone "/"
  // goes on to the terminating zero and the default branch.
  if (argument[0] != '/') return SwitchResult::ShowHelp;
  switch (argument[1]) {
    case 'm':
    case 'M':
      return SwitchResult::ForceMono;
    case 'c':
    case 'C':
      return SwitchResult::ForceColour;
    case 'g':
    case 'G':
      return SwitchResult::ForceGreyscale;
    default:
      return SwitchResult::ShowHelp;
  }
}

void startQuandry(SearchContext& context, int argc, const char* const* argv, TextLines notice) {
  // The dialog keeps a reference to the context, which must therefore outlive every use of the
  // field dialogs.
  setFieldDialogs(redirectOutput, [&context] { return addUserWord(context); });
  DisplayMode mode = detectDisplayMode();
  const SwitchResult given = readSwitch(argc, argv);
  const bool colourSwitch = given == SwitchResult::ForceColour || given == SwitchResult::ForceGreyscale;
  switch (given) {
    case SwitchResult::NoSwitch:
      break;
    case SwitchResult::ForceMono:
      mode = DisplayMode::Mono;
      break;
    case SwitchResult::ForceColour:
      mode = DisplayMode::Colour;
      break;
    case SwitchResult::ForceGreyscale:
      mode = DisplayMode::Greyscale;
      break;
    case SwitchResult::ShowHelp:
      // The detected mode stands. The box waits for a key before the menu is drawn.
      messageBox(-1, -1, &ColourSet::dialogBox, commandLineHelp());
      break;
  }
  applyColourSet(mode);
  // A colour set chosen on the command line is drawn in colour even under NO_COLOR.
  if (colourSwitch) forceTerminalColour();
  drawMainMenu();
  if (!notice.empty()) {
    // Comes after the menu, so that closing the box uncovers it.
    messageBox(-1, -1, &ColourSet::errorBox, notice);
  }
}

void runQuandry(int argc, const char* const* argv, TextLines notice) {
  installAbnormalTermination();
  // Alone in the folder it keeps "master.{}" there; beside another live
  // instance, or without a data folder, it keeps its subsets to itself.
  if (wordListPlaces().dataFolderUsable) {
    claimDataFolderSubsets();
  } else {
    usePrivateSubsetFolder();
  }
  // Must precede the first reader: the host gives this handle up when none is left, so that the
  // clean-up can search the folder.
  reserveFileHandle();
  ConsoleEngineHost host;
  SearchContext context(host);
  startQuandry(context, argc, argv, notice);
  runMainLoop(context);
}

}  // namespace quandry
