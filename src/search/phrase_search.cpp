#include "search/phrase_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <limits>
#include <system_error>
#include <thread>

#include "dictionary/compiled_pattern.h"
#include "dictionary/dictionary_damage.h"
#include "dictionary/dictionary_reader.h"
#include "dictionary/engine_host.h"
#include "dictionary/file_image.h"
#include "dictionary/letter_counts.h"
#include "dictionary/pattern_match.h"
#include "dictionary/subsets.h"
#include "dictionary/word_list_files.h"
#include "dictionary/word_search.h"
#include "dictionary/word_table.h"
#include "platform/bounded_thread.h"
#include "platform/data_folder.h"
#include "platform/key_codes.h"
#include "platform/pattern_characters.h"
#include "search/ordered_phrases.h"
#include "search/phrase_memo.h"
#include "search/phrase_progress.h"
#include "search/search_criteria.h"
#include "search/stop_keyboard.h"

namespace quandry {
namespace {

constexpr int kLongestWord = 15;

/// True when a level's result ends the whole search.
bool stops(SearchOutcome result) { return result != SearchOutcome::Completed; }

/// A level's reading ended so: only an abort ends the search.
SearchOutcome resultOf(SearchStatus status) {
  return status == SearchStatus::Aborted ? SearchOutcome::Aborted : SearchOutcome::Completed;
}

int leastLastWordLength(int letters, std::string_view wordPattern, bool useAll, bool sourceGiven) {
  const PatternLengths lengths = patternLengths(wordPattern);
  if (sourceGiven && lengths.shortest > letters) return -1;
  if (!useAll) return 0;
  if (letters > kLongestWord || letters == 0) return -1;
  if (lengths.longest >= letters) return letters;
  return -1;
}

// The search keeps each dictionary file's words decoded in memory and lets
// every level read only the words that fitted the letters of the level
// above (a word that fits fewer letters fits more). Each level still opens a
// reader on every file, so the limit of open readers and the end for want of
// file handles hold as they would with the files read afresh; a file that is
// not exactly what the writer makes of its words, and the user dictionary,
// are read through their readers, from their images.

/// One phrase search: its request, its context and sink, and the word lists
/// it reads, looked up once so that the deep levels do not search the
/// folder again.
struct PhraseSearch {
  PhraseSearch(const DataFolder& folder, SearchContext& context, const PhraseRequest& request, PhraseSink& sink);

  SearchContext& context;
  std::string pattern;  // the request's, ended by a zero byte for the levels' cursors
  PhraseOptions options;
  PhraseSink& sink;
  std::vector<std::string> dictionaryFiles;  // the paths that open them
  std::optional<std::string> userDictionary;
};

PhraseSearch::PhraseSearch(const DataFolder& folder, SearchContext& searchContext, const PhraseRequest& request,
                           PhraseSink& phraseSink)
    : context(searchContext), pattern(request.pattern), options(request.options), sink(phraseSink) {
  // One look at the folder finds the dictionaries and the user dictionary.
  const WordLists lists = findWordLists(folder, context.host);
  // The subsets are read in the order of the dictionaries they come from.
  for (const std::string& name :
       options.subsetsBuilt ? subsetFilesOf(folder, lists.dictionaries) : lists.dictionaries) {
    dictionaryFiles.push_back(folder.pathOf(name));
  }
  if (lists.user) userDictionary = folder.pathOf(*lists.user);
}

/// A word of a decoded file, with what its letter test needs.
struct Candidate {
  std::uint64_t need;  // needMask of the word
  std::uint32_t word;  // its place in the file
  std::uint8_t length;
  char first;
};
using CandidateList = std::vector<Candidate>;

/// The first candidate at or after a place in the file.
const Candidate* firstFrom(const Candidate* begin, const Candidate* end, std::uint32_t word) {
  if (begin == end || begin->word >= word) return begin;
  return std::lower_bound(begin, end, word, [](const Candidate& c, std::uint32_t w) { return c.word < w; });
}

/// One dictionary file of the search.
struct FileWork {
  bool looked = false;               // the table has been asked for
  const FileImage* image = nullptr;  // once read: the levels open their readers on it
  const WordTable* table = nullptr;  // none: read through the reader
  CandidateList all;                 // every word of the table
};

/// What the words of one depth are matched with; the same at every level
/// of that depth.
struct DepthPlan {
  NextWordPattern next;
  const char* cursorAfter = nullptr;
  bool bangHandedDown = false;
  bool bangMode = false;  // handed on to the next depth
  bool useAll = false;
  std::string namedLetters;  // the letters the word pattern names
  std::string patternField;  // the pattern and its end marker
  PieceList pieces;
  int patternLength = 0;
  int longest = 0;  // no word of the depth is longer
  bool hasStar = false;
  bool startsWithLetter = false;
  bool matchesEveryWord = false;            // only '*'
  std::optional<CompiledPattern> compiled;  // a pattern of the language past letters, '?' and '*'
  std::uint8_t memoClass = 0;               // depths below a "!" read alike and share one
};

/// Words that fitted a level's letters, in file order; its room is kept
/// from level to level of one depth.
struct CandidateBuffer {
  std::unique_ptr<Candidate[]> items;
  std::size_t size = 0;
  std::size_t room = 0;
  std::uint32_t from = 0;      // no word before this place is held
  std::uint64_t builtFor = 0;  // the level the words are for

  const Candidate* begin() const { return items.get(); }
  const Candidate* end() const { return items.get() + size; }
};

/// The lists of the level now running at one depth, one per file.
using DepthLists = std::vector<CandidateBuffer>;

/// The files of one search as every thread of it reads them.
struct SearchFiles {
  explicit SearchFiles(std::size_t count) : files(count), damaged(count) {}
  FileImages images;
  std::vector<FileWork> files;
  std::vector<std::atomic<bool>> damaged;  // a reader met damage in the file
};

/// The first words of a phrase and what its further words start from: the
/// work of one thread of a threaded search, the part `chunk` of `chunks` of
/// the next level's words.
struct FirstWord {
  std::string phrase;  // the words and their blanks
  LetterCounts rest;
  int minimumLength = 0;
  char startLetter = '\0';
  int readersAlive = 0;   // readers the levels above hold
  std::size_t depth = 1;  // the level the further words start at
  int chunk = 0;
  int chunks = 1;
};

/// Everything one search keeps while it runs.
struct Work {
  explicit Work(const PhraseSearch& s)
      : search(s),
        context(s.context),
        sink(s.sink),
        ownFiles(s.dictionaryFiles.size()),
        shared(ownFiles),
        images(shared.images),
        files(shared.files),
        firstCursor(s.pattern.c_str()) {}
  /// A thread's part of the search `main` runs: its files, its own levels.
  Work(const Work& main, SearchContext& threadContext, PhraseSink& threadSink, const FirstWord& first)
      : search(main.search),
        context(threadContext),
        sink(threadSink),
        ownFiles(0),
        shared(main.shared),
        images(shared.images),
        files(shared.files),
        firstCursor(main.firstCursor),
        phrase(first.phrase),
        fileBase(main.fileBase),
        startDepth(first.depth),
        chunk(first.chunk),
        chunks(first.chunks) {}

