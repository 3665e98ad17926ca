#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

/// The file operations an update of the user dictionary is made of, behind a
/// small interface so that tests can make any one step fail.
namespace quandry {

class UserFileOps {
 public:
  virtual ~UserFileOps() = default;

  /// What takes a file's bytes piece after piece; false stops the reading.
  using Take = std::function<bool(std::string_view)>;
  /// Reads the file from its start in pieces of at most 64 KiB, handing each
  /// to `take` in order; false when it cannot be read, or `take` stopped it.
  virtual bool readEach(const std::string& name, const Take& take) = 0;
  /// Creates a new file for writing in binary; nullptr on failure, and when
  /// anything (a file, a link) already has the name.
  virtual std::FILE* create(const std::string& name) = 0;
  /// Writes all the bytes; false on a short write.
  virtual bool write(std::FILE* file, std::string_view bytes) = 0;
  /// Hands the stream's buffer to the system (fflush).
  virtual bool flush(std::FILE* file) = 0;
  /// Makes the file's data durable on disk (fsync).
  virtual bool sync(std::FILE* file) = 0;
  /// Closes the stream; false when the close reports an error.
  virtual bool close(std::FILE* file) = 0;
  /// Deletes a file.
  virtual bool remove(const std::string& name) = 0;
  /// Gives the existing file a second name (a copy where links are not possible).
  virtual bool link(const std::string& existing, const std::string& newName) = 0;
  /// Moves a file over another name in one step, replacing what was there.
  virtual bool rename(const std::string& from, const std::string& to) = 0;
  /// Moves a file to a name nothing has, in one step; false with errno
  /// EEXIST when something has it by then.
  virtual bool renameToNewName(const std::string& from, const std::string& to) = 0;
};

/// The real file system of the current directory, with the DOS rules: a
/// read-only file is neither replaced nor deleted, and nothing is created
/// in a directory without its owner's write permission.
UserFileOps& systemUserFileOps();

}  // namespace quandry
