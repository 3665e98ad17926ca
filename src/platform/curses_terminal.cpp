#include "platform/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <optional>

#include "platform/cell_style.h"
#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/process.h"
#include "platform/terminal_type.h"

// Must stand before the curses header: it stops curses from defining functions such as clear, move
// and erase as macros, which would rewrite those names wherever else they occur.
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace quandry {
namespace {

using Clock = std::chrono::steady_clock;

// How long a lone ESC waits for the rest of a sequence (Alt-x is ESC x).
constexpr auto kEscapeDelay = std::chrono::milliseconds(25);

constexpr char kTooSmallNotice[] = "Please make the window at least 80 x 25";

constexpr KeyCode kCtrlC = 3;

// What a key is read for: a plain wait, the wait of a search's page pause, or
// a search's poll.
enum class KeyUse { Wait, SearchWait, Poll };

// A terminfo string, or nullptr when the terminal has none.
const char* capability(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr has two ways to say no: null for a capability the terminal lacks, and -1 for a name
  // that is not a string capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return nullptr;
  return value;
}

// The plain-line character for the box-drawing and other PC glyphs that a
// terminal without UTF-8 can still show.
chtype fallbackGlyph(std::uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return code;
  switch (cp437BoxArms(code)) {
    case BoxUp | BoxDown:
      return ACS_VLINE;
    case BoxLeft | BoxRight:
      return ACS_HLINE;
    case BoxDown | BoxRight:
      return ACS_ULCORNER;
    case BoxDown | BoxLeft:
      return ACS_URCORNER;
    case BoxUp | BoxRight:
      return ACS_LLCORNER;
    case BoxUp | BoxLeft:
      return ACS_LRCORNER;
    case BoxUp | BoxDown | BoxRight:
      return ACS_LTEE;
    case BoxUp | BoxDown | BoxLeft:
      return ACS_RTEE;
    case BoxDown | BoxLeft | BoxRight:
      return ACS_TTEE;
    case BoxUp | BoxLeft | BoxRight:
      return ACS_BTEE;
    case BoxUp | BoxDown | BoxLeft | BoxRight:
      return ACS_PLUS;
    default:
      break;
  }
  switch (code) {
    case 0x00:
    case 0xFF:
      return ' ';
    case 0xB0:
    case 0xB1:
    case 0xB2:
      return ACS_CKBOARD;
    case 0xDB:
    case 0xDC:
    case 0xDD:
    case 0xDE:
    case 0xDF:
      return ACS_BLOCK;
    case 0x04:
      return ACS_DIAMOND;
    case 0x07:
    case 0xF9:
    case 0xFA:
    case 0xFE:
      return ACS_BULLET;
    case 0x10:
    case 0x1A:
      return ACS_RARROW;
    case 0x11:
    case 0x1B:
      return ACS_LARROW;
    case 0x18:
    case 0x1E:
      return ACS_UARROW;
    case 0x19:
    case 0x1F:
      return ACS_DARROW;
    case 0x9C:
      return ACS_STERLING;
    case 0xE3:
      return ACS_PI;
    case 0xF1:
      return ACS_PLMINUS;
    case 0xF2:
      return ACS_GEQUAL;
    case 0xF3:
      return ACS_LEQUAL;
    case 0xF8:
      return ACS_DEGREE;
    default:
      return '?';
  }
}

// write(2) until done: safe in a signal handler.
void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    ssize_t written = ::write(fd, bytes, length);
    // An interrupted call is repeated; after another error the rest is dropped, as there is nobody
    // to report it to during a restore.
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// A byte string kept in a fixed buffer, so that a signal handler can send it
// without touching the heap.
struct FixedSequence {
  std::array<char, 512> bytes{};
  std::atomic<std::size_t> length{0};

  // The length is zero while the bytes change and is set last, so a handler that interrupts the
  // copy sends nothing instead of a mixture of old and new. Text beyond the buffer's 512 bytes is
  // cut.
  void set(const std::string& text) {
    length = 0;
    std::size_t size = std::min(text.size(), bytes.size());
    std::memcpy(bytes.data(), text.data(), size);
    length = size;
  }
  void send(int fd) const { writeAll(fd, bytes.data(), length); }
};

}  // namespace

struct CursesTerminal::Impl {
  SCREEN* screen = nullptr;
  int inputFd = STDIN_FILENO;
  int outputFd = STDOUT_FILENO;
  // Both are taken before anything is changed, and a restore puts back exactly these.
  termios savedModes{};
  sigset_t savedMask{};
  int resizeFd = -1;

  ColourDepth depth = ColourDepth::Monochrome;
  bool utf8 = true;
  std::array<wchar_t, 256> glyphs{};
  std::array<chtype, 256> plainGlyphs{};
  // Curses pair numbers by ANSI foreground and background, made on first use. Zero means not made
  // yet; that works because pair 0 is the terminal's default and nextPair starts at 1.
  short pairs[16][8] = {};
  int nextPair = 1;

  KeyDecoder decoder;
  std::deque<KeyCode> ready;
  void (*leave)() = nullptr;
  Clock::time_point lastByte{};
  bool inputClosed = false;

  // The caller's last image, kept so that a resize can be redrawn without asking for it again.
  Cell image[kScreenCellCount];
  int cursorColumn = 1;
  int cursorRow = 1;
  CursorShape shape = CursorShape::NormalCursor;
  bool haveImage = false;
  // What curses was last given. It counts only while drawnValid is true; clearing that flag makes
  // the next draw send the whole screen.
  Cell drawn[kScreenCellCount];
  bool drawnValid = false;
  // Matches no real visibility, so the first request goes through.
  int cursorVisibility = -1;

  std::atomic<bool> restored{false};
  std::atomic<bool> clearOnRestore{false};
  FixedSequence resetSequence;
  FixedSequence clearingResetSequence;  // the program's screen cleared on the way out
  FixedSequence clearSequence;

  explicit Impl(bool utf8Input) : decoder(utf8Input) {}

  bool tooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }
  std::optional<KeyCode> takeKey(KeyUse use);
  KeyCode waitKey(KeyUse use);
  void computeResetSequence();
  void startColours(const char* noColour);
  void buildGlyphs();
  void buildDecoder();
  short pairFor(const CellStyle& style);
  void drawCell(int index);
  void draw();
  void showNotice();
  void setCursorVisibility(int visibility);
  void serviceResize();
  void readInput();
  void restore();
};

