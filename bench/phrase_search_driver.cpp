// Runs a Complex Search phrase search on the real screen code for a while,
// then presses ESC, and reports how often the keyboard was polled and the
// screen presented, how fast ESC was answered and how memory grew.
//
// Usage: phrase_search_driver PATTERN SOURCE SECONDS   (in a folder with *.lex)
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "dictionary/engine_host.h"
#include "platform/terminal.h"
#include "screens/complex_screen.h"
#include "screens/match_list.h"
#include "ui/colour_set.h"
#include "ui/console.h"
#include "ui/window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Counts in floating point, so a gap below one second keeps its fraction: 1500 ms gives 1.5.
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The second field of statm counts resident pages, so it is multiplied by the page size in
// kilobytes: 500 pages of 4096 bytes give 500 * 4 = 2000. If the file can't be read, the result is
// 0.
long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Screen columns count from 1. A cell that holds 0 becomes a space, so the text keeps one
// character for each column and can be searched for the messages on the bottom row.
std::string rowText(int row) {
  std::string text;
  for (int c = 1; c <= quandry::kScreenColumns; ++c) {
    const auto ch = quandry::cellAt(c, row).character;
    text.push_back(ch == 0 ? ' ' : static_cast<char>(ch));
  }
  return text;
}

/// Types the form, answers the page pauses, and presses ESC once the search
/// has run for the given time.
class BenchTerminal : public quandry::Terminal {
 public:
  // Each "\r" ends one form field. waitKey hands the script out one character for each call.
  BenchTerminal(std::string pattern, std::string source, double runSeconds)
      : script_(pattern + "\r" + source + "\r"), runSeconds_(runSeconds) {}

  void present(const quandry::ScreenImage&) override {
    const Clock::time_point now = Clock::now();
    if (searching_) {
      ++presents_;
      if (lastPresent_ != Clock::time_point{}) maxPresentGap_ = std::max(maxPresentGap_, seconds(now - lastPresent_));
    }
    // Set before the search too, so the first gap counted in a search runs from the last present
    // ahead of it.
    lastPresent_ = now;
  }
  // The order of the checks matters: a due ESC goes first, then page pauses and the end message
  // are recognised from row 25, and only then is the script used. A pause therefore never swallows
  // a script character.
  quandry::KeyCode waitKey() override {
    if (escapeDue_) {
      // Clearing the flag also turns keyReady false again, so the ESC is delivered once.
      escapeDue_ = false;
      return 27;
    }
    // The first wait after ESC was taken is the end-of-search message.
    if (escapePressedAt_ != Clock::time_point{} && !answered_) {
      answered_ = true;
      // Measured from the poll that made ESC due, so the time the program took to fetch the key is
      // included.
      escapeAnswer_ = seconds(Clock::now() - escapePressedAt_);
    }
    if (rowText(25).find("-Press a Key to Continue-") != std::string::npos) return 'x';
    // Only the first sight of the end message counts. Later waits with the same row must not move
    // the end time or the figures taken with it.
    if (searching_ && endedAt_ == Clock::time_point{} &&
        (rowText(25).find("-Search Completed-") != std::string::npos ||
         rowText(25).find("-Search Aborted-") != std::string::npos)) {
      endedAt_ = Clock::now();
      phrases_ = quandry::matchList().matchCount;
      endKilobytes_ = residentKilobytes();
    }
    // The cast keeps bytes above 127 from turning into negative key codes.
    if (next_ < script_.size()) return static_cast<unsigned char>(script_[next_++]);
    // F10 is sent once, at the first wait after the script is used up.
    if (!started_) {
      started_ = true;
      return quandry::Key::F10;
    }
    return 27;  // the end message, then the form: leave
  }
  // Does the timing as a side effect of being polled. The search counts as started at the first
  // poll that finds its message on row 25, and from then on each poll is counted. It answers true
  // from the moment ESC falls due until waitKey hands it over.
  bool keyReady() override {
    const Clock::time_point now = Clock::now();
    if (!searching_ && rowText(25).find("-Searching Dictionaries-") != std::string::npos) {
      searching_ = true;
      searchStart_ = now;
      startKilobytes_ = residentKilobytes();
    }
    if (searching_) {
      ++polls_;
      if (lastPoll_ != Clock::time_point{}) maxPollGap_ = std::max(maxPollGap_, seconds(now - lastPoll_));
      lastPoll_ = now;
      // Memory is sampled at each 1000th poll only, because reading /proc each time would distort
      // the poll rate being measured.
      if (polls_ % 1000 == 0) peakKilobytes_ = std::max(peakKilobytes_, residentKilobytes());
      // An unset escapePressedAt_ means ESC has not been pressed yet, so it falls due once in a
      // run.
      if (escapePressedAt_ == Clock::time_point{} && seconds(now - searchStart_) >= runSeconds_) {
        escapePressedAt_ = now;
        escapeDue_ = true;
      }
    }
    return escapeDue_;
  }
  void bell() override {}
  bool hasColour() override { return true; }
  void forceColour() override {}
  void clearTerminal() override {}

