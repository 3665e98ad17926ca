#pragma once

/// The ui's modules each keep their state with them (the console, the window
/// colours, the help context, the line editor, the colour set); this puts
/// them all back as at start-up at once.
namespace quandry {

void resetUi();

}  // namespace quandry
