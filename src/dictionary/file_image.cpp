/*
 * Loads a file into memory and keeps it under its name for later callers. The section index is
 * read first, since it decides whether the rest is read. acquire looks in the map before it calls
 * load, and words keeps the outcome of its first call.
 */
#include "dictionary/file_image.h"

#include <algorithm>
#include <cstring>

#include "dictionary/word_table.h"

namespace quandry {
namespace {
constexpr std::size_t kLoadBuffer = 1 << 16;
}

std::unique_ptr<FileImage> FileImage::load(const char* fileName, OpenResult& result, ImageKind kind) {
  ByteStream stream;
  result = stream.open(fileName, kLoadBuffer);
  if (result != OpenResult::Opened) return nullptr;
  std::unique_ptr<FileImage> image(new FileImage);
  // A short file's index is what it holds, the rest zero.
  std::uint8_t indexBytes[kIndexBytes] = {};
  const std::size_t indexRead = stream.read(indexBytes, kIndexBytes);
  image->index_.decode(indexBytes);
  image->dictionary_ = indexRead == kIndexBytes && image->index_.fitsFileOf(stream.size());
  // What cannot be a dictionary is not read past its index, however large.
  const bool whole = kind == ImageKind::Text || image->dictionary_;
  const std::size_t size = whole ? static_cast<std::size_t>(stream.size()) : indexRead;
  const std::size_t head = std::min(indexRead, size);
  image->bytes_.reset(new std::uint8_t[std::max<std::size_t>(size, 1)]);
  std::memcpy(image->bytes_.get(), indexBytes, head);
  // Reading goes on from where the index ended, and size_ counts the bytes that came, so a short
  // read leaves no unread bytes inside the image.
  image->size_ = head + (size > head ? stream.read(image->bytes_.get() + head, size - head) : 0);
  return image;
}

const WordTable* FileImage::words() const {
  if (!decoded_) {
    // Set even when no table results, so that a null is not worked out twice.
    decoded_ = true;
    if (dictionary_) words_ = decodeWordTable(data(), size());
  }
  return words_.get();
}

const FileImage* FileImages::acquire(const char* fileName, OpenResult& result, ImageKind kind) {
  if (const auto found = images_.find(fileName); found != images_.end()) {
    result = OpenResult::Opened;
    return found->second.get();
  }
  std::unique_ptr<FileImage> image = FileImage::load(fileName, result, kind);
  if (!image) return nullptr;
  // The map holds pointers, so an image stays at its address when the table grows.
  return images_.emplace(fileName, std::move(image)).first->second.get();
}

}  // namespace quandry