  // The rates are guarded by ran > 0: when no search was seen, both times are still unset, ran is
  // 0 and the rates print as 0.
  void report() const {
    const double ran = seconds(endedAt_ - searchStart_);
    std::printf("%s after %.1f s, %d phrases listed (%.0f a second)\n",
                escapePressedAt_ == Clock::time_point{} ? "completed" : "stopped by ESC", ran, phrases_,
                ran > 0 ? phrases_ / ran : 0.0);
    std::printf("keyboard polls: %ld (%.0f a second), longest gap %.1f ms\n", polls_, ran > 0 ? polls_ / ran : 0.0,
                maxPollGap_ * 1000);
    std::printf("screen presents: %ld (%.1f a second), longest gap %.1f ms\n", presents_,
                ran > 0 ? presents_ / ran : 0.0, maxPresentGap_ * 1000);
    if (answered_) std::printf("ESC answered after %.1f ms\n", escapeAnswer_ * 1000);
    // A run of fewer than 1000 polls has no peak sample, so the end figure stands in as the lower
    // bound of the peak.
    std::printf("resident memory: %ld kB at the start, %ld kB peak, %ld kB at ESC\n", startKilobytes_,
                std::max(peakKilobytes_, endKilobytes_), endKilobytes_);
  }

 private:
  std::string script_;
  std::size_t next_ = 0;
  bool started_ = false;
  double runSeconds_;
  bool searching_ = false;
  bool escapeDue_ = false;
  bool answered_ = false;
  // A default time point means "not yet" for these; the checks above compare against it.
  Clock::time_point searchStart_{}, lastPoll_{}, lastPresent_{}, escapePressedAt_{}, endedAt_{};
  long polls_ = 0, presents_ = 0;
  double maxPollGap_ = 0, maxPresentGap_ = 0, escapeAnswer_ = 0;
  long startKilobytes_ = 0, peakKilobytes_ = 0, endKilobytes_ = 0;
  int phrases_ = 0;
};

/// The engine stops at ESC on the console's keyboard, as in the program.
class ConsoleHost : public quandry::EngineHost {
 public:
  bool stopRequested() override { return quandry::takeWaitingEscape(); }
  [[noreturn]] void noFileHandles() override {
    std::fprintf(stderr, "no file handles\n");
    std::exit(1);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PATTERN SOURCE SECONDS\n", argv[0]);
    return 2;
  }
  // atof gives 0 for text that is no number; ESC then falls due at the first poll that sees the
  // search.
  BenchTerminal terminal(argv[1], argv[2], std::atof(argv[3]));
  ConsoleHost host;
  quandry::applyColourSet(quandry::DisplayMode::Colour);
  // The screen code reaches the terminal through this pointer, so it is attached before the search
  // screen opens.
  quandry::attachTerminal(&terminal);
  quandry::SearchContext context(host);
  quandry::complexSearchScreen(context, quandry::kComplexSearchTitle, quandry::SearchMode::PatternSearch);
  terminal.report();
  return 0;
}