void CursesTerminal::Impl::startColours(const char* noColour) {
  depth = colourDepthFor(has_colors(), tigetnum("colors"), noColour);
  if (depth != ColourDepth::Monochrome && start_color() != OK) depth = ColourDepth::Monochrome;
  // Cells outside the 80 x 25 screen keep the terminal's own colours.
  if (depth != ColourDepth::Monochrome) use_default_colors();
  // start_color sets COLORS, so this test must follow it. If curses offers fewer than 16, bright
  // foregrounds become bold instead.
  if (depth == ColourDepth::Sixteen && COLORS < 16) depth = ColourDepth::Eight;
}

// Works the strings out ahead of time, because terminfo lookups and heap strings have no place in
// a signal handler. They contain the window's height, so they must be computed again after a
// resize: with 30 lines the scroll region is 0 to 29 and the cursor goes to row 29.
void CursesTerminal::Impl::computeResetSequence() {
  std::string colours;
  auto add = [](std::string& text, const char* name) {
    if (const char* value = capability(name)) text += value;
  };
  add(colours, "op");
  add(colours, "sgr0");
  if (const char* region = capability("csr")) {
    if (const char* whole = tiparm(region, 0, LINES - 1)) colours += whole;  // scroll all lines
  }
  // To the last line first, as endwin does: the shell prompt comes there when
  // there is no alternate screen, and a terminal resized meanwhile keeps the
  // right lines.
  std::string bottom;
  if (const char* move = capability("cup")) {
    // tiparm returns a buffer that its next call reuses, so the result is copied into a string at
    // once.
    if (const char* last = tiparm(move, LINES - 1, 0)) bottom = last;
  }
  std::string modes;
  add(modes, "cnorm");
  add(modes, "rmkx");
  add(modes, "rmcup");  // the shell's own screen back
  const char* clear = capability("clear");
  const std::string clearing = clear != nullptr ? clear : "\033[H\033[2J";
  resetSequence.set(colours + bottom + modes);
  // The move to the last line is left out here, since clearing leaves the cursor at the top left.
  clearingResetSequence.set(colours + clearing + modes);
  clearSequence.set(clearing);
}

// Fills both tables once, so drawing a cell is a lookup. wcwidth answers for the current locale,
// so the character type must be set first.
void CursesTerminal::Impl::buildGlyphs() {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    wchar_t glyph = static_cast<wchar_t>(cp437ToUnicode(byte));
    // A glyph the terminal would give two cells (or none) would shift the row.
    if (::wcwidth(glyph) != 1) glyph = L'?';
    glyphs[code] = glyph;
    plainGlyphs[code] = fallbackGlyph(byte);
  }
}

