#include "app/console_engine_host.h"

#include <cerrno>
#include <cstdlib>

#include "dictionary/engine_host.h"
#include "platform/process.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/message_box.h"

namespace quandry {
namespace {

class ConsoleEngineHost : public EngineHost {
 public:
  bool keyWaiting() override { return quandry::keyWaiting(); }
  int readRawKey() override { return quandry::readRawKey(); }
  [[noreturn]] void noFileHandles() override {
    int savedError = errno;
    const ColourPair& colours = colourSet().errorBox;
    messageBox(-1, -1, colours.foreground, colours.background, TextLines(kNoMoreFilesLines));
    errno = savedError;
    // The standard exit runs the at-exit hook, which cleans up and reports.
    std::exit(kAbnormalExitStatus);
  }
};

ConsoleEngineHost host;

}  // namespace

void installConsoleEngineHost() { setEngineHost(&host); }

}  // namespace quandry
