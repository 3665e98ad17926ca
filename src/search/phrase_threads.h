#pragma once

/// How many threads a phrase search with a Source spreads its work over.
namespace quandry {

/// The threads in use: the machine's cores unless set otherwise.
int phraseSearchThreads();
/// 1 searches on the calling thread alone.
void setPhraseSearchThreads(int threads);
/// Back to the machine's cores.
void resetPhraseSearchThreads();

}  // namespace quandry
