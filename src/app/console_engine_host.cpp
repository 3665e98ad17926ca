#include "app/console_engine_host.h"

#include <cerrno>

#include "app/abnormal_termination.h"
#include "platform/process.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/message_box.h"

namespace quandry {

bool ConsoleEngineHost::stopRequested() { return takeWaitingEscape(); }

void ConsoleEngineHost::noFileHandles() {
  int savedError = errno;
  releaseReservedFileHandle();  // the clean-up needs one to search the directory
  messageBox(-1, -1, &ColourSet::errorBox, TextLines(kNoMoreFilesLines));
  errno = savedError;
  // Straight to the clean-up and the end: the stack still holds open readers
  // and no handle is free, so nothing else may run on the way out.
  abnormalTermination();
  endProgram(kAbnormalExitStatus);
}

}  // namespace quandry
