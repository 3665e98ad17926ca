#include "userdict/user_file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos_files.h"
#include "platform/regular_file.h"

namespace quandry {
namespace {

// A directory without its owner's write permission takes no new file, even
// for root, as a write-protected DOS disk would not.
bool directoryTakesNewFiles() {
  struct stat info;
  if (::stat(".", &info) != 0) return false;
  return (info.st_mode & S_IWUSR) != 0 && ::access(".", W_OK) == 0;
}

// File systems without hard links say so with one of these.
bool linksUnsupported(int error) {
  return error == EPERM || error == EXDEV || error == EOPNOTSUPP || error == ENOTSUP || error == EMLINK ||
         error == ENOSYS;
}

// After a rename the directory entry itself is made durable; a failure here
// changes nothing that was done.
void syncCurrentDirectory() {
  const int directory = ::open(".", O_RDONLY | O_DIRECTORY);
  if (directory < 0) return;
  ::fsync(directory);
  ::close(directory);
}

class SystemUserFileOps : public UserFileOps {
 public:
  bool readEach(const std::string& name, const Take& take) override {
    return readRegularFileInPieces(name.c_str(), take);
  }

  std::FILE* create(const std::string& name) override {
    if (!directoryTakesNewFiles()) {
      errno = EACCES;
      return nullptr;
    }
    // Never through a link planted under the name, never over another's file.
    return createNewStream(name.c_str());
  }

  bool write(std::FILE* file, std::string_view bytes) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }

  bool flush(std::FILE* file) override { return std::fflush(file) == 0; }

  bool sync(std::FILE* file) override { return ::fsync(::fileno(file)) == 0; }

  bool close(std::FILE* file) override { return std::fclose(file) == 0; }

  bool remove(const std::string& name) override { return deleteFile(name); }

  bool link(const std::string& existing, const std::string& newName) override {
    if (::link(existing.c_str(), newName.c_str()) == 0) return true;
    if (!linksUnsupported(errno)) return false;
    return copy(existing, newName);
  }

  bool rename(const std::string& from, const std::string& to) override {
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    syncCurrentDirectory();
    return true;
  }

  bool renameToNewName(const std::string& from, const std::string& to) override {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return false;
      // A file system without the flag: a new link fails as well when the name is taken.
      if (::link(from.c_str(), to.c_str()) != 0) return false;
      ::unlink(from.c_str());
    }
    syncCurrentDirectory();
    return true;
  }

 private:
  bool copy(const std::string& existing, const std::string& newName) {
    std::FILE* file = create(newName);
    if (file == nullptr) return false;
    const bool written =
        readEach(existing, [&](std::string_view piece) { return write(file, piece); }) && flush(file) && sync(file);
    if (close(file) && written) return true;
    ::unlink(newName.c_str());
    return false;
  }
};

}  // namespace

UserFileOps& systemUserFileOps() {
  static SystemUserFileOps files;
  return files;
}

}  // namespace quandry
