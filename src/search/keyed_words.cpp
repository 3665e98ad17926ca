#include "search/keyed_words.h"

namespace quandry {

void KeyedWords::addBlock(Key& words) {
  if (words.next != words.end) *words.next = 0;
  words.blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockBytes));
  words.next = words.blocks.back().get();
  words.end = words.next + kBlockBytes;
}

}  // namespace quandry
