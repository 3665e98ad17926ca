#pragma once

/// The dictionary engine's host in the full-screen program: the console
/// keyboard, and the "no more files" notice followed by the abnormal end.
namespace quandry {

/// Makes the console host the engine's host.
void installConsoleEngineHost();

}  // namespace quandry
