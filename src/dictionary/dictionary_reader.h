#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "dictionary/byte_stream.h"
#include "dictionary/entry_decoder.h"
#include "dictionary/file_image.h"
#include "dictionary/lex_codes.h"
#include "dictionary/search_context.h"
#include "dictionary/search_status.h"
#include "dictionary/section_index.h"
#include "dictionary/walk_width.h"
#include "dictionary/word_pattern.h"
#include "dictionary/word_place.h"

namespace quandry {

/// Stream buffer of a reader that reads a whole dictionary alone.
inline constexpr std::size_t kSearchBufferSize = 29696;
/// Stream buffer for the user dictionary and the dictionaries checked beside it.
inline constexpr std::size_t kSmallBufferSize = 2048;
/// Readers that may hold an open file at one time.
inline constexpr int kMaxOpenReaders = 15;
/// Characters a word can have before its end marker (user dictionary lines).
inline constexpr int kWordFieldLength = 19;
/// Room a caller's word buffer needs: a word and its terminator.
inline constexpr std::size_t kWordBufferSize = kWordFieldLength + 1;
/// Candidate words between two keyboard polls, unless set otherwise.
inline constexpr std::uint16_t kDefaultPollInterval = 2500;

/// The most bytes one entry can take: every length mark up to the longest
/// words and one more (refused), a prefix byte, a code for every letter.
inline constexpr std::size_t kLongestEntryBytes = kMaxWordLength + 1 + 1 + kMaxWordLength;

/// True when what a user-dictionary line holds is no word at all: nothing
/// (an empty line, or one that begins with a carriage return or a zero
/// byte) or only blanks.
bool isBlankWord(std::string_view word);

/// Reads one compressed dictionary file, word after word, for the search
/// that drives it (WordSearch). Each reader counts in its context's
/// openReaders for its whole life; with kMaxOpenReaders counted already, a
/// new one opens nothing. When no file handle is free, the context's host
/// ends the program.
class DictionaryReader {
 public:
  /// Opens the file (unless 15 readers are already open) and loads its index.
  DictionaryReader(SearchContext& context, const char* fileName, std::size_t bufferSize);
  /// The same, reading the file's image among `images` (read on first use)
  /// instead of the file itself; the reader still counts as holding the file.
  DictionaryReader(SearchContext& context, const char* fileName, FileImages& images);
  /// The same on an image already read: nothing to open or look up.
  DictionaryReader(SearchContext& context, const FileImage& image);
  /// The same on the file `file` has open (which must stay open while this
  /// reads), through a buffer of its own, as if the file ended at `readTo`;
  /// the index is `file`'s. Several threads can read one file so, each with
  /// a context of its own. A reader of an image gives a reader without a file.
  DictionaryReader(SearchContext& context, const DictionaryReader& file, std::uint64_t readTo);
  virtual ~DictionaryReader();
  DictionaryReader(const DictionaryReader&) = delete;
  DictionaryReader& operator=(const DictionaryReader&) = delete;

  /// Reads the next word into the word field; false when there is none.
  virtual bool readNext();
  /// True when the word read can be made from the letters of `source`, each
  /// used once; `marked` gets `source` with the letters the word used
  /// replaced by '#'. Unless the search seeks by a first letter, skips the
  /// sections that cannot hold such a word.
  virtual bool fitsSource(std::string_view source, bool startsWithLetter, std::string& marked);
  /// Positions the stream at the section of `length` and `letter`.
  virtual void seekSection(int length, char letter);
  /// True when the file's index begins with the offset 1560 and fits the
  /// file (SectionIndex::fitsFileOf).
  virtual bool isDictionary();
  /// Reads the index and rewinds the stream.
  virtual void loadIndex();
  /// Candidate words between two keyboard polls.
  virtual void setPollInterval(unsigned interval);
  /// Length of the words being read.
  virtual int wordLength();

