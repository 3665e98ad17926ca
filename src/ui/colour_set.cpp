/*
 * Keeps the colour pairs of the display mode in force and hands them out by role. applyColourSet
 * copies the mode's table into the file's state, and colourSet, useWindowColours and displayMode
 * read from there, so the reference colourSet gives shows the new pairs after the next call.
 */
#include "ui/colour_set.h"

#include "ui/console.h"

namespace quandry {
namespace {

struct ColourSetState {
  DisplayMode mode = DisplayMode::Colour;
  ColourSet colours = colourSetFor(DisplayMode::Colour);
};

// Holds the Colour table from the start, so colourSet() has pairs to give before applyColourSet
// has run.
ColourSetState state;

}  // namespace

// One table per mode, so that no screen ever asks which mode is in force.
ColourSet colourSetFor(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Mono:
      return ColourSet{.searchScreen = {7, 0},
                       .statusLine = {0, 7},
                       .formWindow = {0, 7},
                       .menuBackdrop = {7, 0},
                       .errorBox = {0, 7},
                       .formHighlight = {0, 7},
                       .menuWindow = {0, 7},
                       .menuHighlight = {15, 7},
                       .dialogBox = {0, 7},
                       .menuTitle = {7, 0},
                       .windowDefault = {0, 15}};
    case DisplayMode::Greyscale:
      return ColourSet{.searchScreen = {0, 3},
                       .statusLine = {4, 7},
                       .formWindow = {0, 6},
                       .menuBackdrop = {1, 7},
                       .errorBox = {7, 4},
                       .formHighlight = {15, 6},
                       .menuWindow = {0, 6},
                       .menuHighlight = {15, 6},
                       .dialogBox = {0, 7},
                       .menuTitle = {0, 7},
                       .windowDefault = {0, 15}};
    case DisplayMode::Colour:
      // Colour leaves the switch so that the function ends in a return whatever value mode holds.
      break;
  }
  return ColourSet{.searchScreen = {7, 1},
                   .statusLine = {4, 7},
                   .formWindow = {0, 3},
                   .menuBackdrop = {1, 7},
                   .errorBox = {7, 4},
                   .formHighlight = {15, 3},
                   .menuWindow = {0, 3},
                   .menuHighlight = {15, 3},
                   .dialogBox = {0, 7},
                   .menuTitle = {0, 7},
                   .windowDefault = {0, 15}};
}

void applyColourSet(DisplayMode mode) {
  state.mode = mode;
  state.colours = colourSetFor(mode);
  selectBorderStyle(3);
  // Has to come after state.colours is filled, because useWindowColours looks the role up there.
  useWindowColours(&ColourSet::windowDefault);
}

const ColourSet& colourSet() { return state.colours; }

void useWindowColours(ColourRole role) {
  // The role is a pointer to member: &ColourSet::errorBox in Colour mode picks {7, 4}, so border
  // and text both get foreground 7 on background 4.
  const ColourPair pair = state.colours.*role;
  setBorderColours(pair.foreground, pair.background);
  setTextColours(pair.foreground, pair.background);
}
DisplayMode displayMode() { return state.mode; }

void resetColourSet() { state = ColourSetState{}; }

}  // namespace quandry
