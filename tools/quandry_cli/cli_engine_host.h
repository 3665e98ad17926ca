#pragma once

/// The dictionary engine's host in quandry-cli: no keyboard (a poll ends the
/// program when a termination signal came), and no file handle free is an
/// error on standard error with exit status 2.
namespace quandry::cli {

/// Makes the command line's host the engine's host.
void installCliEngineHost();

}  // namespace quandry::cli