void CursesTerminal::Impl::buildDecoder() {
  decoder.addStandardSequences();
  for (const KeyCapability& key : keyCapabilities()) {
    if (const char* bytes = capability(key.name)) decoder.addSequence(bytes, key.key);
  }
}

short CursesTerminal::Impl::pairFor(const CellStyle& style) {
  if (style.foreground < 0) return 0;
  short& pair = pairs[style.foreground & 15][style.background & 7];
  if (pair != 0) return pair;
  // Sixteen foregrounds on eight backgrounds can need 128 pairs, more than some terminals have.
  // The second limit keeps the number within a short.
  if (nextPair < COLOR_PAIRS && nextPair < 32767 &&
      init_pair(static_cast<short>(nextPair), static_cast<short>(style.foreground),
                static_cast<short>(style.background)) == OK) {
    pair = static_cast<short>(nextPair++);
    return pair;
  }
  // Out of pairs: keep at least the background right.
  for (auto& row : pairs) {
    // Text may take another colour here. If no pair has this background yet, the terminal's
    // default pair 0 is used.
    if (row[style.background & 7] != 0) return row[style.background & 7];
  }
  return 0;
}

void CursesTerminal::Impl::drawCell(int index) {
  const Cell cell = image[index];
  const CellStyle style = cellStyleFor(cell.attribute, depth);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.dim) attributes |= A_DIM;
  if (style.reverse) attributes |= A_REVERSE;
  if (style.blink) attributes |= A_BLINK;
  const short pair = pairFor(style);
  // Cells are stored row by row: with 80 columns, index 165 is row 2, column 5, both counted from
  // 0.
  const int row = index / kScreenColumns;
  const int column = index % kScreenColumns;
  if (utf8) {
    const wchar_t text[2] = {glyphs[cell.character], L'\0'};
    cchar_t wide;
    setcchar(&wide, text, attributes, pair, nullptr);
    mvwadd_wch(stdscr, row, column, &wide);  // ERR in the last cell, drawn all the same
  } else {
    mvwaddch(stdscr, row, column, plainGlyphs[cell.character] | attributes | COLOR_PAIR(pair));
  }
}

void CursesTerminal::Impl::setCursorVisibility(int visibility) {
  if (visibility == cursorVisibility) return;
  // Some terminals' "very visible" only changes the shape (screen's cvvis),
  // so a hidden cursor is first shown normally.
  if (visibility == 2 && cursorVisibility != 1) curs_set(1);
  // A terminal without a very visible cursor gets the normal one. The wanted value is recorded all
  // the same, so later draws do not try again.
  if (curs_set(visibility) == ERR && visibility == 2) curs_set(1);
  cursorVisibility = visibility;
}

void CursesTerminal::Impl::showNotice() {
  werase(stdscr);
  mvwaddnstr(stdscr, 0, 0, kTooSmallNotice, COLS);
  setCursorVisibility(0);
  wnoutrefresh(stdscr);
  doupdate();
  drawnValid = false;  // the whole picture comes back once there is room
}

void CursesTerminal::Impl::draw() {
  if (tooSmall()) {
    showNotice();
    return;
  }
  if (!drawnValid) werase(stdscr);
  for (int index = 0; index < kScreenCellCount; ++index) {
    if (!drawnValid || !(drawn[index] == image[index])) drawCell(index);
  }
  std::copy(std::begin(image), std::end(image), std::begin(drawn));
  drawnValid = true;
  const int visibility = shape == CursorShape::NoCursor ? 0 : shape == CursorShape::SolidCursor ? 2 : 1;
  if (visibility == 0) setCursorVisibility(0);
  wmove(stdscr, cursorRow - 1, cursorColumn - 1);
  wnoutrefresh(stdscr);
  doupdate();
  setCursorVisibility(visibility);
}

