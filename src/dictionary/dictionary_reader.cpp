/*
 * Reads words one at a time from a compressed dictionary or from a plain list of user words. A
 * constructor picks where the bytes come from (a buffered file, an image in memory or another
 * reader's stream) and sets up the index; a seek then chooses a section, and readNext decodes from
 * there. An entry may reuse the first letters of the word before it, so the word buffer, the
 * current length and the shared prefix carry over from one read to the next. Damage ends the
 * reading and stays marked for the caller to ask about. User lists have no sections, so their
 * reader replaces decoding and makes section seeks do nothing.
 */
#include "dictionary/dictionary_reader.h"

#include <algorithm>
#include <cstring>

#include "dictionary/engine_host.h"
#include "dictionary/lex_codes.h"
#include "dictionary/user_word_order.h"

namespace quandry {

// Counts the reader for as long as it exists, even if it opens nothing. The count goes up before
// the constructor's body runs, so the tests against kMaxOpenReaders include the reader itself: the
// one that makes the count equal the limit may still open, the next is left with a closed stream.
DictionaryReader::Counted::Counted(SearchContext& searchContext) : context(searchContext) { ++context.openReaders; }
DictionaryReader::Counted::~Counted() { --context.openReaders; }

QUANDRY_NO_VPTR_CHECK DictionaryReader::DictionaryReader(SearchContext& context, const char* fileName,
                                                         std::size_t bufferSize)
    : counted_(context) {
  if (context.openReaders <= kMaxOpenReaders) {
    if (stream_.open(fileName, bufferSize) == OpenResult::NoFileHandles) endForWantOfFileHandles(context.host);
  }
  if (stream_.isOpen()) loadIndex();
}

DictionaryReader::DictionaryReader(SearchContext& context, const char* fileName, FileImages& images)
    : DictionaryReader(context, fileName, images, ImageKind::Dictionary) {}

QUANDRY_NO_VPTR_CHECK DictionaryReader::DictionaryReader(SearchContext& context, const char* fileName,
                                                         FileImages& images, ImageKind kind)
    : counted_(context) {
  if (context.openReaders <= kMaxOpenReaders) {
    OpenResult result = OpenResult::Failed;
    image_ = images.acquire(fileName, result, kind);
    if (result == OpenResult::NoFileHandles) endForWantOfFileHandles(context.host);
    if (image_ != nullptr && image_->inPlace()) {
      // Too large to hold: read through a buffer of its own, as a file.
      image_ = nullptr;
      if (stream_.open(fileName, kSearchBufferSize) == OpenResult::NoFileHandles) endForWantOfFileHandles(context.host);
    } else if (image_ != nullptr) {
      stream_.attach(image_->data(), image_->size());
    }
  }
  if (stream_.isOpen()) loadIndex();
}

QUANDRY_NO_VPTR_CHECK DictionaryReader::DictionaryReader(SearchContext& context, const FileImage& image)
    : counted_(context) {
  if (context.openReaders <= kMaxOpenReaders) {
    // Only a pointer to the image is kept, and its index is used through it, so the image must
    // outlive the reader.
    image_ = &image;
    stream_.attach(image.data(), image.size());
  }
  if (stream_.isOpen()) loadIndex();
}

DictionaryReader::DictionaryReader(SearchContext& context, const DictionaryReader& file, std::uint64_t readTo)
    : counted_(context) {
  if (context.openReaders > kMaxOpenReaders || !file.stream_.isOpen()) return;
  stream_.share(file.stream_, kSearchBufferSize, readTo);
  // Points at the index that `file` uses rather than loading it again, so whatever holds that
  // index must live as long as this reader.
  indexCopy_ = file.indexCopy_;
  indexComplete_ = file.indexComplete_;
  walkWidth_ = file.walkWidth_;
}

DictionaryReader::~DictionaryReader() = default;

QUANDRY_NO_VPTR_CHECK void DictionaryReader::loadIndex() {
  if (image_ != nullptr) {
    // Every reader of the image shares its index.
    indexCopy_ = &image_->index();
    indexComplete_ = image_->indexComplete();
    stream_.seek(0);
    placeSlot_ = -1;
    return;
  }
  if (!ownIndex_) ownIndex_ = std::make_unique<SectionIndex>();
  // Zeroed first, so that in a file shorter than the index the slots that were not read decode
  // from zeros; indexComplete_ remembers that the read fell short.
  std::uint8_t bytes[kIndexBytes] = {};
  stream_.seek(0);
  indexComplete_ = stream_.read(bytes, kIndexBytes) == kIndexBytes;
  ownIndex_->decode(bytes);
  indexCopy_ = ownIndex_.get();
  stream_.seek(0);
  placeSlot_ = -1;
}

bool DictionaryReader::isDictionary() {
  if (image_ != nullptr) return image_->isDictionary();
  return indexCopy_ && indexComplete_ && indexCopy_->fitsFileOf(stream_.size());
}

void DictionaryReader::seekSection(int length, char letter) {
  // Forgotten first, so that each early return below leaves no section recorded as the current
  // place.
  placeSlot_ = -1;
  if (!stream_.isOpen()) return;
  // There is no section to go to, so the stream is put at its end and the next read finds no word.
  if (length < 1 || length > kMaxWordLength || !indexCopy_) {
    stream_.seekToEnd();
    return;
  }
  if (letter < 'a' || letter > 'z') letter = 'a';
  std::uint64_t target = indexCopy_->at(length, letter);
  // In a sound file every skip lands at or after the word just read; a slot
  // that points back could make a search go round for ever.
  if (guardSeeks_ && target < stream_.tell()) {
    refuse(stream_.tell());
    return;
  }
  stream_.seek(target);
  placeSlot_ = SectionIndex::slotNumber(length, letter);
  // Remembers the count at the section's start; the difference from wordsRead_ later tells how
  // many words have been read since.
  placeBase_ = wordsRead_;
}

// Starts afresh at any section, backwards too, so the guard against backward seeks is turned off
// first. The length must be set here because entries do not state it: the stream only marks where
// it grows by one.
void DictionaryReader::startAt(int length, char letter) {
  guardSeeks_ = false;
  sharedPrefix_ = 0;
  currentLength_ = length;
  seekSection(length, letter);
}

// The guard goes on after the jump: this move may go back, but the skips made while reading from
// here may not.
void DictionaryReader::moveToSection(int length, char letter) {
  startAt(length, letter);
  guardSeeks_ = true;
}

void DictionaryReader::rewindStream() {
  stream_.seek(0);
  placeSlot_ = -1;
}
void DictionaryReader::closeStream() { stream_.close(); }
void DictionaryReader::setPollInterval(unsigned interval) { pollInterval_ = static_cast<std::uint16_t>(interval); }
int DictionaryReader::wordLength() { return currentLength_; }

// A view into the word buffer, which the next read overwrites; copy it to keep the word.
std::string_view DictionaryReader::currentWord() const {
  return std::string_view(wordField_, static_cast<std::size_t>(previousLength_));
}

bool DictionaryReader::endInsideWord() {
  endedInsideWord_ = true;
  return false;
}

// Keeps the offset of the first refusal only. Once the mark is set, readNext gives no more words,
// since later entries build on the letters of the one that failed.
bool DictionaryReader::refuse(std::uint64_t offset) {
  if (!damaged_) faultOffset_ = offset;
  damaged_ = true;
  return false;
}

// Writes a blank and a null after the letters, so the buffer needs room for two characters more
// than the word.
void DictionaryReader::setWord(const char* letters, int length) {
  std::memcpy(wordField_, letters, static_cast<std::size_t>(length));
  wordField_[length] = ' ';
  wordField_[length + 1] = '\0';
  previousLength_ = length;
  ++wordsRead_;
}

bool DictionaryReader::readNext() {
  if (!stream_.isOpen() || damaged_) return false;
  // With enough bytes in the window for the longest entry, the word is decoded there; the code
  // below fetches byte by byte, checking for the end each time.
  if (stream_.windowSize() >= kLongestEntryBytes) return decodeInWindow();
  int byte = stream_.get();
  // Each mark makes the words that follow one letter longer, and several may come in a row when a
  // length has no words. The offset reported is one back, as the byte has already been taken.
  while (byte == kLengthMark) {
    if (currentLength_ >= kMaxWordLength) return refuse(stream_.tell() - 1);
    ++currentLength_;
    byte = stream_.get();
  }
  // An end here lies between two words and is the normal end of the file, so no mark is set.
  if (byte < 0) return false;
  const int length = currentLength_;
  // A low byte says how many letters are kept from the word before; without one, the previous
  // number still holds. For "ten" after "tea" a 2 keeps "te" in the buffer, and decoding goes on
  // at position 2.
  if (byte < kFirstPairCode) sharedPrefix_ = static_cast<std::uint8_t>(byte);
  // The shared letters must be letters of the word before, and leave at
  // least one letter to decode.
  if (length < 1 || sharedPrefix_ >= length || sharedPrefix_ > previousLength_) {
    return refuse(stream_.tell() - 1);
  }
  if (byte < kFirstPairCode) {
    byte = stream_.get();
    if (byte < 0) return endInsideWord();
  }
  const std::array<CodeLetters, 256>& codes = codeLetters();
  int position = sharedPrefix_;
  for (;;) {
    const CodeLetters& code = codes[static_cast<std::size_t>(byte)];
    // A count of 0 means the byte stands for no letters. The second test stops a pair that would
    // overrun the word, such as two letters at position 4 of a five-letter word, before anything
    // is written.
    if (code.count == 0 || position + code.count > length) return refuse(stream_.tell() - 1);
    wordField_[position++] = code.first;
    if (code.count == 2) wordField_[position++] = code.second;
    if (position == length) break;
    byte = stream_.get();
    if (byte < 0) return endInsideWord();
  }
  wordField_[length] = ' ';
  wordField_[length + 1] = '\0';
  previousLength_ = length;
  ++wordsRead_;
  return true;
}

// Takes the word's letters out of a copy of the Source, crossing each off with '#' so that it
// serves once: with "at", the word "tat" fails at its second t. If the very first letter is
// missing, and startsWithLetter does not forbid it, the stream is also moved on past the section.
bool DictionaryReader::fitsSource(std::string_view source, bool startsWithLetter, std::string& marked) {
  marked.assign(source);
  for (int i = 0; i < currentLength_; ++i) {
    std::size_t found = marked.find(wordField_[i]);
    if (found != std::string::npos) {
      marked[found] = '#';
      continue;
    }
    if (i != 0 || startsWithLetter) return false;
    // No word of this section can fit: go on at the next section whose
    // letter the Source holds.
    for (int next = static_cast<unsigned char>(wordField_[0]) + 1; next <= 'z'; ++next) {
      // For a word in b and the Source "ate", the letters from c on are tried and e is the first
      // one held, so reading goes on at the words in e of the same length.
      if (source.find(static_cast<char>(next)) != std::string_view::npos) {
        seekSection(currentLength_, static_cast<char>(next));
        return false;
      }
    }
    if (currentLength_ >= kMaxWordLength) {
      stream_.seekToEnd();
    } else {
      // No later letter will do at this length, so the next length starts at a. The length is
      // raised by hand, since the jump goes straight into the section.
      ++currentLength_;
      seekSection(currentLength_, 'a');
    }
    return false;
  }
  return true;
}

// A hand-edited line may hold anything, blanks included.
UserDictionaryReader::UserDictionaryReader(SearchContext& context, const char* fileName, std::size_t bufferSize,
                                           UserWordOrder order)
    : DictionaryReader(context, fileName, bufferSize) {
  wordsAreLettersOnly_ = false;
  if (!stream_.isOpen() || order == UserWordOrder::AsInTheFile) return;
  // A file in order is read as it lies; one edited by hand is put in order,
  // so that it gives every word.
  if (userWordsInOrder(stream_)) {
    // The order check has read through the stream, so it goes back to the start for the words.
    stream_.seek(0);
    return;
  }
  ordered_ = orderedUserWords(stream_);
  stream_.attach(reinterpret_cast<const std::uint8_t*>(ordered_.data()), ordered_.size());
}

UserDictionaryReader::UserDictionaryReader(SearchContext& context, const char* fileName, FileImages& images)
    : DictionaryReader(context, fileName, images, ImageKind::Text) {
  wordsAreLettersOnly_ = false;
}

// An empty word counts as blank too.
bool isBlankWord(std::string_view word) { return word.find_first_not_of(" \t") == std::string_view::npos; }

bool UserDictionaryReader::readNext() {
  if (!stream_.isOpen()) return false;
  char word[kWordFieldLength];
  const int length = readUserWord(stream_, word);
  // Only a negative length means the end; an empty line has length 0 and is handed on as a word.
  if (length < 0) return false;
  currentLength_ = length;
  setWord(word, length);
  return true;
}

// A missing letter rejects this word alone: lines are not grouped by first letter, so nothing
// after it can be skipped.
bool UserDictionaryReader::fitsSource(std::string_view source, bool, std::string& marked) {
  marked.assign(source);
  for (int i = 0; i < currentLength_; ++i) {
    std::size_t found = marked.find(wordField_[i]);
    if (found == std::string::npos) return false;
    marked[found] = '#';
  }
  return true;
}

// There is no index to seek by; a skip leaves the stream where it is and reading goes on with the
// next line.
void UserDictionaryReader::seekSection(int, char) {}

// A text list has no index to be checked against, so the answer does not depend on what the file
// holds.
bool UserDictionaryReader::isDictionary() { return true; }

}  // namespace quandry
