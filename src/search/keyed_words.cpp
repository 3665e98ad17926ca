#include "search/keyed_words.h"

namespace quandry {

void KeyedWords::addBlock(Key& words) {
  if (words.next != words.end) *words.next = 0;
  // A key's first block may be its only one: the huge pages are for those that grow.
  words.blocks.push_back(words.blocks.empty() ? pool_.takeSmall() : pool_.take());
  words.next = words.blocks.back();
  words.end = words.next + kBlockBytes;
}

void KeyedWords::clear(std::size_t key) {
  for (char* block : keys_[key].blocks) pool_.giveBack(block);
  keys_[key] = Key{};
}

}  // namespace quandry