  /// Goes on to another part of the search `main` runs.
  void startSegment(const FirstWord& first) {
    phrase = first.phrase;
    startDepth = first.depth;
    chunk = first.chunk;
    chunks = first.chunks;
    escaped = false;
  }

  const DepthPlan& plan(std::size_t depth) { return depth < plans.size() ? plans[depth] : planAt(depth); }
  const DepthPlan& planAt(std::size_t depth);

  const PhraseSearch& search;
  SearchContext& context;  // the main thread's, or a worker's own
  PhraseSink& sink;
  SearchFiles ownFiles;
  SearchFiles& shared;
  FileImages& images;
  std::vector<FileWork>& files;
  std::deque<DepthPlan> plans;
  std::deque<DepthLists> depths;
  std::uint64_t levelsEntered = 0;
  const char* firstCursor;                       // the first word pattern
  bool escaped = false;                          // ESC was seen while a list was made
  std::string phrase;                            // the words chosen so far, each with its blank
  std::vector<std::uint32_t> fileBase;           // the number of each file's first word among all files'
  std::vector<FirstWord>* firstWords = nullptr;  // set: the first levels only collect their words
  int firstLetters = 0;                          // the letters the first level had
  std::size_t startDepth = 1;                    // the level this work's words start at
  int chunk = 0;                                 // the part of that level's words this work reads
  int chunks = 1;

  // The memo of levels read, when every file is decoded (and no user
  // dictionary is read at every level): see PhraseMemo.
  PhraseMemo* memo = nullptr;
  std::optional<PoolNumbers> numbers;  // the memo's numbers for pools
  std::vector<std::uint32_t> steps;    // the steps of the levels being read, innermost last
  PhraseMemo::Writer memoWriter;       // this thread's room to keep levels in
  std::uint64_t listed = 0;            // phrases handed to the sink
  bool lastCompleted = false;          // the level just left ended a phrase at once
};

const DepthPlan& Work::planAt(std::size_t depth) {
  while (plans.size() <= depth) {
    const DepthPlan* above = plans.empty() ? nullptr : &plans.back();
    DepthPlan plan;
    const char* cursor = above ? above->cursorAfter : firstCursor;
    bool bang = above ? above->bangMode : false;
    plan.bangHandedDown = bang;
    plan.useAll = search.options.useAllSource;
    plan.next = takeNextWordPattern(cursor, bang, plan.useAll);
    plan.cursorAfter = cursor;
    plan.bangMode = bang;
    const std::string& pattern = plan.next.pattern;
    plan.namedLetters = patternNamedLetters(pattern);
    plan.patternField = pattern;
    plan.patternField.push_back(kEndMarker);
    plan.hasStar = pattern.find('*') != std::string::npos;
    if (plan.hasStar) splitPieces(plan.patternField, plan.pieces);
    plan.patternLength = static_cast<int>(pattern.size()) - countChar(pattern, '*');
    plan.longest = plan.hasStar ? kLongestWord : plan.patternLength;
    // A letter first is a first letter every word of the depth has, in the language too.
    plan.startsWithLetter = !pattern.empty() && pattern[0] >= 'a' && pattern[0] <= 'z';
    plan.matchesEveryWord = !pattern.empty() && pattern.find_first_not_of('*') == std::string::npos;
    if (usesPatternLanguage(pattern)) plan.compiled = CompiledPattern::compile(pattern, SearchMode::PatternSearch);
    if (plan.compiled) {
      plan.patternLength = plan.compiled->shortest();
      plan.longest = std::min(plan.compiled->longest(), kLongestWord);
    }
    const bool likeAbove = above != nullptr && above->bangHandedDown && plan.bangHandedDown;
    plan.memoClass =
        likeAbove ? above->memoClass : static_cast<std::uint8_t>(std::min<std::size_t>(plans.size(), 0xff));
    plans.push_back(std::move(plan));
  }
  return plans[depth];
}

/// One level of the search: one word of the phrase.
struct Level {
  Level(Work& w, const Level* above, std::size_t d, const DepthPlan& p) : work(w), parent(above), depth(d), plan(p) {}

  Work& work;
  const Level* parent;
  std::size_t depth;
  const DepthPlan& plan;
  LetterCounts pool;
  std::uint64_t id = 0;       // which level of the search this is
  bool withinParent = false;  // the pool is part of the parent's
  bool handDownOrder = false;
  // Below a "!" with No Permutations and no user dictionary, a word that
  // leaves fewer letters than its own length (but some) cannot end a phrase:
  // every later word is at least as long, and only an empty pool ends one.
  bool skipWordsLeavingTooFew = false;
  int fileMinimum = 0;  // the least length handed to each file's reading
  char fileStartLetter = '\0';
  int startLength = 1;  // where this level's reading of a file begins
  char startLetter = 'a';
  SearchStatus status = SearchStatus::Found;        // the level's last reading
  SearchOutcome deeper = SearchOutcome::Completed;  // what the last deeper level said
  bool recording = false;                           // its steps go to the memo

  // A thread's part of the second level: the words at these places of the
  // level's lists taken one after another (the user dictionary after all).
  bool windowed = false;
  std::vector<std::size_t> listStarts;  // per file, where its list begins
  std::size_t windowBegin = 0;
  std::size_t windowEnd = 0;

