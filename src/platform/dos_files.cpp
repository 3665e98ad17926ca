#include "platform/dos_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/sysinfo.h>

namespace quandry {
namespace {

bool isRegularFile(const char* name) {
  struct stat info;
  return ::stat(name, &info) == 0 && S_ISREG(info.st_mode);
}

template <typename Predicate>
std::vector<std::string> regularFilesWhere(Predicate wanted) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name(entry->d_name);
    if (wanted(name) && isRegularFile(entry->d_name)) names.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool hasExtension(std::string_view name, std::string_view extension) {
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && equalIgnoringCase(name.substr(dot + 1), extension);
}

std::vector<std::string> findFilesWithExtension(std::string_view extension) {
  return regularFilesWhere([extension](std::string_view name) { return hasExtension(name, extension); });
}

std::optional<std::string> findFileIgnoringCase(std::string_view name) {
  std::string exact(name);
  if (isRegularFile(exact.c_str())) return exact;
  std::vector<std::string> found =
      regularFilesWhere([name](std::string_view candidate) { return equalIgnoringCase(candidate, name); });
  if (found.empty()) return std::nullopt;
  return found.front();
}

bool fileExistsIgnoringCase(std::string_view name) { return findFileIgnoringCase(name).has_value(); }

int removeFilesWithExtension(std::string_view extension) {
  int removed = 0;
  for (const std::string& name : findFilesWithExtension(extension)) {
    if (deleteFile(name)) ++removed;
  }
  return removed;
}

bool canOpenReadWrite(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return (info.st_mode & S_IWUSR) != 0 && ::access(path.c_str(), R_OK | W_OK) == 0;
}

bool isReadOnlyFile(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return false;
  return (info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool deleteFile(const std::string& path) {
  if (isReadOnlyFile(path)) {
    errno = EACCES;
    return false;
  }
  return ::unlink(path.c_str()) == 0;
}

std::FILE* createFile(const std::string& path, const char* mode) {
  if (isReadOnlyFile(path)) {
    errno = EACCES;
    return nullptr;
  }
  return std::fopen(path.c_str(), mode);
}

unsigned long long freeMemoryBytes() {
  if (std::FILE* meminfo = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    unsigned long long kilobytes = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, meminfo) != nullptr) {
      found = std::sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1;
    }
    std::fclose(meminfo);
    if (found) return kilobytes * 1024;
  }
  struct sysinfo info;
  if (::sysinfo(&info) == 0) return static_cast<unsigned long long>(info.freeram) * info.mem_unit;
  return 0;
}

}  // namespace quandry
