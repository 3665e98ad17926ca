#pragma once

#include <string>
#include <string_view>

/// The user dictionary as people edit it: in any line order, in either
/// case, with LF or CR LF line ends and blank lines. Its words are read
/// whole and put in the order of a dictionary file, so that every search
/// finds each of them, and in the order it would from a sorted file.
namespace quandry {

class ByteStream;

/// Reads the next word of a user dictionary as a search reads a line: up to
/// kWordFieldLength characters, or fewer up to and including a line feed;
/// the word ends at a carriage return, line feed or zero byte, and reads
/// that hold none (isBlankWord) are passed over. The word goes into `word`
/// (room for kWordFieldLength characters) lower-cased; returns its length,
/// or -1 at the end of the stream.
int readUserWord(ByteStream& stream, char* word);

/// True when the words of the stream, read from its start as readUserWord
/// reads them, each come after the one before in the order orderedUserWords
/// gives (so that reading them as they lie gives what it gives).
bool userWordsInOrder(ByteStream& stream);

/// The words of a user dictionary, each read as readUserWord reads it,
/// ordered by length and then by character code, each once, one a line
/// ended by a line feed. The stream is read from its start twice (to count
/// the words of each length, then to place them), so that the memory taken
/// is that of the words alone, and the time is in proportion to the file.
std::string orderedUserWords(ByteStream& stream);
/// The same for bytes held in memory.
std::string orderedUserWords(std::string_view bytes);

}  // namespace quandry
