/*
 * Shares one DialogFlags, reset in place so held references stay valid.
 */
#include "screens/dialog_flags.h"

namespace quandry {
namespace {

DialogFlags flags;

}  // namespace

DialogFlags& dialogFlags() { return flags; }

void resetDialogFlags() { flags = DialogFlags{}; }

}  // namespace quandry
