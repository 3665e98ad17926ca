#include "dictionary/file_image.h"

#include <algorithm>
#include <cstring>

#include "dictionary/user_word_order.h"
#include "dictionary/word_table.h"

namespace quandry {
namespace {

constexpr std::size_t kLoadBuffer = 1 << 16;

/// A file this small is held whatever it looks like on the disk.
constexpr std::uint64_t kSmallFile = 1 << 20;

/// True when a dictionary of this size, taking this much disk space, is
/// worth reading into memory: not beyond any real word list, and not a
/// sparse file, whose holes would cost memory the disk never gave.
bool worthHolding(std::uint64_t size, std::uint64_t allocated) {
  if (size <= kSmallFile) return true;
  return size <= kLargestHeldDictionary && allocated >= size / 2;
}

}  // namespace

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
  if (kind == ImageKind::Text) {
    // A large user dictionary in order is read as it lies, through its
    // readers' buffers; otherwise its words are held in order.
    if (stream.size() > kSmallFile && userWordsInOrder(stream)) {
      image->inPlace_ = true;
      return image;
    }
    image->text_ = orderedUserWords(stream);
    image->data_ = reinterpret_cast<const std::uint8_t*>(image->text_.data());
    image->size_ = image->text_.size();
    return image;
  }
  // What cannot be a dictionary is not read past its index, however large.
  image->inPlace_ = image->dictionary_ && !worthHolding(stream.size(), stream.allocatedBytes());
  const bool whole = image->dictionary_ && !image->inPlace_;
  const std::size_t size = whole ? static_cast<std::size_t>(stream.size()) : indexRead;
  const std::size_t head = std::min(indexRead, size);
  image->bytes_.reset(new std::uint8_t[std::max<std::size_t>(size, 1)]);
  std::memcpy(image->bytes_.get(), indexBytes, head);
  image->size_ = head + (size > head ? stream.read(image->bytes_.get() + head, size - head) : 0);
  image->data_ = image->bytes_.get();
  return image;
}

const WordTable* FileImage::words() const {
  if (!decoded_) {
    decoded_ = true;
    if (dictionary_ && !inPlace_) words_ = decodeWordTable(data(), size());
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
