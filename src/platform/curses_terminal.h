#pragma once

#include <memory>
#include <string>

#include "platform/terminal.h"

namespace quandry {

/// The real terminal, through ncursesw: draws the 80 x 25 screen at the top
/// left of the window in Unicode glyphs and the terminal's colours, and reads
/// keys in raw mode (Ctrl-C is an ordinary key but at the size notice).
class CursesTerminal : public Terminal {
 public:
  struct Impl;

  /// What open() gives: a terminal, or the reason there is none (one line,
  /// e.g. "standard input is not a terminal"). A failed open leaves the
  /// terminal as it was.
  struct OpenResult {
    std::unique_ptr<CursesTerminal> terminal;
    std::string error;
  };

  /// Takes over standard input and output, which must be a terminal that
  /// terminfo knows.
  static OpenResult open();

  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void present(const ScreenImage& image) override;
  KeyCode waitKey() override;
  KeyCode waitSearchKey() override;
  bool keyReady() override;
  void bell() override;
  bool hasColour() override;
  void forceColour() override;
  void clearTerminal() override;

  /// What ESC or Ctrl-C does while the window is too small for the screen:
  /// the program's way out (it ends the program and does not return).
  /// Without one (the default) they do nothing there, as every other key. A
  /// search's polls and page pauses get ESC all the same, so that it stops.
  void setLeaveHandler(void (*leave)());

  /// Puts the terminal back as it was. Only async-signal-safe calls, so a
  /// signal handler may use it on the way out; later calls do nothing, and
  /// afterwards nothing is drawn and waitKey gives ESC.
  void restore();

 private:
  explicit CursesTerminal(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace quandry