  bool stopped() const { return status == SearchStatus::Aborted || stops(deeper); }
  /// True when the word at this place is this work's to follow.
  bool inWindow(std::size_t place) const { return !windowed || (place >= windowBegin && place < windowEnd); }
  /// The words of file `f` that fit the pool, from the first this level or
  /// a deeper one can read.
  const CandidateBuffer& listFor(std::size_t f) const;
};

const CandidateBuffer& Level::listFor(std::size_t f) const {
  CandidateBuffer& out = work.depths[depth][f];
  if (out.builtFor == id) return out;
  const FileWork& file = work.files[f];
  out.from = handDownOrder ? file.table->startWord(startLength, startLetter) : 0;
  const Candidate* begin = file.all.data();
  const Candidate* end = begin + file.all.size();
  if (parent != nullptr && withinParent) {
    const CandidateBuffer& above = parent->listFor(f);
    if (out.from >= above.from) {
      begin = above.begin();
      end = above.end();
    }
  }
  begin = firstFrom(begin, end, out.from);
  const std::size_t most = static_cast<std::size_t>(end - begin);
  if (out.room < most) {
    out.room = std::max(most, out.room * 2);
    out.items = std::make_unique<Candidate[]>(out.room);
  }
  // Every word is stored and only those that fit are kept: no branch to
  // mispredict. Words are in order of length, and none longer than the pool fits.
  Candidate* kept = out.items.get();
  std::size_t count = 0;
  const std::uint64_t lacking = ~pool.have;
  const Candidate* c = begin;
  for (; c != end && c->length <= pool.size; ++c) {
    kept[count] = *c;
    const std::uint64_t missing = c->need & lacking;
    if (missing == kExactCheck) [[unlikely]] {
      count += pool.holds(file.table->word(c->word)) ? 1 : 0;
    } else {
      count += missing == 0 ? 1 : 0;
    }
  }
  out.size = count;
  out.builtFor = id;
  // The words looked at count as candidates for the keyboard poll.
  if (candidatesAbort(work.context, static_cast<std::uint32_t>(c - begin), kPhrasePollInterval)) work.escaped = true;
  return out;
}

SearchOutcome searchLevel(Work& work, const Level* parent, std::size_t depth, const LetterCounts& letters,
                          int minimumLength, char startLetter);

/// Keeps the phrases of the words chosen so far to be searched by the threads.
void collectFirstWord(const Level& level, const LetterCounts& rest, int minimumLength, char startLetter) {
  level.work.firstWords->push_back(
      {level.work.phrase, rest, minimumLength, startLetter, level.work.context.openReaders, level.depth + 1});
}

/// 8 to the power of `letters` (0 or more), the growth of the phrases behind
/// a word with the letters it leaves; multiplied out, so that no program
/// loads the maths library for ldexp at every start.
double eightTo(int letters) {
  double value = 1;
  for (int i = 0; i < letters; ++i) value *= 8;
  return value;
}

/// Cuts the collected words' phrases into parts of about the same size for
/// the threads. The phrases behind the words grow steeply with the letters
/// they leave (about eightfold a letter), and that estimate picks the parts.
std::vector<FirstWord> cutIntoParts(const std::vector<FirstWord>& words, int firstLetters, std::size_t threads) {
  constexpr int kLeastLettersToCut = 12;  // below, every search is over in moments
  constexpr int kMostChunks = 128;
  constexpr double kPartsPerThread = 256;
  if (firstLetters < kLeastLettersToCut) return words;
  const auto estimate = [](const FirstWord& word) { return eightTo(word.rest.size); };
  double total = 0;
  for (const FirstWord& word : words) total += estimate(word);
  const double part = total / (kPartsPerThread * static_cast<double>(std::max<std::size_t>(threads, 1)));
  std::vector<FirstWord> parts;
  for (FirstWord word : words) {
    word.chunks = static_cast<int>(std::clamp(std::ceil(estimate(word) / part), 1.0, double{kMostChunks}));
    for (word.chunk = 0; word.chunk < word.chunks; ++word.chunk) parts.push_back(word);
  }
  return parts;
}

/// True when the words chosen so far leave so many letters that the next
/// level's words are collected one by one as well: behind a one-letter first
/// word lie more phrases than one part should hold, whatever its cut.
bool collectsDeeper(Work& work, const Level& level, const LetterCounts& rest) {
  constexpr int kFewestLettersUsed = 2;
  return rest.size > work.firstLetters - kFewestLettersUsed && !work.plan(level.depth + 1).next.pattern.empty();
}

constexpr std::uint32_t kNoWordNumber = 0xffffffff;

/// Hands a complete phrase to the sink; false stops the search.
bool listPhrase(Work& work) {
  ++work.listed;
  return work.sink.listPhrase(work.phrase);
}

/// Goes on with the phrase after a word found at this level.
void tryWord(Level& level, const char* word, int length, const LetterCounts& rest, bool handDownOrder,
             std::uint32_t wordNumber) {
  Work& work = level.work;
  const std::size_t before = work.phrase.size();
  work.phrase.append(word, static_cast<std::size_t>(length));
  work.phrase.push_back(' ');
  if (work.firstWords != nullptr && !collectsDeeper(work, level, rest)) {
    collectFirstWord(level, rest, handDownOrder ? length : 0, handDownOrder ? word[0] : '\0');
    work.phrase.resize(before);
    return;
  }
  work.sink.showProgress(work.phrase);
  const std::uint64_t listedBefore = work.listed;
  level.deeper =
      searchLevel(work, &level, level.depth + 1, rest, handDownOrder ? length : 0, handDownOrder ? word[0] : '\0');
  if (level.recording) {
    if (wordNumber == kNoWordNumber) {
      level.recording = false;  // a word read through a reader has no number
    } else if (work.listed != listedBefore) {
      work.steps.push_back(work.lastCompleted ? wordNumber | PhraseMemo::kCompletes : wordNumber);
    }
  }
  work.phrase.resize(before);
}

/// Reads a word list through its reader, as the search of one file does.
void windowLevel(Level& level);

void readThroughReader(Level& level, DictionaryReader& reader, int minimumLength, char startLetter, bool handDownOrder,
                       std::size_t place) {
  if (!level.inWindow(place)) return;
  const bool sourceGiven = level.work.search.options.sourceGiven;
  const std::string pool = sourceGiven ? level.pool.text() : std::string();
  char word[kWordBufferSize];
  WordSearch search(reader,
                    WordQuery{SearchMode::PatternSearch, level.plan.next.pattern, pool, minimumLength, startLetter});
  level.status = search.next(word);
  while (level.status == SearchStatus::Found) {
    LetterCounts rest;
    if (sourceGiven) rest = LetterCounts::of(removeMarkedLetters(search.markedLetters()));
    tryWord(level, word, reader.wordLength(), rest, handDownOrder, kNoWordNumber);
    if (stops(level.deeper)) return;
    level.status = search.next(word);
  }
}

/// Reads a decoded file, for a search with a Source: the words of the
/// level's list from where reading starts, with the length and pattern tests
/// of the search.
void readDecoded(Level& level, std::size_t f, std::uint16_t pollInterval) {
  const DepthPlan& plan = level.plan;
  const FileWork& file = level.work.files[f];
  const WordTable& table = *file.table;
  if (level.startLength > level.pool.size) {
    // Every word from where reading starts is longer than the letters left.
    level.status = SearchStatus::NoMoreWords;
    return;
  }
  const CandidateBuffer& list = level.listFor(f);
  if (level.work.escaped) {
    level.status = SearchStatus::Aborted;
    return;
  }
  const Candidate* listEnd = list.end();
  const std::size_t listStart = level.windowed ? level.listStarts[f] : 0;
  const unsigned char patternFirst = static_cast<unsigned char>(plan.next.pattern[0]);
  char field[kTableWordRoom + 2];
  const Candidate* it = firstFrom(list.begin(), listEnd, table.startWord(level.startLength, level.startLetter));
  while (it != listEnd) {
    const Candidate& c = *it;
    if (c.length < plan.patternLength) {
      ++it;
      continue;
    }
    if (c.length > plan.longest) break;
    if (plan.startsWithLetter && static_cast<unsigned char>(c.first) > patternFirst) {
      // The rest of the section cannot match: on at the next length.
      if (c.length >= kLongestWord) break;
      it = firstFrom(it, listEnd, table.startWord(c.length + 1, static_cast<char>(patternFirst)));
      continue;
    }
    if (candidateAborts(level.work.context, pollInterval)) {
      level.status = SearchStatus::Aborted;
      return;
    }
    const std::size_t place = listStart + static_cast<std::size_t>(it - list.begin());
    if (place >= level.windowEnd && level.windowed) break;
    if (!level.inWindow(place)) {
      ++it;
      continue;
    }
    const char* letters = table.lettersOf(c.word);
    if (!plan.matchesEveryWord) {
      std::copy(letters, letters + c.length, field);
      field[c.length] = kEndMarker;
      field[c.length + 1] = '\0';
      const bool fits = plan.compiled ? plan.compiled->fits(field, c.length)
                                      : matchPattern(field, plan.patternField.c_str(), plan.pieces);
      if (!fits) {
        ++it;
        continue;
      }
    }
    const int left = level.pool.size - c.length;
    if (level.skipWordsLeavingTooFew && left != 0 && left < c.length) {
      ++it;
      continue;
    }
    level.status = SearchStatus::Found;
    LetterCounts rest = level.pool;
    if (c.need & kExactCheck) {
      rest.take(std::string_view(letters, c.length));
    } else {
      rest.takeLetters(letters, c.length);
    }
    tryWord(level, letters, c.length, rest, level.handDownOrder,
            level.work.fileBase.empty() ? kNoWordNumber : level.work.fileBase[f] + c.word);
    if (stops(level.deeper)) return;
    ++it;
  }
  level.status = SearchStatus::NoMoreWords;
}

/// Keeps a file's image and, when it has them, its decoded words.
void takeWords(FileWork& file, const FileImage& image) {
  file.looked = true;
  file.image = &image;
  file.table = image.words();
  if (file.table == nullptr) return;
  file.all.reserve(file.table->size());
  for (std::uint32_t w = 0; w < file.table->size(); ++w) {
    const std::string_view word = file.table->word(w);
    file.all.push_back({needMask(word), w, static_cast<std::uint8_t>(word.size()), word[0]});
  }
}

/// Where a file's words begin among a windowed level's places.
std::size_t placeOf(const Level& level, std::size_t f) { return level.windowed ? level.listStarts[f] : 0; }

/// The level's search of one dictionary file.
void readDictionary(Level& level, std::size_t f, int minimumLength, char startLetter) {
  Work& work = level.work;
  FileWork& file = work.files[f];
  std::optional<DictionaryReader> opened;
  if (file.image != nullptr) {
    opened.emplace(work.context, *file.image);
  } else {
    opened.emplace(work.context, work.search.dictionaryFiles[f].c_str(), work.images);
  }
  DictionaryReader& reader = *opened;
  reader.setPollInterval(kPhrasePollInterval);
  if (reader.image() != nullptr && !file.looked && work.search.options.sourceGiven) takeWords(file, *reader.image());
  // Without a Source every word is a candidate: nothing to gain from decoding.
  if (!work.search.options.sourceGiven || !reader.hasStream() || file.table == nullptr ||
      level.plan.next.pattern.empty()) {
    readThroughReader(level, reader, minimumLength, startLetter, level.handDownOrder, placeOf(level, f));
    if (readerMetDamage(reader)) work.shared.damaged[f].store(true, std::memory_order_relaxed);
    return;
  }
  readDecoded(level, f, reader.pollInterval());
}

/// Names each dictionary the search found damaged in the context, once,
/// after its phrases: an index that does not fit its file, or entries a
/// reader could not decode.
void reportDamage(Work& work, SearchContext& context) {
  // Subsets are the search's own files, written and checked just before:
  // the damage of the dictionaries they come from is the build's to name.
  if (work.search.options.subsetsBuilt) return;
  for (std::size_t f = 0; f < work.files.size(); ++f) {
    const std::string& path = work.search.dictionaryFiles[f];
    // The file itself, for its size: an image holds only the index of one that cannot be a dictionary.
    const DictionaryReader reader(context, path.c_str(), kSmallBufferSize);
    if (const std::optional<LexCheck> damage =
            damageOf(path, reader, work.shared.damaged[f].load(std::memory_order_relaxed)))
      noteDamage(context.damaged, path, *damage);
  }
}

/// Where a level's reading starts.
struct LevelStart {
  bool possible = true;  // false: no last word can end the phrase
  int fileMinimum = 0;   // the least length handed to each file's reading
  char fileStartLetter = '\0';
  int length = 1;
  char letter = 'a';
};

/// The start of a level with this depth's pattern, this many letters, and
/// the length and letter handed down.
LevelStart levelStartOf(const PhraseOptions& options, const DepthPlan& plan, int poolSize, int minimumLength,
                        char startLetter) {
  LevelStart start;
  int levelMinimum = 0;
  if (plan.next.lastWord) {
    levelMinimum = leastLastWordLength(poolSize, plan.next.pattern, plan.useAll, options.sourceGiven);
    if (levelMinimum < 0) {
      start.possible = false;
      return start;
    }
  }
  start.fileMinimum = std::max(levelMinimum, minimumLength);
  // A longer last word may begin with any letter and still come in order.
  start.fileStartLetter =
      options.noPermutations && plan.next.lastWord && start.fileMinimum > minimumLength ? '\0' : startLetter;
  const int patternStart = plan.patternLength < start.fileMinimum ? start.fileMinimum : plan.patternLength;
  start.length = std::max(patternStart, 1);
  start.letter =
      start.fileStartLetter != '\0' ? start.fileStartLetter : (plan.next.pattern.empty() ? 'a' : plan.next.pattern[0]);
  return start;
}

/// A start as the memo compares them: by length, then letter.
std::uint16_t startKeyOf(int length, char letter) {
  if (letter < 'a' || letter > 'z') letter = 'a';
  return static_cast<std::uint16_t>(std::clamp(length, 0, kLongestWord + 1) * 32 + (letter - 'a'));
}

/// The checks on entering a level, and its reading set up; a result when
/// the level ends there.
std::optional<SearchOutcome> enterLevel(Level& level, const LetterCounts& letters, int minimumLength,
                                        char startLetter) {
  Work& work = level.work;
  const PhraseOptions& options = work.search.options;
  const DepthPlan& plan = level.plan;
  if (options.sourceGiven) {
    level.pool = letters;
    level.pool.add(plan.namedLetters);
  }
  const int poolSize = level.pool.size;

  // Without a Source no letter is ever used up: the word that holds the "!"
  // is still taken, and only the levels below it end the phrase at once.
  const bool bangComplete = plan.bangMode && poolSize == 0 && (options.sourceGiven || plan.bangHandedDown);
  if (bangComplete || (plan.next.pattern.empty() && (!plan.useAll || poolSize == 0))) {
    if (work.chunk != 0 && level.depth == work.startDepth) return SearchOutcome::Completed;  // the first part lists it
    return listPhrase(work) ? SearchOutcome::Completed : SearchOutcome::ListingStopped;
  }
  if (poolSize == 0 && options.sourceGiven) return SearchOutcome::Completed;
  // The pool keeps its vowels first, so this is whether its first letter is one.
  if (poolSize != 0 && !level.pool.hasVowel()) return SearchOutcome::Completed;

  const LevelStart start = levelStartOf(options, plan, poolSize, minimumLength, startLetter);
  if (!start.possible) return SearchOutcome::Completed;
  level.fileMinimum = start.fileMinimum;
  level.fileStartLetter = start.fileStartLetter;

  level.id = ++work.levelsEntered;
  // Letters left by a word of the parent's are part of its pool.
  level.withinParent =
      level.parent != nullptr && (plan.namedLetters.empty() || level.parent->pool.contains(level.pool));
  level.handDownOrder = options.noPermutations;
  level.skipWordsLeavingTooFew =
      options.sourceGiven && options.noPermutations && plan.bangMode && !work.search.userDictionary;
  level.startLength = start.length;
  level.startLetter = start.letter;
  while (work.depths.size() <= level.depth) work.depths.emplace_back(work.files.size());
  if (level.depth == work.startDepth && work.chunks > 1) windowLevel(level);
  return std::nullopt;
}

/// Cuts a second level's words into the work's part. A word's phrases grow
/// steeply with each letter it leaves, so the parts are cut where
/// that estimate of the work is shared equally; the user dictionary goes
/// with the last part.
void windowLevel(Level& level) {
  Work& work = level.work;
  level.windowed = true;
  std::vector<double> upTo{0.0};  // the estimate before each place
  for (std::size_t f = 0; f < work.files.size(); ++f) {
    level.listStarts.push_back(upTo.size() - 1);
    if (work.files[f].table == nullptr || level.startLength > level.pool.size) continue;
    for (const Candidate& c : level.listFor(f)) {
      upTo.push_back(upTo.back() + eightTo(level.pool.size - c.length));
    }
  }
  level.listStarts.push_back(upTo.size() - 1);  // the user dictionary's place
  const auto cut = [&](int part) {
    const double share = upTo.back() * part / work.chunks;
    return static_cast<std::size_t>(std::lower_bound(upTo.begin(), upTo.end(), share) - upTo.begin());
  };
  level.windowBegin = work.chunk == 0 ? 0 : cut(work.chunk);
  level.windowEnd = work.chunk + 1 == work.chunks ? std::numeric_limits<std::size_t>::max() : cut(work.chunk + 1);
}

/// True when a decoded file has no word this level could read: its reader
/// would open and find nothing, so none is opened. With many small files
/// most hold no word for the letters a deep level has left.
bool holdsNoCandidate(const Level& level, std::size_t f) {
  const FileWork& file = level.work.files[f];
  if (file.table == nullptr || !level.work.search.options.sourceGiven || level.plan.next.pattern.empty()) return false;
  if (level.work.context.openReaders >= kMaxOpenReaders) return false;  // its reader would not open: NoFile
  return level.startLength > level.pool.size || level.listFor(f).size == 0;
}

/// Reads the level's files and then the user dictionary.
void readLevelFiles(Level& level) {
  Work& work = level.work;
  for (std::size_t f = 0; f < work.files.size(); ++f) {
    if (level.stopped()) break;
    if (holdsNoCandidate(level, f)) {
      level.status = SearchStatus::NoMoreWords;  // as its reading would end
      continue;
    }
    readDictionary(level, f, level.fileMinimum, level.fileStartLetter);
  }
  if (!level.stopped() && work.search.userDictionary) {
    UserDictionaryReader reader(work.context, work.search.userDictionary->c_str(), work.images);
    reader.setPollInterval(kPhrasePollInterval);
    readThroughReader(level, reader, 0, '\0', false, level.windowed ? level.listStarts.back() : 0);
  }
}

SearchOutcome levelResult(const Level& level) {
  return level.status != SearchStatus::Found ? resultOf(level.status) : level.deeper;
}

/// The memo's number for a level with these letters, when the memo may hold it.
std::optional<std::uint64_t> memoKeyOf(const Work& work, const DepthPlan& plan, std::uint64_t letters, int poolSize,
                                       int readers) {
  // Every word takes a letter: only so many levels can lie below, and only
  // when they could run out of readers do the readers above tell levels apart.
  std::uint64_t readersCode = kMaxOpenReaders + 1;
  if (readers + poolSize > kMaxOpenReaders) {
    if (readers > kMaxOpenReaders) return std::nullopt;
    readersCode = static_cast<std::uint64_t>(readers);
  }
  return letters + work.numbers->pools() * (plan.memoClass * (kMaxOpenReaders + 2) + readersCode);
}

std::optional<std::uint64_t> memoKeyOf(const Level& level, const LetterCounts& letters) {
  const Work& work = level.work;
  if (work.memo == nullptr || level.windowed || work.firstWords != nullptr || !letters.others.empty()) {
    return std::nullopt;
  }
  return memoKeyOf(work, level.plan, work.numbers->numberOf(letters.counts), level.pool.size, work.context.openReaders);
}

SearchOutcome replayLevel(Work& work, const PhraseMemo::Level& remembered, std::size_t depth, std::uint64_t letters,
                          int letterCount, int startLength, char startLetter, int readers);

SearchOutcome searchLevel(Work& work, const Level* parent, std::size_t depth, const LetterCounts& letters,
                          int minimumLength, char startLetter) {
  Level level(work, parent, depth, work.plan(depth));
  const std::uint64_t listedBefore = work.listed;
  if (const std::optional<SearchOutcome> ended = enterLevel(level, letters, minimumLength, startLetter)) {
    work.lastCompleted = work.listed != listedBefore;
    return *ended;
  }
  work.lastCompleted = false;
  const std::optional<std::uint64_t> key = memoKeyOf(level, letters);
  const std::uint16_t start = startKeyOf(level.startLength, level.startLetter);
  if (key) {
    if (const PhraseMemo::Level known = work.memo->find(*key); known.found && known.start <= start) {
      const SearchOutcome result = replayLevel(work, known, depth, work.numbers->numberOf(letters.counts), letters.size,
                                               level.startLength, level.startLetter, work.context.openReaders);
      work.lastCompleted = false;
      return result;
    }
  }
  const std::size_t stepsFrom = work.steps.size();
  level.recording = key.has_value();
  readLevelFiles(level);
  if (level.recording && !level.stopped()) {
    work.memo->keep(*key, start, std::span<const std::uint32_t>(work.steps).subspan(stepsFrom), work.memoWriter);
  }
  work.steps.resize(stepsFrom);
  work.lastCompleted = false;
  return levelResult(level);
}

/// Lists the phrases of a remembered level read from this start, in the
/// order its reading would find them; `readers` are those its reading would
/// find open.
SearchOutcome replayLevel(Work& work, const PhraseMemo::Level& remembered, std::size_t depth, std::uint64_t letters,
                          int letterCount, int startLength, char startLetter, int readers) {
  PhraseMemo::Steps steps(remembered);
  const PhraseOptions& options = work.search.options;
  const DepthPlan& plan = work.plan(depth);
  const DepthPlan& below = work.plan(depth + 1);
  const PoolNumbers& numbers = *work.numbers;
  const std::uint64_t pool = letters + numbers.weightOf(plan.namedLetters);
  const int poolSize = letterCount + static_cast<int>(plan.namedLetters.size());
  const int belowNamed = static_cast<int>(below.namedLetters.size());
  std::size_t f = 0;
  std::uint32_t from = work.fileBase[0] + work.files[0].table->startWord(startLength, startLetter);
  std::uint32_t walked = 0;
  std::uint32_t number = 0;
  bool completes = false;
  while (steps.next(number, completes)) {
    ++walked;
    // A level's steps run through the files in turn; each file's reading starts at the same section.
    while (f + 1 < work.files.size() && number >= work.fileBase[f + 1]) {
      ++f;
      from = work.fileBase[f] + work.files[f].table->startWord(startLength, startLetter);
    }
    if (number < from) continue;
    const WordTable& table = *work.files[f].table;
    const std::uint32_t w = number - work.fileBase[f];
    const char* word = table.lettersOf(w);
    const int length = table.lengths[w];
    const std::size_t before = work.phrase.size();
    work.phrase.append(word, static_cast<std::size_t>(length));
    work.phrase.push_back(' ');
    work.sink.showProgress(work.phrase);
    SearchOutcome result = SearchOutcome::Completed;
    if (completes) {
      if (!listPhrase(work)) result = SearchOutcome::ListingStopped;
    } else {
      const int minimumLength = options.noPermutations ? length : 0;
      const char handedLetter = options.noPermutations ? word[0] : '\0';
      const std::uint64_t rest = pool - numbers.weightOf(std::string_view(word, static_cast<std::size_t>(length)));
      const int restSize = poolSize - length;
      const LevelStart start = levelStartOf(options, below, restSize + belowNamed, minimumLength, handedLetter);
      const std::optional<std::uint64_t> key = memoKeyOf(work, below, rest, restSize + belowNamed, readers + 1);
      const PhraseMemo::Level known = key ? work.memo->find(*key) : PhraseMemo::Level{};
      if (known.found && known.start <= startKeyOf(start.length, start.letter)) {
        result = replayLevel(work, known, depth + 1, rest, restSize, start.length, start.letter, readers + 1);
      } else {
        // Read as the search would, with the readers it would hold open.
        const std::array<std::uint8_t, 26> counts = numbers.countsOf(rest);
        LetterCounts restCounts;
        for (std::size_t i = 0; i < counts.size(); ++i) {
          restCounts.add(std::string(counts[i], static_cast<char>('a' + i)));
        }
        const int open = work.context.openReaders;
        work.context.openReaders = readers + 1;
        result = searchLevel(work, nullptr, depth + 1, restCounts, minimumLength, handedLetter);
        work.context.openReaders = open;
      }
    }
    work.phrase.resize(before);
    if (stops(result)) return result;
  }
  // The steps stand for the words a reading looks at, for the keyboard polls.
  return candidatesAbort(work.context, walked, kPhrasePollInterval) ? SearchOutcome::Aborted : SearchOutcome::Completed;
}

/// Sets the memo up for the search, when every file is decoded and no user
/// dictionary is read at every level: numbers every file's words one after
/// another and every pool the search can meet. The most levels it can meet.
std::optional<std::uint64_t> prepareMemo(Work& work, const LetterCounts& letters) {
  if (work.search.userDictionary || !letters.others.empty()) return std::nullopt;
  std::uint32_t next = 0;
  for (const FileWork& file : work.files) {
    if (file.table == nullptr) return std::nullopt;
    work.fileBase.push_back(next);
    next += static_cast<std::uint32_t>(file.table->size());
  }
  if (next >= PhraseMemo::kCompletes) return std::nullopt;
  // A pool holds the letters given and those the word patterns name.
  std::array<int, 26> most{};
  for (std::size_t i = 0; i < most.size(); ++i) most[i] = letters.counts[i];
  std::uint64_t classes = 0;
  for (std::size_t depth = 0;; ++depth) {
    const DepthPlan& plan = work.plan(depth);
    classes = std::max<std::uint64_t>(classes, plan.memoClass + 1u);
    for (char c : plan.namedLetters) {
      if (c < 'a' || c > 'z') return std::nullopt;
      ++most[static_cast<std::size_t>(c - 'a')];
    }
    if (plan.bangHandedDown || plan.next.pattern.empty()) break;
  }
  work.numbers = PoolNumbers::forPools(most, classes * (kMaxOpenReaders + 2));
  if (!work.numbers) return std::nullopt;
  return work.numbers->pools() * classes;
}

// The threaded search: the first level runs here and only collects its
// words (and, behind a one-letter word, the next level's words too);
// threads search the phrases of each (or part of one) into segments of
// their own, and this thread hands the segments to the sink in
// the order the words came, polling the keyboard meanwhile. Every file is
// read before the threads start, so that no thread opens one.

/// True when every word list has its decoded image, so that the threads
/// read nothing but memory.
bool loadEveryFile(Work& work) {
  for (std::size_t f = 0; f < work.files.size(); ++f) {
    DictionaryReader reader(work.context, work.search.dictionaryFiles[f].c_str(), work.images);
    const FileImage* image = reader.image();
    if (image == nullptr || image->words() == nullptr) return false;
    if (!work.files[f].looked) takeWords(work.files[f], *image);
  }
  if (work.search.userDictionary) {
    const UserDictionaryReader reader(work.context, work.search.userDictionary->c_str(), work.images);
    if (!reader.hasStream()) return false;
  }
  return true;
}

/// True when a word pattern of the search holds the "!".
bool breaksIntoWords(Work& work) {
  for (std::size_t depth = 0;; ++depth) {
    const DepthPlan& plan = work.plan(depth);
    if (plan.bangMode) return true;
    if (plan.next.pattern.empty()) return false;
  }
}

/// What one search's memo may take, on one thread and on several.
constexpr std::size_t kMemoBytes = 4 * 1024 * 1024;
constexpr std::size_t kThreadedMemoBytes = 24 * 1024 * 1024;

/// A thread's sink: phrases gathered into its segment.
class SegmentSink final : public PhraseSink {
 public:
  /// `asLines`: the phrases are kept as the lines listLines takes.
  SegmentSink(OrderedPhrases& out, PhraseProgress& progress, bool asLines)
      : out_(out), progress_(progress), asLines_(asLines) {}
  /// The phrases listed from now on are the segment's.
  void startSegment(std::size_t segment) {
    segment_ = segment;
    previous_.clear();
  }
  bool listPhrase(const std::string& text) override {
    if (asLines_) {
      std::string_view line(text);
      if (!line.empty() && line.back() == ' ') line.remove_suffix(1);
      pending_.append(line);
      pending_.push_back('\n');
    } else {
      appendPhrase(pending_, previous_, text);
    }
    return pending_.size() < kBatchBytes || flush();
  }
  void showProgress(const std::string& text) override { progress_.offer(segment_, answered_, text); }
  bool flush() {
    const bool going = out_.append(segment_, pending_);
    pending_.clear();
    return going;
  }
  /// Hands on what is pending and ends the segment.
  void finishSegment() {
    out_.finish(segment_, pending_);
    pending_.clear();
  }

