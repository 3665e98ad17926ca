// Draws a known picture through the curses terminal and shows the KeyCode of
// every key it receives, for the real-terminal tests.
//
//   terminal_probe [--log FILE] [--pid FILE] [--poll]
//
// q quits; x clears the terminal, then quits; 0, 1 and 2 set the cursor to
// none, normal and solid; b rings the bell. --log writes each KeyCode on a
// line of FILE; --pid writes the process id to FILE; --poll waits for keys by
// polling keyReady, as a search does. SIGTERM and SIGHUP put the terminal
// back and end the probe with 128 + the signal number.

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/curses_terminal.h"

namespace {

using quandry::Cell;
using quandry::CursorShape;
using quandry::KeyCode;

Cell cells[quandry::kScreenCellCount];
quandry::CursesTerminal* openTerminal = nullptr;

void endOnSignal(int signalNumber) {
  if (openTerminal != nullptr) openTerminal->restore();
  ::_exit(128 + signalNumber);
}

void put(int column, int row, const std::string& bytes, std::uint8_t attribute) {
  for (unsigned char byte : bytes) {
    if (column > quandry::kScreenColumns) break;
    cells[(row - 1) * quandry::kScreenColumns + (column - 1)] = Cell{byte, attribute};
    ++column;
  }
}

void putRepeated(int column, int row, unsigned char byte, int count, std::uint8_t attribute) {
  put(column, row, std::string(static_cast<std::size_t>(count), static_cast<char>(byte)), attribute);
}

void drawPicture(bool colour) {
  for (Cell& cell : cells) cell = Cell{' ', 0x07};
  // A double frame over the first three rows.
  put(1, 1, "\xC9", 0x07);
  putRepeated(2, 1, 0xCD, 78, 0x07);
  put(80, 1, "\xBB", 0x07);
  put(1, 2, "\xBA Terminal probe", 0x07);
  put(80, 2, "\xBA", 0x07);
  put(1, 3, "\xC8", 0x07);
  putRepeated(2, 3, 0xCD, 78, 0x07);
  put(80, 3, "\xBC", 0x07);
  // The box characters the screens use most.
  put(1, 5, "\xB3 \xC4 \xCD \xD5 \xB8 \xD4 \xBE \xB1", 0x07);
  // The whole code page, 32 characters a row.
  for (int code = 0; code < 256; ++code) {
    put(1 + code % 32, 7 + code / 32, std::string(1, static_cast<char>(code)), 0x07);
  }
  // Colour samples: white on blue, yellow on red, black on brown, dark grey,
  // blinking white, black on light grey, bright white, light cyan on cyan.
  const struct {
    const char* text;
    std::uint8_t attribute;
  } samples[] = {{"BLUE", 0x1F},  {"RED", 0x4E}, {"BROWN", 0x60},  {"GREY", 0x08},
                 {"BLINK", 0x8F}, {"REV", 0x70}, {"BRIGHT", 0x0F}, {"CYAN", 0x3B}};
  int column = 1;
  for (const auto& sample : samples) {
    put(column, 16, sample.text, sample.attribute);
    column += static_cast<int>(std::strlen(sample.text)) + 1;
  }
  put(1, 23, colour ? "colour: yes" : "colour: no", 0x07);
  put(80, 25, "\xDB", 0x07);  // the last cell, which a terminal may refuse to draw
}

void showKeys(int count, const std::vector<KeyCode>& history) {
  putRepeated(1, 24, ' ', 80, 0x07);
  std::string last = history.empty() ? "-" : std::to_string(history.back());
  put(1, 24, "Keys: " + std::to_string(count) + "  Last: " + last, 0x07);
  std::string line = "History:";
  for (std::size_t i = history.size() > 12 ? history.size() - 12 : 0; i < history.size(); ++i) {
    line += ' ';
    line += std::to_string(history[i]);
  }
  putRepeated(1, 25, ' ', 79, 0x07);
  put(1, 25, line.substr(0, 79), 0x07);
}

}  // namespace

int main(int argc, char** argv) {
  const char* logPath = nullptr;
  const char* pidPath = nullptr;
  bool poll = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
      logPath = argv[++i];
    } else if (std::strcmp(argv[i], "--pid") == 0 && i + 1 < argc) {
      pidPath = argv[++i];
    } else if (std::strcmp(argv[i], "--poll") == 0) {
      poll = true;
    } else {
      std::fprintf(stderr, "usage: terminal_probe [--log FILE] [--pid FILE] [--poll]\n");
      return 2;
    }
  }

  auto opened = quandry::CursesTerminal::open();
  if (!opened.terminal) {
    std::fprintf(stderr, "terminal_probe: %s\n", opened.error.c_str());
    return 1;
  }
  quandry::CursesTerminal& terminal = *opened.terminal;
  openTerminal = &terminal;
  struct sigaction action = {};
  action.sa_handler = endOnSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
  std::FILE* log = logPath != nullptr ? std::fopen(logPath, "w") : nullptr;
  if (pidPath != nullptr) {
    if (std::FILE* pid = std::fopen(pidPath, "w")) {
      std::fprintf(pid, "%d\n", static_cast<int>(::getpid()));
      std::fclose(pid);
    }
  }

  drawPicture(terminal.hasColour());
  std::vector<KeyCode> history;
  quandry::ScreenImage image{cells, 5, 20, CursorShape::SolidCursor};
  bool clearAtExit = false;
  for (;;) {
    showKeys(static_cast<int>(history.size()), history);
    terminal.present(image);
    if (poll) {
      while (!terminal.keyReady()) ::usleep(1000);
    }
    KeyCode key = terminal.waitKey();
    if (key == 'q') break;
    if (key == 'x') {
      clearAtExit = true;
      break;
    }
    if (key == '0') image.cursorShape = CursorShape::NoCursor;
    if (key == '1') image.cursorShape = CursorShape::NormalCursor;
    if (key == '2') image.cursorShape = CursorShape::SolidCursor;
    if (key == 'b') terminal.bell();
    history.push_back(key);
    if (log != nullptr) {
      std::fprintf(log, "%d\n", key);
      std::fflush(log);
    }
  }
  if (log != nullptr) std::fclose(log);
  if (clearAtExit) terminal.clearTerminal();
  terminal.restore();
  terminal.restore();  // a second call must do nothing
  openTerminal = nullptr;
  return 0;
}