  /// readNext of a compressed file without the virtual call, for the
  /// search's inner loop (UserDictionaryReader has its own readNext).
  bool decodeNext() {
    if (damaged_ || stream_.windowSize() < kLongestEntryBytes) return DictionaryReader::readNext();
    return decodeInWindow();
  }

  /// The context the reader counts in, which its searches poll.
  SearchContext& context() const { return counted_.context; }
  /// True while the reader has an open file.
  bool hasStream() const { return stream_.isOpen(); }
  /// The image the reader reads, if it reads one.
  const FileImage* image() const { return stream_.isOpen() ? image_ : nullptr; }
  /// Puts the stream back at the start of the file.
  void rewindStream();
  /// Closes the file; the reader reads no word after.
  void closeStream();

  /// The word last read, without its end marker.
  std::string_view currentWord() const;
  /// The word field: the word last read, its end marker and a zero byte.
  const char* wordField() const { return wordField_; }
  /// The length of the words being read, without a virtual call.
  int foundLength() const { return currentLength_; }
  /// True when every word read holds letters only (a compressed file).
  bool wordsAreLettersOnly() const { return wordsAreLettersOnly_; }
  /// Starts reading at a section with the decoder reset, outside any search.
  void startAt(int length, char letter);
  /// A search's move to its first section: the decoder reset, the seek
  /// unguarded, later section skips only forwards.
  void moveToSection(int length, char letter);
  /// Within a search, on at the section of `length` and `letter` (forwards only).
  void skipToSection(int length, char letter) {
    currentLength_ = length;
    seekSection(length, letter);
  }

  /// For a pattern search with a letters-only pattern, no Source and no
  /// first letter to seek by: decodes the words in the stream's window one
  /// after another, passing over those shorter than the pattern (not
  /// counted) and, while `quiet` candidates may still be counted without a
  /// keyboard poll, those that cannot fit (counted in `counted`). True with
  /// the first other word in the field, not yet counted, and `fits` set
  /// when the scan has already seen it fit the pattern; false when the
  /// window ran short or a byte was wrong first (decodeNext takes the next
  /// entry from there).
  bool scanToCandidate(const WordPattern& pattern, std::uint32_t quiet, std::uint32_t& counted, bool& fits);
  /// Offset of the next byte the reader reads.
  std::uint64_t offset() const { return stream_.tell(); }
  /// Size of the file (or of what the reader reads of its image).
  std::uint64_t fileSize() const { return stream_.size(); }
  /// The file's index; nullptr when it has none.
  const SectionIndex* index() const { return indexCopy_; }
  /// Copies up to `count` bytes of the file from `offset` on, leaving the
  /// reading where it is; returns how many.
  std::size_t copyBytes(std::uint64_t offset, std::uint8_t* out, std::size_t count) const {
    return stream_.copyAt(offset, out, count);
  }

  std::uint16_t pollInterval() const { return pollInterval_; }
  /// Words read since construction (to see what a search skipped).
  std::uint64_t wordsRead() const { return wordsRead_; }
  /// Where the word last read stands: counted from the section the reading
  /// last moved to (seekSection), unknown before any move.
  WordPlace place() const {
    return placeSlot_ < 0 ? WordPlace{}
                          : WordPlace{placeSlot_, static_cast<std::uint32_t>(wordsRead_ - placeBase_ - 1)};
  }
  /// True once decoding met bytes the format does not allow.
  bool damaged() const { return damaged_; }
  /// True once the file ended part-way through a word (the word is not read).
  bool endedInsideWord() const { return endedInsideWord_; }
  /// File offset of the first byte that was refused.
  std::uint64_t faultOffset() const { return faultOffset_; }
  /// Passes over words no wider than `width` at a time (nor wider than the
  /// processor can); every width finds the same.
  void setWalkWidth(WalkWidth width) { walkWidth_ = walkNoWiderThan(width); }
  WalkWidth walkWidth() const { return walkWidth_; }

