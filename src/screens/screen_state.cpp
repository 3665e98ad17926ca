#include "screens/screen_state.h"

namespace quandry {
namespace {

ScreenState state;

}  // namespace

ScreenState& screenState() { return state; }

void resetScreenState() { state = ScreenState{}; }

}  // namespace quandry
