/*
 * Keeps the one shared flag set; a reference handed out stays valid across a reset, which assigns
 * in place.
 */
#include "screens/dialog_flags.h"

namespace quandry {
namespace {

DialogFlags flags;

}  // namespace

DialogFlags& dialogFlags() { return flags; }

bool fieldDialogOpen() { return flags.redirectDialogOpen || flags.userDictionaryDialogOpen; }

void resetDialogFlags() { flags = DialogFlags{}; }

}  // namespace quandry
