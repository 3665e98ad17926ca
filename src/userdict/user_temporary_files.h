#pragma once

#include <string>
#include <string_view>

#include "platform/data_folder.h"
#include "userdict/user_file_ops.h"

/// The temporary files an update of the user dictionary writes: one name per
/// process, so that two updates never write the same file.
namespace quandry {

/// This process's temporary name: "Quan{}", the process id, ".tmp".
std::string userTemporaryFileName();

/// This process's name for the next backup while it is being put in place:
/// "Quan{}", the process id, ".bak".
std::string userBackupStagingName();

/// The process whose temporary file (or staged backup) this is: 0 for the
/// older versions' name, -1 for a name that is neither.
long temporaryFileOwner(std::string_view name);

/// Removes the temporary files no live process writes: those of processes
/// that ended, the older versions' name and this process's own name (a link
/// planted there goes, never what it points at). False when one of them
/// cannot be removed.
bool clearTemporaryFiles(UserFileOps& files);

}  // namespace quandry