void CursesTerminal::Impl::serviceResize() {
  // The descriptor does not block, so reading until it is empty turns a burst of resizes into one
  // redraw.
  bool resized = false;
  signalfd_siginfo info;
  while (::read(resizeFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) resized = true;
  if (!resized) return;
  winsize size{};
  if (::ioctl(outputFd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
  // Must follow resizeterm, which updates the LINES the strings are built from.
  computeResetSequence();
  clearok(curscr, TRUE);  // repaint everything, whatever the terminal kept
  drawnValid = false;
  if (haveImage) {
    draw();
  } else {
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void CursesTerminal::Impl::readInput() {
  char bytes[256];
  ssize_t count = ::read(inputFd, bytes, sizeof bytes);
  if (count > 0) {
    decoder.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    // Starts the escape delay again: a sequence is judged by the time since its latest byte, not
    // its first.
    lastByte = Clock::now();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN)) {
    inputClosed = true;  // hung up: every later wait gives ESC
  }
}

void CursesTerminal::Impl::restore() {
  // The exchange lets the first caller do the work and turns later ones away, so the destructor
  // may follow an explicit restore. The strings go out before the modes change, and TCSADRAIN
  // waits until they have been sent.
  if (restored.exchange(true)) return;
  // The program's own screen is cleared before the shell's comes back.
  (clearOnRestore ? clearingResetSequence : resetSequence).send(outputFd);
  ::tcsetattr(inputFd, TCSADRAIN, &savedModes);
  ::sigprocmask(SIG_SETMASK, &savedMask, nullptr);
}

CursesTerminal::OpenResult CursesTerminal::open() {
  OpenResult result;
  if (!::isatty(STDIN_FILENO)) {
    result.error = "standard input is not a terminal";
    return result;
  }
  if (!::isatty(STDOUT_FILENO)) {
    result.error = "standard output is not a terminal";
    return result;
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || type[0] == '\0') {
    result.error = "the terminal type is not known (TERM is not set)";
    return result;
  }
  switch (checkTerminalType(type, STDOUT_FILENO)) {
    case TerminalTypeCheck::Usable:
      break;
    case TerminalTypeCheck::Unknown:
      result.error = std::string("unknown terminal type \"") + type + "\"";
      return result;
    case TerminalTypeCheck::NoCursorAddressing:
      result.error = std::string("terminal type \"") + type + "\" cannot move the cursor";
      return result;
  }
  // Only the character type: messages, numbers and sorting stay as they are.
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;

  // Earlier failures can simply return, as the terminal is still untouched; once the signal mask
  // has changed, each failure must call undo first.
  auto impl = std::make_unique<Impl>(utf8);
  impl->utf8 = utf8;
  if (::tcgetattr(impl->inputFd, &impl->savedModes) != 0) {
    result.error = "cannot read the terminal's settings";
    return result;
  }
  // Resizes are read from a descriptor, so a wait for a key sees them at once.
  sigset_t resize;
  // SIGWINCH has to be blocked, or it would be delivered in the ordinary way instead of being
  // queued for the signalfd.
  sigemptyset(&resize);
  sigaddset(&resize, SIGWINCH);
  ::sigprocmask(SIG_BLOCK, &resize, &impl->savedMask);
  impl->resizeFd = ::signalfd(-1, &resize, SFD_NONBLOCK | SFD_CLOEXEC);
  auto undo = [&impl]() {
    ::tcsetattr(impl->inputFd, TCSADRAIN, &impl->savedModes);
    ::sigprocmask(SIG_SETMASK, &impl->savedMask, nullptr);
    if (impl->resizeFd >= 0) ::close(impl->resizeFd);
    impl->resizeFd = -1;
  };
  if (impl->resizeFd < 0) {
    undo();
    result.error = "cannot watch the terminal for resizes";
    return result;
  }

  impl->screen = newterm(type, stdout, stdin);
  if (impl->screen == nullptr) {
    undo();
    result.error = std::string("cannot set up the terminal \"") + type + "\"";
    return result;
  }
  set_term(impl->screen);

  // Raw mode delivers Ctrl-C and Ctrl-Z as bytes instead of signals, and nonl keeps Enter, a
  // carriage return, distinct from Ctrl-J. keypad switches the terminal to the key sequences that
  // terminfo lists.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  set_escdelay(static_cast<int>(kEscapeDelay.count()));

  impl->startColours(std::getenv("NO_COLOR"));

  impl->buildGlyphs();
  impl->buildDecoder();
  impl->computeResetSequence();
  result.terminal.reset(new CursesTerminal(std::move(impl)));
  return result;
}

CursesTerminal::CursesTerminal(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// The terminal is put back by the prepared strings, not by endwin, and curses' memory is freed
// after that.
CursesTerminal::~CursesTerminal() {
  restore();
  if (impl_->screen != nullptr) delscreen(impl_->screen);
  if (impl_->resizeFd >= 0) ::close(impl_->resizeFd);
}

void CursesTerminal::restore() { impl_->restore(); }

void CursesTerminal::present(const ScreenImage& image) {
  Impl& state = *impl_;
  if (state.restored || image.cells == nullptr) return;
  std::copy(image.cells, image.cells + kScreenCellCount, state.image);
  state.cursorColumn = std::clamp(image.cursorColumn, 1, kScreenColumns);
  state.cursorRow = std::clamp(image.cursorRow, 1, kScreenRows);
  state.shape = image.cursorShape;
  state.haveImage = true;
  // A waiting resize is handled first, so that draw judges the window by its present size. If it
  // has already redrawn the new image, draw finds no changed cells.
  state.serviceResize();
  state.draw();
}

// The next key decoded, if any. While the window is too small for the screen
// keys do nothing, since the user cannot see what they would act on, but for
// the ways out: Ctrl-C leaves the program, and so does ESC, except that a
// search (a poll or a page pause) gets it, so that the search stops.
std::optional<KeyCode> CursesTerminal::Impl::takeKey(KeyUse use) {
  const bool decideNow = inputClosed || Clock::now() - lastByte >= kEscapeDelay;
  while (true) {
    if (!ready.empty()) {
      // Decided when a poll took it; an ESC is the search's.
      const KeyCode key = ready.front();
      ready.pop_front();
      if (!tooSmall() || key == Key::Escape) return key;
      continue;
    }
    const std::optional<KeyCode> key = decoder.next(decideNow);
    if (!key || !tooSmall()) return key;
    const bool leaves = *key == kCtrlC || (*key == Key::Escape && use == KeyUse::Wait);
    if (leaves && leave != nullptr) leave();
    if (*key == Key::Escape && use != KeyUse::Wait) return key;
  }
}

KeyCode CursesTerminal::Impl::waitKey(KeyUse use) {
  while (!restored) {
    endIfTerminationRequested();
    if (auto key = takeKey(use)) return *key;
    if (inputClosed) break;
    int timeout = -1;
    if (decoder.pending()) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(kEscapeDelay - (Clock::now() - lastByte));
      timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    pollfd watched[3] = {{inputFd, POLLIN, 0}, {resizeFd, POLLIN, 0}, {terminationWakeFd(), POLLIN, 0}};
    int count = ::poll(watched, 3, timeout);
    if (count < 0) {
      if (errno == EINTR) continue;
      inputClosed = true;
      continue;
    }
    if (watched[1].revents & POLLIN) serviceResize();
    if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) readInput();
  }
  return Key::Escape;
}

KeyCode CursesTerminal::waitKey() { return impl_->waitKey(KeyUse::Wait); }

KeyCode CursesTerminal::waitSearchKey() { return impl_->waitKey(KeyUse::SearchWait); }

void CursesTerminal::setLeaveHandler(void (*leave)()) { impl_->leave = leave; }

bool CursesTerminal::keyReady() {
  Impl& state = *impl_;
  if (state.restored) return false;
  endIfTerminationRequested();
  if (!state.ready.empty() && !state.tooSmall()) return true;
  state.serviceResize();
  pollfd watched = {state.inputFd, POLLIN, 0};
  if (!state.inputClosed && ::poll(&watched, 1, 0) > 0) state.readInput();
  if (auto key = state.takeKey(KeyUse::Poll)) state.ready.push_back(*key);
  return !state.ready.empty();
}

void CursesTerminal::bell() {
  // Once the terminal is restored curses must not write to it, so the bell goes out directly.
  if (impl_->restored) {
    writeAll(impl_->outputFd, "\a", 1);
    return;
  }
  beep();
}

bool CursesTerminal::hasColour() { return impl_->depth != ColourDepth::Monochrome; }

void CursesTerminal::forceColour() {
  Impl& state = *impl_;
  if (state.depth != ColourDepth::Monochrome) return;
  // Passing null leaves NO_COLOR out of the decision; a terminal that reports fewer than eight
  // colours still stays monochrome.
  state.startColours(nullptr);
  state.drawnValid = false;  // every cell again, now in colour
}

void CursesTerminal::clearTerminal() {
  Impl& state = *impl_;
  if (state.restored) {
    state.clearSequence.send(state.outputFd);
    return;
  }
  // Remembered so that restore picks the string that clears the program's screen before the
  // shell's returns.
  state.clearOnRestore = true;
  werase(stdscr);
  wnoutrefresh(stdscr);
  doupdate();
  state.drawnValid = false;
}

}  // namespace quandry
