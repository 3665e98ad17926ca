// The quandry-cli that compiles master.lex runs before its words are counted.
#include "dictionary_facts.h"

namespace quandry::cli {

const char* defaultDictionaryFacts() { return "master.lex: " QUANDRY_WORDLIST_DESCRIPTION ", not yet compiled"; }

}  // namespace quandry::cli
