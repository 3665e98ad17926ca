/*
 * Collects terminal bytes in a buffer and takes one key at a time off its front. After feed has
 * appended bytes, next judges the first one, passing ESC to the sequence table and its fallback
 * rules and high bytes to the UTF-8 reader. Those const helpers only report a Step; next alone
 * erases the bytes used, and on NeedMore it leaves them to be judged again after the next feed. A
 * new decoder knows no escape sequences, so they are to be added before input that depends on
 * them.
 */
#include "platform/key_decoder.h"

#include "platform/ascii_case.h"
#include "platform/cp437.h"

namespace quandry {
namespace {

constexpr unsigned char kEsc = 0x1B;

// The names ending in 5 are extended capabilities for Ctrl with the key, which terminals need not
// define.
constexpr KeyCapability kCapabilities[] = {
    {"kf1", Key::F1},          {"kf2", Key::F2},        {"kf3", Key::F3},        {"kf4", Key::F4},
    {"kf5", Key::F5},          {"kf6", Key::F6},        {"kf7", Key::F7},        {"kf8", Key::F8},
    {"kf9", Key::F9},          {"kf10", Key::F10},      {"kf11", Key::F11},      {"kf12", Key::F12},
    {"kcuu1", Key::Up},        {"kcud1", Key::Down},    {"kcub1", Key::Left},    {"kcuf1", Key::Right},
    {"khome", Key::Home},      {"kend", Key::End},      {"kich1", Key::Insert},  {"kdch1", Key::Delete},
    {"kpp", Key::PageUp},      {"knp", Key::PageDown},  {"kent", Key::Enter},    {"kLFT5", Key::CtrlLeft},
    {"kRIT5", Key::CtrlRight}, {"kEND5", Key::CtrlEnd}, {"kDN5", Key::CtrlDown}, {"kDC5", Key::CtrlDelete},
};

struct StandardSequence {
  const char* bytes;
  KeyCode key;
};

// The order of entries does not matter, since decodeEscape looks through all of them and takes the
// longest match. Keypad entries yield plain characters, so the keypad's 4 is the same key as a
// typed 4.
constexpr StandardSequence kStandardSequences[] = {
    // Cursor keys, normal and application mode.
    {"\033[A", Key::Up},
    {"\033OA", Key::Up},
    {"\033[B", Key::Down},
    {"\033OB", Key::Down},
    {"\033[C", Key::Right},
    {"\033OC", Key::Right},
    {"\033[D", Key::Left},
    {"\033OD", Key::Left},
    // Editing keys: xterm, VT220 and rxvt forms.
    {"\033[H", Key::Home},
    {"\033OH", Key::Home},
    {"\033[1~", Key::Home},
    {"\033[7~", Key::Home},
    {"\033[F", Key::End},
    {"\033OF", Key::End},
    {"\033[4~", Key::End},
    {"\033[8~", Key::End},
    {"\033[2~", Key::Insert},
    {"\033[3~", Key::Delete},
    {"\033[5~", Key::PageUp},
    {"\033[6~", Key::PageDown},
    // Function keys: xterm, VT220 and the Linux console.
    {"\033OP", Key::F1},
    {"\033OQ", Key::F2},
    {"\033OR", Key::F3},
    {"\033OS", Key::F4},
    {"\033[11~", Key::F1},
    {"\033[12~", Key::F2},
    {"\033[13~", Key::F3},
    {"\033[14~", Key::F4},
    {"\033[[A", Key::F1},
    {"\033[[B", Key::F2},
    {"\033[[C", Key::F3},
    {"\033[[D", Key::F4},
    {"\033[[E", Key::F5},
    {"\033[15~", Key::F5},
    {"\033[17~", Key::F6},
    {"\033[18~", Key::F7},
    {"\033[19~", Key::F8},
    {"\033[20~", Key::F9},
    {"\033[21~", Key::F10},
    {"\033[23~", Key::F11},
    {"\033[24~", Key::F12},
    // Ctrl with cursor keys: xterm, old xterm and rxvt.
    {"\033[1;5D", Key::CtrlLeft},
    {"\033[5D", Key::CtrlLeft},
    {"\033Od", Key::CtrlLeft},
    {"\033[1;5C", Key::CtrlRight},
    {"\033[5C", Key::CtrlRight},
    {"\033Oc", Key::CtrlRight},
    {"\033[1;5B", Key::CtrlDown},
    {"\033[5B", Key::CtrlDown},
    {"\033Ob", Key::CtrlDown},
    {"\033[1;5F", Key::CtrlEnd},
    {"\033[4;5~", Key::CtrlEnd},
    {"\033[8^", Key::CtrlEnd},
    {"\033[3;5~", Key::CtrlDelete},
    {"\033[3^", Key::CtrlDelete},
    // The numeric keypad in application mode.
    {"\033OM", Key::Enter},
    {"\033Op", '0'},
    {"\033Oq", '1'},
    {"\033Or", '2'},
    {"\033Os", '3'},
    {"\033Ot", '4'},
    {"\033Ou", '5'},
    {"\033Ov", '6'},
    {"\033Ow", '7'},
    {"\033Ox", '8'},
    {"\033Oy", '9'},
    {"\033Ok", '+'},
    {"\033Om", '-'},
    {"\033Oj", '*'},
    {"\033Oo", '/'},
    {"\033On", '.'},
    {"\033OX", '='},
};

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Continuation bytes have 10 as their top two bits, the range 0x80 to 0xBF.
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::span<const KeyCapability> keyCapabilities() { return kCapabilities; }

KeyDecoder::KeyDecoder(bool utf8) : utf8_(utf8) {}

void KeyDecoder::addSequence(std::string_view bytes, KeyCode key) {
  // The size test comes first so that bytes[0] is not read from an empty view. It also turns away
  // a lone ESC, which decodeEscape settles by waiting.
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != kEsc) return;
  // The last key given for a sequence wins, so the standard sequences go in first and a terminal's
  // own after them; the other way round, the standard ones would overwrite the terminal's.
  for (auto& [known, knownKey] : sequences_) {
    if (known == bytes) {
      knownKey = key;
      return;
    }
  }
  sequences_.emplace_back(std::string(bytes), key);
}

void KeyDecoder::addStandardSequences() {
  for (const StandardSequence& sequence : kStandardSequences) {
    addSequence(sequence.bytes, sequence.key);
  }
}

void KeyDecoder::feed(std::string_view bytes) { buffer_.append(bytes); }

// With noMoreInput neither helper answers NeedMore, so the call returns a key or empties the
// buffer. Without it, nullopt can also mean that bytes are still held.
std::optional<KeyCode> KeyDecoder::next(bool noMoreInput) {
  // Skipped bytes send the loop round again, so that an ignored sequence does not look like the
  // end of input: ESC [ 1 ; 2 A x gives 'x' in one call.
  while (!buffer_.empty()) {
    const unsigned char first = static_cast<unsigned char>(buffer_[0]);
    Step step{Match::Key, 1, first};
    if (first == kEsc) {
      step = decodeEscape(noMoreInput);
    } else if (first >= 0x80) {
      step = decodeHighByte(noMoreInput);
    } else if (first == 0x7F || first == 0x08) {
      step.key = Key::Backspace;
    } else if (first == '\n' || first == '\r') {
      step.key = Key::Enter;
    } else if (first == 0) {
      step.match = Match::Skip;  // Ctrl-@: no key code of its own
    } else {
      // Backspace and Enter bytes are taken by the branches above, so an alternative for one of
      // them would never be reached. Byte 6, Ctrl-F, becomes 333, while 'a' stays 97.
      step.key = withControlAlternative(first);
    }
    if (step.match == Match::NeedMore) return std::nullopt;
    // Every Key or Skip step has a length of at least 1; a zero would keep this loop going for
    // ever.
    buffer_.erase(0, step.length);
    if (step.match == Match::Key) return step.key;
  }
  return std::nullopt;
}

// The table is tried before the rules below, otherwise ESC O P would be read as Alt-O and a P
// instead of F1.
KeyDecoder::Step KeyDecoder::decodeEscape(bool noMoreInput) const {
  const std::string_view held = buffer_;
  if (held.size() == 1) {
    if (noMoreInput) return {Match::Key, 1, Key::Escape};
    return {Match::NeedMore};
  }

  const std::pair<std::string, KeyCode>* best = nullptr;
  bool couldGrow = false;
  for (const auto& sequence : sequences_) {
    const std::string& bytes = sequence.first;
    if (held.starts_with(bytes)) {
      if (best == nullptr || bytes.size() > best->first.size()) best = &sequence;
    } else if (bytes.size() > held.size() && bytes.starts_with(held)) {
      couldGrow = true;
    }
  }
  // Even a complete match waits while a longer sequence is possible; once no more input is due,
  // the longest match so far is taken.
  if (couldGrow && !noMoreInput) return {Match::NeedMore};
  if (best != nullptr) return {Match::Key, best->first.size(), best->second};

  const unsigned char second = static_cast<unsigned char>(held[1]);
  if (second == '[') {
    // An unknown control sequence is dropped whole rather than typed as text.
    if (held.size() >= 3 && held[2] == '[') {
      // The fourth byte ends this form whatever it is. The general scan below would take the
      // second '[' as the final byte and let the letter through as typed text.
      if (held.size() >= 4) return {Match::Skip, 4};
      return noMoreInput ? Step{Match::Skip, 3} : Step{Match::NeedMore};
    }
    for (std::size_t i = 2; i < held.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(held[i]);
      if (c >= 0x20 && c <= 0x3F) continue;  // parameters and intermediates
      // For ESC [ 1 ; 2 A the final A is at index 5, so six bytes go.
      if (c >= 0x40 && c <= 0x7E) return {Match::Skip, i + 1};
      return {Match::Skip, i};  // broken off: the stray byte is a key of its own
    }
    if (!noMoreInput) return {Match::NeedMore};
    // There is no Alt key for '[', so only the ESC is used and the bracket comes out as the next
    // key.
    if (held.size() == 2) return {Match::Key, 1, Key::Escape};
    return {Match::Skip, held.size()};
  }
  if (second == 'O') {
    if (held.size() == 2) {
      return noMoreInput ? Step{Match::Key, 2, altKeyFor('O')} : Step{Match::NeedMore};
    }
    const unsigned char third = static_cast<unsigned char>(held[2]);
    if (third >= 0x20 && third <= 0x7E) return {Match::Skip, 3};
    // The third byte is a control or high byte and cannot end the sequence; it stays in the buffer
    // to be decoded by itself.
    return {Match::Key, 2, altKeyFor('O')};
  }
  if (isAsciiLetter(static_cast<char>(second))) return {Match::Key, 2, altKeyFor(static_cast<char>(second))};
  if (isDigit(second)) return {Match::Key, 2, functionKeyForDigit(static_cast<char>(second))};
  // This also covers ESC ESC: the first is a key, and the second may still begin a sequence or an
  // Alt key.
  return {Match::Key, 1, Key::Escape};
}

// Uses a single byte whatever follows it: 0xE1 without its top bit is 0x61, 'a', which gives
// Alt-A, 330.
KeyDecoder::Step KeyDecoder::metaKey(unsigned char byte) const {
  const unsigned char plain = byte & 0x7F;
  if (isAsciiLetter(static_cast<char>(plain))) return {Match::Key, 1, altKeyFor(static_cast<char>(plain))};
  if (isDigit(plain)) return {Match::Key, 1, functionKeyForDigit(static_cast<char>(plain))};
  return {Match::Skip, 1};
}

KeyDecoder::Step KeyDecoder::decodeHighByte(bool noMoreInput) const {
  const std::string_view held = buffer_;
  const unsigned char lead = static_cast<unsigned char>(held[0]);

  std::size_t length = 0;
  char32_t character = 0;
  // 0xC0 and 0xC1 could only begin overlong forms and bytes above 0xF4 only values past 0x10FFFF,
  // so they are left to metaKey.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07;
  } else {
    return metaKey(lead);  // not a UTF-8 lead byte: a letter with the meta bit
  }
  for (std::size_t i = 1; i < length; ++i) {
    // A character cut short may yet be completed; when nothing more is due, its lead byte is taken
    // as an Alt key and the rest is decoded separately.
    if (i >= held.size()) return noMoreInput ? metaKey(lead) : Step{Match::NeedMore};
    const unsigned char c = static_cast<unsigned char>(held[i]);
    if (!isContinuation(c)) return metaKey(lead);
    // Each continuation byte adds six bits: E2 96 91 goes from 0x2 through 0x96 to 0x2591.
    character = (character << 6) | (c & 0x3F);
  }
  // A terminal that sends UTF-8 to a program told otherwise: the character
  // cannot be shown, but none of its bytes is an Alt key either.
  if (!utf8_) return {Match::Skip, length};
  // E0 80 A0 spells 0x20 in three bytes and is overlong. Two-byte forms need no check, as their
  // lead starts at 0xC2.
  const bool overlong = (length == 3 && character < 0x800) || (length == 4 && character < 0x10000);
  const bool invalid = overlong || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF);
  const int code = invalid ? -1 : unicodeToCp437(character);
  // A code below 128 would pass for an ASCII or control key; a smiley, code 1, would look like
  // Ctrl-A. The -1 of an invalid character is dropped here too.
  if (code < 128) return {Match::Skip, length};  // not in the code page's upper half
  return {Match::Key, length, code};
}

}  // namespace quandry
