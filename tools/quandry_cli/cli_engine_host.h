#pragma once

#include "dictionary/engine_host.h"
#include "dictionary/search_context.h"

/// The dictionary engine's host in quandry-cli: no keyboard (a poll ends the
/// program when a termination signal came), and no file handle free is an
/// error on standard error with exit status 2.
namespace quandry::cli {

/// The one host every command's searches run with (it keeps no state).
EngineHost& cliEngineHost();

/// The threads --threads chose for the command's searches (0: the default).
void chooseSearchThreads(int threads);
/// A context for one of the command's searches: the host, the threads chosen.
SearchContext commandContext();

}  // namespace quandry::cli
