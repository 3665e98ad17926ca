#pragma once

/// How many threads a search may spread its work over: a phrase search with
/// a Source, and a pattern search of a large dictionary read in parts.
namespace quandry {

/// The threads in use: the machine's cores unless set otherwise.
int searchThreads();
/// 1 searches on the calling thread alone.
void setSearchThreads(int threads);
/// Back to the machine's cores.
void resetSearchThreads();

}  // namespace quandry
