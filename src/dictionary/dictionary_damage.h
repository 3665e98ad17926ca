#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dictionary/lex_check.h"

/// Damage a search meets, never passed over in silence: a dictionary whose
/// index does not fit its file, or whose entries a reader could not decode
/// where it read them, is named with what is wrong, once per search, so
/// that the caller can say that its results may be incomplete.
namespace quandry {

class DictionaryReader;

/// A dictionary found damaged: its name as the word lists give it, and the
/// first fault of the file.
struct DamagedDictionary {
  std::string name;
  LexCheck fault;
};
using DamagedDictionaries = std::vector<DamagedDictionary>;

/// What the index of the reader's file shows against its size, as soon as
/// it is open: nullopt for a file without fault there (or none open).
std::optional<LexCheck> indexDamage(const DictionaryReader& reader);

/// True when the reader met bytes it could not decode, or an end inside a word.
bool readerMetDamage(const DictionaryReader& reader);

/// The first fault of the file `path` opens, for a file a reader met damage
/// in; where the file cannot be read again, where the reader met it.
LexCheck firstFault(const std::string& path, const DictionaryReader& reader);

/// The damage of the file `path` after the reader's reading: its index's,
/// else the file's first fault when the reading met damage (`metDamage`:
/// for readings in parts, whether any part met it); nullopt for none.
std::optional<LexCheck> damageOf(const std::string& path, const DictionaryReader& reader, bool metDamage);
/// The same for a reading done by the reader itself.
std::optional<LexCheck> damageOf(const std::string& path, const DictionaryReader& reader);

/// Adds the dictionary to the list unless it is there already.
void noteDamage(DamagedDictionaries& damaged, const std::string& name, const LexCheck& fault);

/// The lines of the screens' box about damaged dictionaries (none for none).
std::vector<std::string> damageLines(const DamagedDictionaries& damaged);
/// The box's lines for a word that could not be checked in damaged
/// dictionaries, and so was not added (none for none).
std::vector<std::string> uncheckedWordLines(const DamagedDictionaries& damaged);

}  // namespace quandry
