/*
 * Holds the notice for running out of file handles, a host whose polls never stop a search, and
 * the engine's one way out through its host.
 */
#include "dictionary/engine_host.h"

#include "platform/process.h"

namespace quandry {

// The empty fourth line counts towards the ten; with fewer initializers the remaining entries
// would be null pointers.
const char* const kNoMoreFilesLines[10] = {
    "There are no more files available from DOS.",
    "Quandry is unable to pursue its search to",
    "completion.",
    "",
    "You need to make more files available by ",
    "increasing the 'Files = nn' line in your",
    "config.sys file. Ideally this should be",
    "set to 'Files = 20' or more if you intend",
    "to use Quandry's multiple word search",
    "facility",
};

bool KeyboardlessHost::stopRequested() {
  endIfTerminationRequested();
  return false;
}

QUANDRY_NO_VPTR_CHECK void endForWantOfFileHandles(EngineHost& host) {
  host.noFileHandles();
  endProgram(kAbnormalExitStatus);  // a host never returns; should one, the end comes all the same
}

}  // namespace quandry
