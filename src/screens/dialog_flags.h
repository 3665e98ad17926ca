#pragma once

/// The two dialogs that can be opened from inside any field keep each other,
/// and themselves, from opening while one of them is open.
namespace quandry {

struct DialogFlags {
  bool redirectDialogOpen = false;
  bool userDictionaryDialogOpen = false;
};

DialogFlags& dialogFlags();
/// Both flags cleared, as at start-up.
void resetDialogFlags();

}  // namespace quandry
