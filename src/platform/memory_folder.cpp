/*
 * Keeps named files as memfd descriptors in a sorted map, with no directory behind them. Creating
 * or writing a name goes through descriptorFor, which makes the memory file on first use. Streams
 * reopen that descriptor by its /proc/self/fd path, while write and read work on it directly. The
 * map owns its descriptors: remove closes one, the destructor the rest.
 */
#include "platform/memory_folder.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos_files.h"

namespace quandry {

MemoryFolder::~MemoryFolder() {
  for (const auto& [name, fd] : files_) ::close(fd);
}

std::vector<std::string> MemoryFolder::filesWithExtension(std::string_view extension) const {
  std::vector<std::string> names;
  for (const auto& [name, fd] : files_) {
    if (hasExtension(name, extension)) names.push_back(name);
  }
  return names;  // the map keeps them sorted by name
}

std::optional<std::string> MemoryFolder::findIgnoringCase(std::string_view name) const {
  // An exact match wins over one that differs in case. With "WORDS" and "Words" held, "Words"
  // finds itself, while "words" finds "WORDS", which sorts first.
  if (files_.contains(std::string(name))) return std::string(name);
  for (const auto& [held, fd] : files_) {
    if (equalIgnoringCase(held, name)) return held;
  }
  return std::nullopt;
}

std::string MemoryFolder::pathOf(const std::string& name) const {
  const auto found = files_.find(name);
  // A name the folder does not hold opens nothing.
  if (found == files_.end()) return "/proc/self/fd/-1/" + name;
  // Descriptor 7 gives /proc/self/fd/7. Opening that path makes a new open file with its own
  // offset, so closing the stream leaves the folder's descriptor open.
  return "/proc/self/fd/" + std::to_string(found->second);
}

int MemoryFolder::descriptorFor(const std::string& name) {
  if (const auto found = files_.find(name); found != files_.end()) return found->second;
  const int fd = ::memfd_create(name.c_str(), MFD_CLOEXEC);
  // A failed creation is not stored, so the map holds only valid descriptors and a later call
  // tries again.
  if (fd >= 0) files_.emplace(name, fd);
  return fd;
}

std::FILE* MemoryFolder::create(const std::string& name, const char* mode) {
  // The entry must exist before pathOf is asked, as an unknown name gets a path that cannot be
  // opened.
  if (descriptorFor(name) < 0) return nullptr;
  return std::fopen(pathOf(name).c_str(), mode);
}

std::FILE* MemoryFolder::createSubsetFile(const std::string& name) {
  if (files_.contains(name)) {
    errno = EEXIST;
    return nullptr;
  }
  return create(name, "wb");
}

std::optional<FileIdentity> MemoryFolder::identityOf(const std::string& name, bool) const {
  const auto found = files_.find(name);
  if (found == files_.end()) return std::nullopt;
  return identityOfOpenFile(found->second);
}

bool MemoryFolder::remove(const std::string& name) {
  const auto found = files_.find(name);
  if (found == files_.end()) return false;
  ::close(found->second);
  files_.erase(found);
  return true;
}

void MemoryFolder::write(const std::string& name, std::string_view bytes) {
  const int fd = descriptorFor(name);
  // Emptying first keeps the tail of a longer old text from surviving a shorter new one.
  if (fd < 0 || ::ftruncate(fd, 0) != 0) return;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A short write goes on from where it stopped: after 10 of 30 bytes, the next call writes 20
    // at offset 10.
    const ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

std::string MemoryFolder::read(const std::string& name) const {
  const auto found = files_.find(name);
  if (found == files_.end()) return "";
  std::string bytes;
  char chunk[8192];
  off_t offset = 0;
  for (;;) {
    // End of file (0) and an error (-1) both end the loop, and the bytes read so far are returned.
    const ssize_t got = ::pread(found->second, chunk, sizeof chunk, offset);
    if (got <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
    offset += got;
  }
  return bytes;
}

bool MemoryFolder::holds(const std::string& name) const { return files_.contains(name); }

}  // namespace quandry
