#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The DOS-style file services: everything lives in the current directory,
/// names are matched without regard to case, and searches are sorted by name
/// so that results are the same on every machine.
namespace quandry {

/// True when the names are the same but for the case of their letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);
/// True when the text after the name's last '.' equals `extension` ignoring case.
bool hasExtension(std::string_view name, std::string_view extension);
/// The name after the last '/' of a path (the whole of a bare name).
std::string_view fileNameOf(std::string_view path);
/// How a directory search ended.
enum class DirectorySearch { Done, NoFileHandles, Failed };

/// True for the errors that mean no file handle is free (EMFILE, ENFILE).
bool isNoFileHandlesError(int error);

/// Regular files of the current directory whose extension (the text after
/// the last '.') equals `extension` ignoring case, e.g. "lex" or "{}". With a
/// folder ("/tmp/x/"), the files of that folder, each named with it in front.
std::vector<std::string> findFilesWithExtension(std::string_view extension, const std::string& folder = "");
/// The same, saying whether the directory could be read; errno is kept.
DirectorySearch findFilesWithExtension(std::string_view extension, std::vector<std::string>& names,
                                       const std::string& folder = "");

/// The name of the regular file of the current directory that equals `name`
/// ignoring case (the exact name first), if there is one.
std::optional<std::string> findFileIgnoringCase(std::string_view name);

/// The same, saying whether the directory could be read when it was needed.
DirectorySearch findFileIgnoringCase(std::string_view name, std::optional<std::string>& found);

/// Both of the above from one look at the current directory: the files with
/// the extension and the one that equals `name` ignoring case.
DirectorySearch findFilesWithExtensionAndName(std::string_view extension, std::string_view name,
                                              std::vector<std::string>& names, std::optional<std::string>& found);

/// The regular files of `folder` (a path that ends in '/') whose names
/// `wanted` takes, each named with the folder in front, sorted by name.
std::vector<std::string> findRegularFilesWhere(const std::string& folder,
                                               const std::function<bool(std::string_view)>& wanted);

/// Every entry of the current directory, of any type (links included), whose
/// name begins with `prefix` ignoring case, sorted by name.
std::vector<std::string> findEntriesWithPrefix(std::string_view prefix);

/// True when findFileIgnoringCase finds the file.
bool fileExistsIgnoringCase(std::string_view name);

/// Removes every regular file of the folder ("." for the current directory)
/// with the extension, read-only ones excepted; returns how many were removed.
/// Failures are skipped. The clean-up on the way out uses it, after a failed
/// allocation or in a crash: it allocates nothing and is async-signal-safe.
int removeFilesWithExtension(const char* folder, const char* extension);

/// Removes every regular file of the folder (a private folder of the
/// program's own); allocates nothing and is async-signal-safe, as above.
int removeRegularFiles(const char* folder);

/// True when the folder holds a regular file of this name, ignoring case;
/// allocates nothing and is async-signal-safe, as above.
bool folderHoldsFile(const char* folder, const char* name);

/// True when the file exists and may be opened for both reading and writing.
/// A file without its owner's write permission counts as read-only even for
/// root, as the DOS read-only attribute did.
bool canOpenReadWrite(const std::string& path);

/// True when the name is a symbolic link to nothing.
bool isDanglingLink(const std::string& path);

/// True when the file exists and is read-only in the sense above.
bool isReadOnlyFile(const std::string& path);

/// Deletes a file. Like DOS, it refuses a read-only file. True on success.
bool deleteFile(const std::string& path);

/// Opens a file for writing (fopen mode "wb", "w", ...). Like DOS, it will
/// not replace a read-only file: that gives nullptr with errno EACCES. Only
/// a regular file is opened (see openRegularStream).
std::FILE* createFile(const std::string& path, const char* mode);

}  // namespace quandry
