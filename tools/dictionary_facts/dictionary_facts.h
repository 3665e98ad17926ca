#pragma once

namespace quandry::cli {

/// One line for --version: what master.lex was compiled from and how many
/// words it holds.
const char* defaultDictionaryFacts();

}  // namespace quandry::cli
