/*
 * Feeds byte strings to the decoder and compares the keys that come out. Most cases are rows of
 * SequenceCase, run by one parameterised test through decodeAll, which drains a decoder
 * completely. Where the outcome depends on when bytes arrive, the separate tests call feed and
 * next step by step and look at pending in between. Expected keys are often written as bare
 * numbers, so that a changed constant in Key shows up as a failure.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quandry {
namespace {

// Every key the decoder gives for the bytes, deciding what is held at the end
// as if no more bytes came.
std::vector<KeyCode> decodeAll(KeyDecoder& decoder, std::string_view bytes) {
  // The first loop stops where the decoder would wait for more, and the second settles what is
  // left. For ESC [ the first gives nothing, then the second gives 27 and '['.
  decoder.feed(bytes);
  std::vector<KeyCode> keys;
  while (auto key = decoder.next()) keys.push_back(*key);
  while (auto key = decoder.next(true)) keys.push_back(*key);
  return keys;
}

// Each call builds a fresh decoder, so no held bytes pass from one case to the next. It reads
// UTF-8, the constructor's default.
std::vector<KeyCode> decodeAll(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.addStandardSequences();
  return decodeAll(decoder, bytes);
}

// The bytes are a std::string rather than a plain pointer so that a case can contain a zero byte.
struct SequenceCase {
  const char* name;
  std::string bytes;
  std::vector<KeyCode> keys;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which would
// otherwise dump the raw contents of the struct.
void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.name; }
// The result becomes part of the test's name, so each case name must be unique within its suite
// and made only of letters and digits or the like, without spaces.
std::string caseName(const ::testing::TestParamInfo<SequenceCase>& info) { return info.param.name; }

class KeySequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequenceTest, BytesBecomeKeys) { EXPECT_EQ(decodeAll(GetParam().bytes), GetParam().keys); }

// The keys the line editor and the menus know, as xterm, tmux and the Linux
// console send them.
INSTANTIATE_TEST_SUITE_P(
    EditorKeys, KeySequenceTest,
    ::testing::Values(SequenceCase{"BackspaceDel", "\x7f", {8}}, SequenceCase{"BackspaceCtrlH", "\x08", {8}},
                      SequenceCase{"EnterCr", "\r", {13}}, SequenceCase{"EnterLf", "\n", {13}},
                      SequenceCase{"KeypadEnter", "\033OM", {13}}, SequenceCase{"Slash", "/", {47}},
                      SequenceCase{"AltW", "\033w", {317}}, SequenceCase{"AltP", "\033p", {325}},
                      SequenceCase{"AltA", "\033a", {330}}, SequenceCase{"AltF", "\033f", {333}},
                      SequenceCase{"AltC", "\033c", {346}}, SequenceCase{"AltN", "\033n", {349}},
                      SequenceCase{"F1", "\033OP", {359}}, SequenceCase{"F1Vt220", "\033[11~", {359}},
                      SequenceCase{"F1Linux", "\033[[A", {359}}, SequenceCase{"F3", "\033OR", {361}},
                      SequenceCase{"F3Vt220", "\033[13~", {361}}, SequenceCase{"F10", "\033[21~", {368}},
                      SequenceCase{"Home", "\033[H", {371}}, SequenceCase{"HomeApp", "\033OH", {371}},
                      SequenceCase{"HomeVt220", "\033[1~", {371}}, SequenceCase{"HomeRxvt", "\033[7~", {371}},
                      SequenceCase{"Up", "\033[A", {372}}, SequenceCase{"UpApp", "\033OA", {372}},
                      SequenceCase{"Left", "\033[D", {375}}, SequenceCase{"LeftApp", "\033OD", {375}},
                      SequenceCase{"Right", "\033[C", {377}}, SequenceCase{"RightApp", "\033OC", {377}},
                      SequenceCase{"End", "\033[F", {379}}, SequenceCase{"EndApp", "\033OF", {379}},
                      SequenceCase{"EndVt220", "\033[4~", {379}}, SequenceCase{"Down", "\033[B", {380}},
                      SequenceCase{"DownApp", "\033OB", {380}}, SequenceCase{"Ins", "\033[2~", {382}},
                      SequenceCase{"Del", "\033[3~", {383}}, SequenceCase{"CtrlLeft", "\033[1;5D", {415}},
                      SequenceCase{"CtrlLeftRxvt", "\033Od", {415}}, SequenceCase{"CtrlRight", "\033[1;5C", {416}},
                      SequenceCase{"CtrlRightRxvt", "\033Oc", {416}}, SequenceCase{"CtrlEnd", "\033[1;5F", {417}},
                      SequenceCase{"CtrlEndVt220", "\033[4;5~", {417}}, SequenceCase{"CtrlDown", "\033[1;5B", {445}},
                      SequenceCase{"CtrlDel", "\033[3;5~", {447}}, SequenceCase{"CtrlDelRxvt", "\033[3^", {447}},
                      SequenceCase{"Escape", "\033", {27}}),
    caseName);

// The case with Ctrl-@ passes the length 3 explicitly, since a string built from the pointer alone
// would end at the zero byte after x. Ctrl-C comes through as plain 3 because it has no Alt
// alternative.
INSTANTIATE_TEST_SUITE_P(
    OtherKeys, KeySequenceTest,
    ::testing::Values(SequenceCase{"F2", "\033OQ", {360}}, SequenceCase{"F4", "\033OS", {362}},
                      SequenceCase{"F5", "\033[15~", {363}}, SequenceCase{"F5Linux", "\033[[E", {363}},
                      SequenceCase{"F6", "\033[17~", {364}}, SequenceCase{"F9", "\033[20~", {367}},
                      SequenceCase{"F11", "\033[23~", {433}}, SequenceCase{"F12", "\033[24~", {434}},
                      SequenceCase{"PageUp", "\033[5~", {373}}, SequenceCase{"PageDown", "\033[6~", {381}},
                      SequenceCase{"KeypadDigit", "\033Ot", {'4'}}, SequenceCase{"CtrlC", "\x03", {3}},
                      SequenceCase{"Tab", "\t", {9}}, SequenceCase{"Letters", "aZ?*", {'a', 'Z', '?', '*'}},
                      SequenceCase{"CtrlAtIsDropped", std::string("x\0y", 3), {'x', 'y'}}),
    caseName);

// These cases check how many bytes each step uses, since one too many or too few spoils the key
// after it. In the first, steps of 3, 2, 6 and 1 bytes give F1, Alt-A, Ctrl-Left and q. An octal
// escape takes at most three digits, so "\0335" is ESC followed by the digit 5.
INSTANTIATE_TEST_SUITE_P(
    Runs, KeySequenceTest,
    ::testing::Values(
        SequenceCase{"KeysBackToBack", "\033OP\033a\033[1;5Dq", {359, 330, 415, 'q'}},
        SequenceCase{"TwoEscapes", "\033\033", {27, 27}}, SequenceCase{"EscapeThenAlt", "\033\033x", {27, 345}},
        SequenceCase{"EscapeAndDigitInTimeIsFunctionKey", "\0335", {363}},
        SequenceCase{"EscapeThenAltDigit", "\033\0330", {27, 368}},
        SequenceCase{"EscapeBeforeEnter", "\033\r", {27, 13}}, SequenceCase{"UnknownCsiIsDropped", "\033[1;2Ax", {'x'}},
        SequenceCase{"UnknownSs3IsDropped", "\033OZx", {'x'}}, SequenceCase{"UnknownLinuxIsDropped", "\033[[Zx", {'x'}},
        SequenceCase{"EscapeBracketAloneIsEscapeAndBracket", "\033[", {27, '['}},
        SequenceCase{"EscapeOAloneIsAltO", "\033O", {324}},
        SequenceCase{"BrokenCsiKeepsTheStrayByte", "\033[1\r", {13}}),
    caseName);

// The z after an ignored character proves that exactly that character's bytes were dropped. A
// hexadecimal escape takes every hex digit that follows, so "\xe1" and "b" are separate literals.
// A lone 0xD7 could begin a two-byte character, but when nothing follows it is read as meta W,
// 317; 0xF8 can begin none and is meta x, 345.
INSTANTIATE_TEST_SUITE_P(
    Utf8, KeySequenceTest,
    ::testing::Values(SequenceCase{"EAcute", "\xc3\xa9", {0x82}}, SequenceCase{"UUmlaut", "\xc3\xbc", {0x81}},
                      SequenceCase{"Pound", "\xc2\xa3", {0x9C}}, SequenceCase{"LightShade", "\xe2\x96\x91", {0xB0}},
                      SequenceCase{"SharpS", "\xc3\x9f", {0xE1}}, SequenceCase{"EuroIsIgnored", "\xe2\x82\xacz", {'z'}},
                      SequenceCase{"EmojiIsIgnored", "\xf0\x9f\x98\x80z", {'z'}},
                      SequenceCase{"LowPictureIsIgnored", "\xe2\x98\xbaz", {'z'}},  // the smiley, code 1
                      SequenceCase{"OverlongIsIgnored", "\xe0\x80\xa0z", {'z'}},
                      SequenceCase{"MetaAlone", "\xe1", {330}},
                      SequenceCase{"MetaThenLetter",
                                   "\xe1"
                                   "b",
                                   {330, 'b'}},
                      SequenceCase{"MetaUpperCase", "\xd7", {317}}, SequenceCase{"MetaInvalidLead", "\xf8", {345}},
                      SequenceCase{"StrayContinuationIsIgnored", "\x80z", {'z'}}),
    caseName);

TEST(KeyDecoderTest, AltWithEveryLetterGivesItsScanCode) {
  // BIOS scan code + 300 for Alt-A ... Alt-Z.
  const KeyCode expected[26] = {330, 348, 346, 332, 318, 333, 334, 335, 323, 336, 337, 338, 350,
                                349, 324, 325, 316, 319, 331, 320, 322, 347, 317, 345, 321, 344};
  // For the capital O, ESC O is also the start of many known sequences, so that key appears only
  // in decodeAll's second loop; the other letters are decided at once.
  for (int i = 0; i < 26; ++i) {
    const char lower = static_cast<char>('a' + i);
    const char upper = static_cast<char>('A' + i);
    EXPECT_EQ(decodeAll(std::string("\033") + lower), std::vector<KeyCode>{expected[i]}) << "Alt-" << lower;
    EXPECT_EQ(decodeAll(std::string("\033") + upper), std::vector<KeyCode>{expected[i]}) << "Alt-Shift-" << upper;
    // The bytes run from 0xE1 to 0xFA. Up to 0xF4 they could begin a UTF-8 character and are
    // settled only when no more input is due; from 0xF5 on they are taken as Alt immediately.
    EXPECT_EQ(decodeAll(std::string(1, static_cast<char>(lower | 0x80))), std::vector<KeyCode>{expected[i]})
        << "meta " << lower;
  }
}

TEST(KeyDecoderTest, AltWithEveryDigitIsItsFunctionKey) {
  // Alt-1 ... Alt-9 are F1 ... F9 and Alt-0 is F10, as ESC and the digit or
  // as the digit with the eighth bit set.
  const KeyCode expected[10] = {Key::F10, Key::F1, Key::F2, Key::F3, Key::F4,
                                Key::F5,  Key::F6, Key::F7, Key::F8, Key::F9};
  for (int i = 0; i < 10; ++i) {
    const char digit = static_cast<char>('0' + i);
    EXPECT_EQ(decodeAll(std::string("\033") + digit), std::vector<KeyCode>{expected[i]}) << "Alt-" << digit;
    // The digits become 0xB0 to 0xB9, which are continuation bytes and never begin a character, so
    // they are Alt keys in UTF-8 mode as well.
    EXPECT_EQ(decodeAll(std::string(1, static_cast<char>(digit | 0x80))), std::vector<KeyCode>{expected[i]})
        << "meta " << digit;
    // This decoder is given no sequences: meta digits are decoded by rule and need no table.
    KeyDecoder eightBit(false);
    EXPECT_EQ(decodeAll(eightBit, std::string(1, static_cast<char>(digit | 0x80))), std::vector<KeyCode>{expected[i]})
        << "meta " << digit << " on an eight-bit terminal";
  }
  // A digit that comes after the delay is a digit.
  KeyDecoder decoder;
  decoder.feed("\033");
  // Deciding the ESC removes it from the buffer, so the 0 fed next starts afresh and is not joined
  // to it as F10.
  EXPECT_EQ(decoder.next(true), Key::Escape);
  decoder.feed("0");
  EXPECT_EQ(decoder.next(), '0');
}

TEST(KeyDecoderTest, CtrlLettersStandForTheAltJumps) {
  // The bytes are Ctrl with F, N, A, P, W and O. The last one stands for Alt-C, the one jump whose
  // alternative uses a different letter.
  EXPECT_EQ(decodeAll("\x06\x0e\x01\x10\x17\x0f"),
            (std::vector<KeyCode>{Key::AltF, Key::AltN, Key::AltA, Key::AltP, Key::AltW, Key::AltC}));
  // The other Ctrl letters stay what they were: Ctrl-C an ordinary key,
  // Ctrl-H Backspace, Ctrl-I Tab, Ctrl-J and Ctrl-M Enter, Ctrl-[ ESC.
  EXPECT_EQ(decodeAll("\x03\x02\x08\x09\x0a\x0d\x1a\033"), (std::vector<KeyCode>{3, 2, 8, 9, 13, 13, 26, 27}));
}

TEST(KeyDecoderTest, EveryAltJumpHasOneCtrlAlternative) {
  std::vector<KeyCode> jumps;
  for (const KeyAlternative& alternative : controlKeyAlternatives()) {
    EXPECT_GE(alternative.control, 1);
    EXPECT_LE(alternative.control, 26);
    // 8, 10 and 13 are turned into Backspace and Enter before alternatives are looked up, 9 is
    // Tab, and 3 is the Ctrl-C that has to keep its own meaning.
    for (char taken : {'\x03', '\x08', '\x09', '\x0a', '\x0d'}) EXPECT_NE(alternative.control, taken);
    EXPECT_EQ(withControlAlternative(alternative.control), alternative.key);
    jumps.push_back(alternative.key);
  }
  std::sort(jumps.begin(), jumps.end());
  // The expected list is in ascending order of code, 317, 325, 330, 333, 346, 349, to match the
  // sorted jumps. Comparing whole vectors also catches a jump that is listed twice.
  EXPECT_EQ(jumps, (std::vector<KeyCode>{Key::AltW, Key::AltP, Key::AltA, Key::AltF, Key::AltC, Key::AltN}));
}

TEST(KeyDecoderTest, LoneEscapeWaitsUntilNoMoreInput) {
  KeyDecoder decoder;
  decoder.addStandardSequences();
  decoder.feed("\033");
  // Here nullopt means that the decoder is waiting, not that the byte was dropped; pending is what
  // tells the two apart.
  EXPECT_EQ(decoder.next(), std::nullopt);
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(decoder.next(true), Key::Escape);
  EXPECT_FALSE(decoder.pending());
  // A letter that comes after the delay is a letter, not Alt.
  decoder.feed("a");
  EXPECT_EQ(decoder.next(), 'a');
}

TEST(KeyDecoderTest, EscapeFollowedInTimeByALetterIsAlt) {
  KeyDecoder decoder;
  decoder.addStandardSequences();
  decoder.feed("\033");
  EXPECT_EQ(decoder.next(), std::nullopt);
  decoder.feed("x");
  // No standard sequence begins with ESC x, so the key is given without noMoreInput: 300 plus scan
  // code 45 is 345.
  EXPECT_EQ(decoder.next(), Key::AltX);
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  decoder.addStandardSequences();
  // Every prefix fed here begins at least one standard sequence, ESC [ 1 ; 5 for example that of
  // Ctrl-Right, so next must hold the bytes each time and give no early key.
  for (std::string_view part : {"\033", "[", "1", ";", "5"}) {
    decoder.feed(part);
    EXPECT_EQ(decoder.next(), std::nullopt) << "after " << part;
    EXPECT_TRUE(decoder.pending());
  }
  decoder.feed("D");
  EXPECT_EQ(decoder.next(), Key::CtrlLeft);
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoderTest, Utf8CharacterSplitAcrossReadsIsOneKey) {
  KeyDecoder decoder;
  // Two of three bytes have arrived, so the character is held just like an escape sequence. With
  // 0x92 it becomes U+2592, which is 0xB1 in code page 437. No sequences were added, as UTF-8
  // needs none.
  decoder.feed("\xe2\x96");
  EXPECT_EQ(decoder.next(), std::nullopt);
  decoder.feed("\x92");
  EXPECT_EQ(decoder.next(), 0xB1);
}

TEST(KeyDecoderTest, TerminfoSequencesAreAddedAndReplaceStandardOnes) {
  KeyDecoder decoder;
  decoder.addStandardSequences();
  // The standard table gives F1 for these bytes, and adding them again replaces that key. F1's
  // other form, ESC O P, is a separate entry and still works, as the last key expected shows.
  decoder.addSequence("\033[11~", Key::F5);        // a terminal of its own mind
  decoder.addSequence("\033[1;5Q", Key::CtrlEnd);  // not among the standard ones
  // This has no effect, because a sequence must begin with ESC; the byte 0x7F still decodes as
  // Backspace.
  decoder.addSequence("\x7f", Key::F1);            // single bytes are decoded by rule
  EXPECT_EQ(decodeAll(decoder, "\033[11~\033[1;5Q\x7f\033OP"),
            (std::vector<KeyCode>{Key::F5, Key::CtrlEnd, Key::Backspace, Key::F1}));
}

TEST(KeyDecoderTest, WithoutStandardSequencesOnlyGivenOnesAreKnown) {
  KeyDecoder decoder;
  decoder.addSequence("\033OP", Key::F1);
  // ESC [ A is not known to this decoder, yet it is dropped as a whole control sequence and does
  // not come out as Escape, '[' and 'A'.
  EXPECT_EQ(decodeAll(decoder, "\033OP\033[A"), std::vector<KeyCode>{Key::F1});
}

TEST(KeyDecoderTest, EightBitTerminalReadsHighBytesAsMeta) {
  KeyDecoder decoder(false);
  // Each byte could begin a UTF-8 character, but 0xC3 and 0xE9 are not continuation bytes, so the
  // byte before them is an Alt key by itself. 0xE9 is last and is settled when no more input is
  // due.
  EXPECT_EQ(decodeAll(decoder, "\xe1\xc3\xe9"), (std::vector<KeyCode>{Key::AltA, Key::AltC, Key::AltI}));
}

TEST(KeyDecoderTest, EightBitTerminalNeverTakesAUtf8CharacterForAlt) {
  KeyDecoder decoder(false);
  // e-acute, the light shade, an emoji: each read whole and dropped.
  EXPECT_EQ(decodeAll(decoder,
                      "a"
                      "\xc3\xa9"
                      "b"
                      "\xe2\x96\x91"
                      "c"
                      "\xf0\x9f\x98\x80"
                      "d"),
            (std::vector<KeyCode>{'a', 'b', 'c', 'd'}));
  // A lone 0xC3 could be meta C, so even an eight-bit decoder waits for the byte after it. Once
  // 0xA9 completes the character, both bytes are dropped, leaving no key and nothing held.
  decoder.feed("\xc3");
  EXPECT_EQ(decoder.next(), std::nullopt) << "the rest of the character may follow";
  decoder.feed("\xa9");
  EXPECT_EQ(decoder.next(true), std::nullopt);
  EXPECT_FALSE(decoder.pending());
}

TEST(KeyDecoderTest, EveryCapabilityNamesAKeyOnce) {
  std::vector<std::string> names;
  for (const KeyCapability& capability : keyCapabilities()) {
    // 0 is what altKeyFor and functionKeyForDigit return for no key, so a capability must not map
    // to it.
    EXPECT_NE(capability.key, 0) << capability.name;
    // Comparing through std::string compares the text; two const char pointers would be compared
    // by address.
    for (const std::string& seen : names) EXPECT_NE(seen, capability.name);
    names.emplace_back(capability.name);
  }
  // A sample that includes all the Ctrl capabilities, which are easily lost because they are not
  // among the standard terminfo names.
  for (const char* wanted : {"kLFT5", "kRIT5", "kEND5", "kDN5", "kDC5", "kf1", "kf10"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  }
}

}  // namespace
}  // namespace quandry