 private:
  static constexpr std::size_t kBatchBytes = 64 * 1024;
  OrderedPhrases& out_;
  PhraseProgress& progress_;
  bool asLines_;
  std::size_t segment_ = 0;
  std::uint64_t answered_ = 0;  // the last ask for progress this thread answered
  std::string pending_;
  std::string previous_;  // the phrase listed last
};

/// One thread: the next segment not taken, until none is left.
void searchSegments(const Work& main, const Level& first, const std::vector<FirstWord>& words,
                    std::atomic<std::size_t>& next, OrderedPhrases& out, PhraseProgress& progress,
                    const std::atomic<bool>& stopped) {
  StopKeyboard keyboard(stopped);
  SearchContext context(keyboard);
  // One work for all the thread's segments: its plans and its lists' room
  // are made once.
  SegmentSink sink(out, progress, main.sink.takesLines());
  std::optional<Work> work;
  for (std::size_t i = next++; i < words.size() && !stopped; i = next++) {
    sink.startSegment(i);
    if (work) {
      work->startSegment(words[i]);
    } else {
      work.emplace(main, context, sink, words[i]);
      work->memo = main.memo;
      work->numbers = main.numbers;
    }
    // The readers of the levels above count against this thread's limit too.
    context.openReaders = words[i].readersAlive;
    const SearchOutcome result =
        searchLevel(*work, &first, words[i].depth, words[i].rest, words[i].minimumLength, words[i].startLetter);
    // What is pending goes with the end of the segment: one wake of the reader.
    if (stops(result)) {
      out.finish(i);
    } else {
      sink.finishSegment();
    }
  }
}

/// What the threads may hold of phrases not yet handed on (a page pause,
/// for one, leaves them waiting here).
constexpr std::size_t kHeldPhraseBytes = 8 * 1024 * 1024;
/// How often the thread that hands the phrases on looks for ESC: after a
/// few segments or a few milliseconds, whichever comes first. A look draws
/// the page and asks the terminal for keys, so a search cut into many small
/// segments looks only so many times for its segments.
constexpr auto kPollEvery = std::chrono::milliseconds(5);
constexpr std::size_t kPollSegments = 4;
constexpr std::size_t kMostSegmentPolls = 64;

SearchOutcome searchInThreads(Work& work, const LetterCounts& letters, int minimumLength, char startLetter) {
  std::vector<FirstWord> words;
  Level first(work, nullptr, 0, work.plan(0));
  if (const std::optional<SearchOutcome> ended = enterLevel(first, letters, minimumLength, startLetter)) return *ended;
  work.firstWords = &words;
  work.firstLetters = first.pool.size;
  readLevelFiles(first);
  work.firstWords = nullptr;
  // The second level reads from the first level's lists: all made now, read only from here on.
  for (std::size_t f = 0; f < work.files.size() && !first.stopped(); ++f) first.listFor(f);
  if (first.stopped() || work.escaped) return SearchOutcome::Aborted;

  // Past eight threads the threads wait on each other and on this one, which
  // hands their phrases on: more are slower, not faster (measured).
  constexpr std::size_t kMostPhraseThreads = 8;
  const std::size_t threads =
      std::min({static_cast<std::size_t>(work.context.threadCount()), kMostPhraseThreads, words.size()});
  words = cutIntoParts(words, work.firstLetters, threads);
  OrderedPhrases out(words.size(), kHeldPhraseBytes);
  PhraseProgress progress;
  progress.takeAndAsk();  // the first poll shows a phrase being tried
  std::atomic<std::size_t> next = 0;
  std::atomic<bool> stopped = false;
  SearchOutcome result = levelResult(first);
  {
    std::vector<BoundedThread> pool;
    for (std::size_t t = 0; t < threads; ++t) {
      // No room for another thread (a small address space, say): the search
      // goes on with those it has, or on this thread alone when it has none.
      pool.emplace_back(kSearchThreadStackBytes,
                        [&] { searchSegments(work, first, words, next, out, progress, stopped); });
      if (!pool.back().started()) {
        pool.pop_back();
        break;
      }
    }
    if (pool.empty()) return searchLevel(work, nullptr, 0, letters, minimumLength, startLetter);
    std::string taken;
    std::string phrase;  // the last one handed on: the next batch may share its start
    const bool asLines = work.sink.takesLines();
    auto lastPoll = std::chrono::steady_clock::now();
    std::size_t polledAt = 0;
    const std::size_t pollSegments = std::max(kPollSegments, words.size() / kMostSegmentPolls);
    for (;;) {
      const std::size_t reading = out.reading();
      const OrderedPhrases::Taken got = out.take(taken, std::chrono::milliseconds(10));
      if (got == OrderedPhrases::Taken::AllRead) break;
      PhraseBatch batch(taken, phrase);
      if (!(asLines ? work.sink.listLines(taken) : work.sink.listPhrases(batch))) {
        result = SearchOutcome::ListingStopped;
        break;
      }
      // A segment read late hands over all it gathered: its room goes back.
      constexpr std::size_t kKeptRoom = 2 * 1024 * 1024;
      if (taken.capacity() > kKeptRoom) std::string().swap(taken);
      const auto now = std::chrono::steady_clock::now();
      if (now - lastPoll < kPollEvery && out.reading() < polledAt + pollSegments) continue;
      lastPoll = now;
      polledAt = out.reading();
      // The phrase a thread is trying, or, while none has said, the first
      // words of the phrases being handed on.
      const std::optional<std::string> trying = progress.takeAndAsk();
      work.sink.showProgress(trying ? *trying : words[reading].phrase);
      if (work.context.host.stopRequested()) {
        result = SearchOutcome::Aborted;
        break;
      }
    }
    stopped = true;
    out.stop();
  }  // the threads end here
  return result;
}

/// A phrase search from its first level, on threads where they gain.
SearchOutcome searchWork(Work& work, const PhraseRequest& request) {
  const PhraseSearch& search = work.search;
  const LetterCounts pool = LetterCounts::of(request.letters);
  constexpr int minimumLength = 0;
  constexpr char startLetter = '\0';
  if (!search.options.sourceGiven || !loadEveryFile(work)) {
    return searchLevel(work, nullptr, 0, pool, minimumLength, startLetter);
  }
  const std::optional<std::uint64_t> levels = prepareMemo(work, pool);
  // With the memo a search is over in moments unless a "!" breaks many
  // letters into words: only then do threads gain more than they cost.
  constexpr int kLeastLettersForThreads = 14;
  const bool threaded =
      search.context.threadCount() > 1 && (!levels || (breaksIntoWords(work) && pool.size >= kLeastLettersForThreads));
  std::optional<PhraseMemo> memo;
  if (levels) {
    const std::size_t budget = search.options.memoBytes != 0 ? search.options.memoBytes
                               : threaded                    ? kThreadedMemoBytes
                                                             : kMemoBytes;
    work.memo = &memo.emplace(budget, *levels);
  }
  if (threaded) return searchInThreads(work, pool, minimumLength, startLetter);
  return searchLevel(work, nullptr, 0, pool, minimumLength, startLetter);
}

}  // namespace

bool PhraseSink::listPhrases(PhraseBatch& batch) {
  while (batch.next()) {
    if (!listPhrase(batch.phrase())) return false;
  }
  return true;
}

bool PhraseSink::listLines(std::string_view lines) {
  std::string phrase;
  for (std::size_t end; (end = lines.find('\n')) != std::string_view::npos; lines.remove_prefix(end + 1)) {
    phrase.assign(lines.substr(0, end));
    phrase.push_back(' ');
    if (!listPhrase(phrase)) return false;
  }
  return true;
}

PhraseOptions phraseOptionsFromCriteria(const SearchCriteria& criteria) {
  PhraseOptions options;
  options.sourceGiven = criteria.source[0] != '\0';
  options.useAllSource = criteria.useAllSource;
  options.noPermutations = criteria.noPermutations;
  options.subsetsBuilt = criteria.subsetsBuilt;
  return options;
}

NextWordPattern takeNextWordPattern(const char*& cursor, bool& bangMode, bool& useAll) {
  NextWordPattern next;
  while (*cursor != '\0' && *cursor != ' ') next.pattern.push_back(*cursor++);
  while (*cursor == ' ') ++cursor;
  if (bangMode) {
    next.pattern.assign(1, '*');
    useAll = true;
  } else if (char* bang = findBang(next.pattern.data()); *bang != '\0') {
    bangMode = true;
    *bang = '*';
  }
  next.lastWord = *cursor == '\0' && !bangMode;
  return next;
}

int lastWordLength(std::string_view pool, std::string_view wordPattern, bool useAll, bool sourceGiven) {
  return leastLastWordLength(static_cast<int>(pool.size()), wordPattern, useAll, sourceGiven);
}

std::string removeMarkedLetters(std::string_view markedLetters) {
  std::string letters;
  letters.reserve(markedLetters.size());
  for (char c : markedLetters) {
    if (c != '#') letters.push_back(c);
  }
  return letters;
}

SearchOutcome searchPhrases(const DataFolder& folder, SearchContext& context, const PhraseRequest& request,
                            PhraseSink& sink) {
  const PhraseSearch search(folder, context, request, sink);
  Work work(search);
  const SearchOutcome outcome = searchWork(work, request);
  reportDamage(work, context);
  return outcome;
}

}  // namespace quandry
