#pragma once

/// The layout every search screen shares: the title line, the list area, the
/// status line with its hot-key bar, searching banner and end messages.
namespace quandry {

class EngineHost;
struct SearchContext;

/// The hot-key bar of the idle status line, 75 characters.
extern const char* const kAltKeysBar;

/// Paints the whole screen: the body in the search colours, rows 1 and 25 in
/// the status colours, which stay set for the caller's title.
void drawSearchScreen();
/// Writes the screen's title line at (1, 1): "[F1-Help]" and the title from column 31.
void drawScreenTitle(const char* title);
/// The status line: idle shows the hot-key bar and "[F1-HELP]", otherwise a
/// blank line and "[ESC-ESCAPE]".
void drawStatusBar(bool idle);
/// Blanks the characters of rows 4 to 24, keeping their colours.
void clearListArea();
/// Blanks the match counter of row 3 in the search colours, from column 60,
/// where a count of a million or more begins, to the end of the row.
void eraseMatchCounter();
/// Shows or erases the blinking "-Searching Dictionaries-" banner.
void showSearchingBanner(bool on);
/// "-Search Aborted-" or "-Search Completed-" for lastSearchStatus, then a key.
void showSearchEnd();
/// The same message, without the key.
void drawSearchEnd();
/// Reads one key, both halves of an extended one, and drops it.
void waitForKey();
/// Before a search: a box in the error colours when the data folder holds
/// no word list or one cannot be read; true when there is nothing to search.
/// The host ends the program when no file handle is free to look.
bool refuseSearchWithoutWordLists(EngineHost& host);
/// After a search: a box in the error colours naming the dictionaries the
/// context's searches found damaged, if any; the context keeps none after.
void showDamagedDictionaries(SearchContext& context);

}  // namespace quandry
