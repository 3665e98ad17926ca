#include "dictionary/file_image.h"

#include <algorithm>
#include <cstring>

#include "dictionary/word_table.h"

namespace quandry {
namespace {
constexpr std::size_t kLoadBuffer = 1 << 16;
}

std::unique_ptr<FileImage> FileImage::load(const char* fileName, OpenResult& result) {
  ByteStream stream;
  result = stream.open(fileName, kLoadBuffer);
  if (result != OpenResult::Opened) return nullptr;
  std::unique_ptr<FileImage> image(new FileImage);
  image->bytes_.resize(static_cast<std::size_t>(stream.size()));
  image->bytes_.resize(stream.read(image->bytes_.data(), image->bytes_.size()));
  // A short file's index is what it holds, the rest zero.
  std::uint8_t indexBytes[kIndexBytes] = {};
  std::memcpy(indexBytes, image->bytes_.data(), std::min<std::size_t>(image->bytes_.size(), kIndexBytes));
  image->index_.decode(indexBytes);
  return image;
}

const WordTable* FileImage::words() const {
  if (!decoded_) {
    decoded_ = true;
    words_ = decodeWordTable(data(), size());
  }
  return words_.get();
}

const FileImage* FileImages::acquire(const char* fileName, OpenResult& result) {
  for (const auto& [name, image] : images_) {
    if (name == fileName) {
      result = OpenResult::Opened;
      return image.get();
    }
  }
  std::unique_ptr<FileImage> image = FileImage::load(fileName, result);
  if (!image) return nullptr;
  images_.emplace_back(fileName, std::move(image));
  return images_.back().second.get();
}

}  // namespace quandry
