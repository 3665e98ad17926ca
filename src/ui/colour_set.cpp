#include "ui/colour_set.h"

#include "ui/console.h"

namespace quandry {
namespace {

struct ColourSetState {
  DisplayMode mode = DisplayMode::Colour;
  ColourSet colours = colourSetFor(DisplayMode::Colour);
  unsigned memoryBase = 0xB800;
};

ColourSetState state;

}  // namespace

ColourSet colourSetFor(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::Mono:
      return ColourSet{{7, 0}, {0, 7}, {0, 7}, {7, 0}, {0, 7}, {0, 7}, {0, 7}, {15, 7}};
    case DisplayMode::Greyscale:
      return ColourSet{{0, 3}, {4, 7}, {0, 6}, {1, 7}, {7, 4}, {15, 6}, {0, 6}, {15, 6}};
    case DisplayMode::Colour:
      break;
  }
  return ColourSet{{7, 1}, {4, 7}, {0, 3}, {1, 7}, {7, 4}, {15, 3}, {0, 3}, {15, 3}};
}

void applyColourSet(DisplayMode mode) {
  state.mode = mode;
  state.colours = colourSetFor(mode);
  state.memoryBase = currentVideoMode() == 7 ? 0xB000 : 0xB800;
  selectBorderStyle(3);
  setBorderColours(0, 15);
  setTextColours(0, 15);
}

const ColourSet& colourSet() { return state.colours; }
DisplayMode displayMode() { return state.mode; }
unsigned screenMemoryBase() { return state.memoryBase; }

void resetColourSet() { state = ColourSetState{}; }

}  // namespace quandry
