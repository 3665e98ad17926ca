/*
 * Holds the single ScreenState that screenState() returns by reference and resetScreenState()
 * rebuilds in place.
 */
#include "screens/screen_state.h"

#include <memory>

#include "ui/ui_state.h"

namespace quandry {
namespace {

ScreenState state;

}  // namespace

ScreenState& screenState() { return state; }

void resetScreenState() {
  std::destroy_at(&state);
  std::construct_at(&state);
  resetUi();
}

}  // namespace quandry
