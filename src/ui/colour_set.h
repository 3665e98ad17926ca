#pragma once

#include "ui/window.h"

/// The colour set: one colour pair per screen role, fixed at start-up for the
/// display mode. Screens ask for colours by role, never by number.
namespace quandry {

enum class DisplayMode { Mono, Colour, Greyscale };

struct ColourSet {
  ColourPair searchScreen;
  ColourPair statusLine;
  ColourPair formWindow;
  ColourPair menuBackdrop;
  ColourPair errorBox;
  ColourPair formHighlight;
  ColourPair menuWindow;
  ColourPair menuHighlight;
  /// Help boxes and the two field dialogs: black on light grey in every mode.
  ColourPair dialogBox;
  /// The main menu's title panel and "[F1-HELP]", on the backdrop's background.
  ColourPair menuTitle;
  /// Windows drawn before a screen sets its own colours: black on white.
  ColourPair windowDefault;
};

/// A screen role: one member of the colour set, as in &ColourSet::errorBox.
using ColourRole = ColourPair ColourSet::*;

/// The pairs of a display mode.
ColourSet colourSetFor(DisplayMode mode);

/// Fills the colour set for the mode, selects border style 3 and black-on-white window colours.
void applyColourSet(DisplayMode mode);

const ColourSet& colourSet();
/// The frame and text of the windows drawn next in the role's pair.
void useWindowColours(ColourRole role);
DisplayMode displayMode();

/// Back to the start-up state (resetUi calls this).
void resetColourSet();

}  // namespace quandry
