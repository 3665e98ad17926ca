#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "dictionary/byte_stream.h"
#include "dictionary/section_index.h"

namespace quandry {

struct WordTable;

/// What a file is read as, which decides how much of it is read.
enum class ImageKind {
  Dictionary,  // only a file whose index fits it, and worth holding, is read whole
  Text,        // the user dictionary: always read whole, its words put in order
};

/// The largest dictionary held in memory whole; a larger one (far larger
/// than any word list makes) is read in pieces by each of its readers.
inline constexpr std::uint64_t kLargestHeldDictionary = 256ull << 20;

/// A whole file read into memory once, so that the many readers a phrase
/// search opens on it share its bytes and its index.
class FileImage {
 public:
  /// Reads the file; the result tells why there is no image. A file read as
  /// a dictionary that cannot be one keeps no more than its index, and so
  /// does one too large or too sparse to hold (inPlace): its readers read
  /// the file itself, so that its memory is no more than their buffers.
  static std::unique_ptr<FileImage> load(const char* fileName, OpenResult& result,
                                         ImageKind kind = ImageKind::Dictionary);

  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  /// The index at the start of the file (zero slots past a short file).
  const SectionIndex& index() const { return index_; }
  /// True when the file holds a whole index.
  bool indexComplete() const { return size_ >= kIndexBytes; }
  /// True when the index fits the whole file (SectionIndex::fitsFileOf).
  bool isDictionary() const { return dictionary_; }
  /// True for a dictionary not held in memory: a reader reads the file.
  bool inPlace() const { return inPlace_; }
  /// The words decoded, when the file is exactly what the writer makes of
  /// them; nullptr otherwise. Decoded on first use.
  const WordTable* words() const;

 private:
  FileImage() = default;

  // Not zeroed first: every byte kept is read from the file.
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::string text_;                    // a user dictionary's words in order
  const std::uint8_t* data_ = nullptr;  // bytes_ or text_
  std::size_t size_ = 0;
  SectionIndex index_;
  bool dictionary_ = false;
  bool inPlace_ = false;
  mutable bool decoded_ = false;
  mutable std::shared_ptr<const WordTable> words_;
};

/// The images of one search's files, each read on first use and kept until
/// the search ends.
class FileImages {
 public:
  /// The image of the named file, or nullptr with `result` telling why.
  const FileImage* acquire(const char* fileName, OpenResult& result, ImageKind kind = ImageKind::Dictionary);

 private:
  // Found by name: a phrase search looks its files up at every level.
  std::unordered_map<std::string, std::unique_ptr<FileImage>> images_;
};

}  // namespace quandry
