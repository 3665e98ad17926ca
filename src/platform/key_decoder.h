#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/key_codes.h"

/// Turns the bytes a terminal sends into KeyCodes: escape sequences of the
/// function and cursor keys, Alt as ESC followed by a letter (or a letter with
/// the eighth bit set), Alt with a digit as the function key it stands for,
/// the Ctrl-letter alternatives of the Alt jumps, UTF-8 characters of code
/// page 437, and a lone ESC told apart from the start of a sequence once no
/// byte follows in time.
namespace quandry {

/// A terminfo capability that names a key, and the key it stands for.
struct KeyCapability {
  const char* name;
  KeyCode key;
};

/// Every key capability worth asking terminfo for, the extended (modified-key)
/// ones included.
std::span<const KeyCapability> keyCapabilities();

class KeyDecoder {
 public:
  /// With `utf8`, bytes 128-255 are read as UTF-8; otherwise a whole UTF-8
  /// character is ignored and any other such byte is Alt (meta).
  explicit KeyDecoder(bool utf8 = true);

  /// Adds an escape sequence for a key, or replaces the key of one already
  /// known. Sequences that do not begin with ESC are ignored: single bytes
  /// (Backspace, Enter) are decoded by rule.
  void addSequence(std::string_view bytes, KeyCode key);
  /// The sequences of xterm, VT220, rxvt, screen/tmux and the Linux console.
  void addStandardSequences();

  /// Appends bytes read from the terminal.
  void feed(std::string_view bytes);
  /// The next whole key, if the bytes held make one. With `noMoreInput` (no
  /// byte came within the escape delay) an ESC or a partial sequence held at
  /// the end is decided now instead of waiting.
  std::optional<KeyCode> next(bool noMoreInput = false);
  /// True when bytes are held that might still become a longer sequence.
  bool pending() const { return !buffer_.empty(); }
  /// Forgets the bytes held.
  void clear() { buffer_.clear(); }

 private:
  enum class Match { Key, Skip, NeedMore };
  struct Step {
    Match match;
    std::size_t length = 0;  // bytes used
    KeyCode key = 0;
  };

  Step decodeEscape(bool noMoreInput) const;
  Step decodeHighByte(bool noMoreInput) const;
  Step metaKey(unsigned char byte) const;

  bool utf8_;
  std::string buffer_;
  std::vector<std::pair<std::string, KeyCode>> sequences_;
};

}  // namespace quandry