 protected:
  /// Reads the file's image among `images` as a file of that kind.
  DictionaryReader(SearchContext& context, const char* fileName, FileImages& images, ImageKind kind);
  /// Stops decoding for good at a damaged byte.
  bool refuse(std::uint64_t offset);
  /// The end of the words when the file ends inside one.
  bool endInsideWord();
  /// Stores the word and its end marker.
  void setWord(const char* letters, int length);

  ByteStream stream_;
  int currentLength_ = 1;
  std::uint16_t pollInterval_ = kDefaultPollInterval;
  char wordField_[kWordFieldLength + 2] = {};
  bool wordsAreLettersOnly_ = true;  // decoded words never hold a blank
  std::uint8_t sharedPrefix_ = 0;
  std::uint64_t wordsRead_ = 0;
  int placeSlot_ = -1;           // the section the reading last moved to; -1: none
  std::uint64_t placeBase_ = 0;  // wordsRead_ at that move

 private:
  /// readNext when a whole entry is sure to lie in the stream's window.
  bool decodeInWindow();
  template <bool kMasks>
  bool scanWithMasks(const WordPattern& pattern, std::uint32_t quiet, std::uint32_t& counted, bool& fits);

  /// Counts the reader in its context's openReaders for its whole life.
  struct Counted {
    explicit Counted(SearchContext& context);
    ~Counted();
    SearchContext& context;
  };
  Counted counted_;
  const FileImage* image_ = nullptr;
  std::unique_ptr<SectionIndex> ownIndex_;
  const SectionIndex* indexCopy_ = nullptr;  // the own index, or the image's
  bool indexComplete_ = false;
  int previousLength_ = 0;   // letters of the word in the field
  bool guardSeeks_ = false;  // within a search, section skips only go forwards
  bool damaged_ = false;
  bool endedInsideWord_ = false;
  std::uint64_t faultOffset_ = 0;
  WalkWidth walkWidth_ = widestWalk();
};

/// The order a user dictionary's words are read in.
enum class UserWordOrder {
  Dictionary,   // each once, in dictionary order (orderedUserWords): what the searches read
  AsInTheFile,  // as the lines lie, through the reader's buffer alone: enough to look for a word
};

/// Reads the plain-text user dictionary, one word a line, lower-cased: by
/// default its words are taken in dictionary order (orderedUserWords),
/// whatever order, case and line ends it was edited in.
class UserDictionaryReader : public DictionaryReader {
 public:
  UserDictionaryReader(SearchContext& context, const char* fileName, std::size_t bufferSize,
                       UserWordOrder order = UserWordOrder::Dictionary);
  /// The same, reading the file's image among `images` (put in order as it is read).
  UserDictionaryReader(SearchContext& context, const char* fileName, FileImages& images);

  /// Reads the next word (readUserWord); lines that hold no word are passed over.
  bool readNext() override;
  /// The letter test alone: the file has no sections to skip.
  bool fitsSource(std::string_view source, bool startsWithLetter, std::string& marked) override;
  /// Does nothing: reading goes on from where it is.
  void seekSection(int length, char letter) override;
  /// Always true.
  bool isDictionary() override;

 private:
  std::string ordered_;  // the words in order, which the stream reads (UserWordOrder::Dictionary)
};

// The same decoding as readNext's, on a copy of the decoder's state.
inline bool DictionaryReader::decodeInWindow() {
  const std::uint8_t* const start = stream_.window();
  EntryCursor cursor{start, currentLength_, sharedPrefix_, previousLength_};
  const bool decoded = decodeEntry<false>(cursor, wordField_, nullptr);
  stream_.consume(static_cast<std::size_t>(cursor.next - start));
  currentLength_ = cursor.length;
  if (!decoded) return refuse(stream_.tell() - 1);
  sharedPrefix_ = static_cast<std::uint8_t>(cursor.prefix);
  previousLength_ = cursor.previousLength;
  ++wordsRead_;
  return true;
}

}  // namespace quandry
