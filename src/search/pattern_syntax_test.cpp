/*
 * Checks pattern expansion, fault finding and the messages, largely through tables of cases run by
 * parameterized tests. Expansion and solver cases give the typed text and what the output buffer
 * must hold afterwards, which also shows that a refusal writes nothing. Fault cases pair a typed
 * text and its field with the fault and its place, or with the wording shown for it. Single tests
 * cover the exact length limit, the layout of the message box and the solver check in its two
 * modes.
 */
#include "search/pattern_syntax.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace quandry {
namespace {

struct ExpandCase {
  const char* typed;
  const char* expanded;  // nullptr: refused
};

// GoogleTest finds this by argument-dependent lookup and shows the typed text when a case fails,
// instead of the bytes of the struct.
void PrintTo(const ExpandCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class ExpandPatternTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandPatternTest, ExpandsDigitRunsOrRefuses) {
  const ExpandCase& c = GetParam();
  char expanded[kExpandedPatternRoom + 8];
  // One shorter than the buffer, so that the copy below, terminator included, fills it exactly.
  std::string untouched(sizeof expanded - 1, 'x');
  std::memcpy(expanded, untouched.c_str(), sizeof expanded);
  const bool accepted = expandPattern(c.typed, expanded);
  if (c.expanded == nullptr) {
    EXPECT_FALSE(accepted) << c.typed;
    // Compares the whole filler, so even a single character or an early terminator written before
    // the refusal would show.
    EXPECT_EQ(std::string(expanded), untouched) << "a refused pattern writes nothing";
  } else {
    ASSERT_TRUE(accepted) << c.typed;
    // This also proves the terminator: without it the leftover 'x' filler would follow the result.
    EXPECT_EQ(std::string(expanded), c.expanded);
  }
}

// The cases hold bare pointers, so texts built at run time live in these constants, which last as
// long as the tests. A temporary string's c_str() would dangle.
const std::string k35(35, '?');
const std::string k12(12, '?');
const std::string k34Letters(34, 'a');
const std::string k34Then(std::string(34, '?') + "a");

// Zero runs vanish and leading zeros do not matter, so "035" fits just as "35" does. "a35" counts
// 36 and "20*20" counts 41, so both are refused. The longest runs exceed 64 bits and must still be
// refused instead of wrapping to a small value, and in "9999999999a0" the later zero must not undo
// the first run.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ExpandPatternTest,
    ::testing::Values(ExpandCase{"s3", "s???"}, ExpandCase{"a0b", "ab"}, ExpandCase{"a000b", "ab"},
                      ExpandCase{"12", k12.c_str()}, ExpandCase{"s?o?", "s?o?"}, ExpandCase{"2a*1", "??a*?"},
                      ExpandCase{"", ""}, ExpandCase{"AbC", "AbC"}, ExpandCase{"ab cd!", "ab cd!"},
                      ExpandCase{"35", k35.c_str()}, ExpandCase{"035", k35.c_str()}, ExpandCase{"34a", k34Then.c_str()},
                      ExpandCase{"36", nullptr}, ExpandCase{"a35", nullptr}, ExpandCase{"9999", nullptr},
                      ExpandCase{"65536", nullptr}, ExpandCase{"99999999999", nullptr},
                      ExpandCase{"99999999999999999999999999", nullptr}, ExpandCase{"1000000000000000000001", nullptr},
                      ExpandCase{"20*20", nullptr}, ExpandCase{"9999999999a0", nullptr}));

const std::string k34Set(std::string(34, '?') + "[a-z]");
const std::string k30Group(std::string(30, '?') + "<ab" + std::string(3, '?') + ">");

// A length prefix keeps its digits; "[...]" counts one, "<...>" the letters it places.
INSTANTIATE_TEST_SUITE_P(
    Language, ExpandPatternTest,
    ::testing::Values(ExpandCase{"3-5:s2", "3-5:s??"}, ExpandCase{"12-:*", "12-:*"}, ExpandCase{"[a-c]3", "[a-c]???"},
                      ExpandCase{"<ab2>1", "<ab?\?>?"}, ExpandCase{"2-:*&2", "2-:*&??"},
                      ExpandCase{"3-:* 4-5:2", "3-:* 4-5:??"}, ExpandCase{"34[a-z]", k34Set.c_str()},
                      ExpandCase{"35[a-z]", nullptr}, ExpandCase{"30<ab3>", k30Group.c_str()},
                      ExpandCase{"30<ab4>", nullptr},
                      ExpandCase{"[abcdefghijklmnopqrstuvwxyz][abcdefghijklmnopqrstuvwxyz][abcdefghijklmnopqrstuvwxyz]",
                                 nullptr}));

TEST(ExpandPattern, ThirtyFiveCharactersFitAndThirtySixDoNot) {
  // Exactly the promised room, with nothing to spare.
  char expanded[kExpandedPatternRoom];
  const std::string fits = k34Letters + "*";
  ASSERT_TRUE(expandPattern(fits.c_str(), expanded));
  EXPECT_EQ(std::string(expanded), fits);
  EXPECT_FALSE(expandPattern((fits + "b").c_str(), expanded));
  // The limit holds for the expanded length: 35 characters are typed here, but the 2 stands for
  // two, making 36.
  EXPECT_FALSE(expandPattern((k34Letters + "2").c_str(), expanded));
}

// `expanded` is what the buffer holds after the call, which for a verdict other than Accepted is
// its initial text.
struct CheckCase {
  const char* typed;
  SolverPatternCheck verdict;
  const char* expanded;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class SolverPatternCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SolverPatternCheckTest, GivesTheVerdictAndLowerCases) {
  const CheckCase& c = GetParam();
  char expanded[kExpandedPatternRoom] = "unchanged";
  // Leaves out the mode and the problem pointer, so the defaults are used: a pattern search and no
  // report of the fault.
  EXPECT_EQ(checkSolverPattern(c.typed, expanded), c.verdict) << c.typed;
  EXPECT_EQ(std::string(expanded), c.expanded);
}

// "65536" and "36" have no fault in their syntax, so they pass the first check and are refused
// only by the expansion.
INSTANTIATE_TEST_SUITE_P(Patterns, SolverPatternCheckTest,
                         ::testing::Values(CheckCase{"", SolverPatternCheck::Empty, "unchanged"},
                                           CheckCase{"S?O?", SolverPatternCheck::Accepted, "s?o?"},
                                           CheckCase{"NerDag", SolverPatternCheck::Accepted, "nerdag"},
                                           CheckCase{"Q2*", SolverPatternCheck::Accepted, "q??*"},
                                           CheckCase{"65536", SolverPatternCheck::TooLong, "unchanged"},
                                           CheckCase{"36", SolverPatternCheck::TooLong, "unchanged"}));

// `name` becomes part of the test's name, so it must be unique in the table and hold only
// characters GoogleTest allows there. `at` counts from 0 in the whole typed text, and stays 0 when
// there is no fault.
struct ProblemCase {
  const char* name;
  const char* typed;
  PatternField field;
  PatternFault fault;
  std::size_t at;
};

class PatternProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(PatternProblems, AreFoundInTheTypedPattern) {
  const ProblemCase& c = GetParam();
  const PatternProblem problem = findPatternProblem(c.typed, c.field);
  EXPECT_EQ(problem.fault, c.fault) << c.typed;
  EXPECT_EQ(problem.at, c.at) << c.typed;
}

// Places are those of the typed text. In "ab [cd" the fault is at 0 of a word that starts at 3,
// giving 3; in "12<a>[" it is at 5, where the expanded text would give 15. A blank separates words
// in a Complex Search but is itself a fault in a solver's field.
INSTANTIATE_TEST_SUITE_P(
    Table, PatternProblems,
    ::testing::Values(ProblemCase{"Plain", "s?o? *a*e*", PatternField::ComplexSearch, PatternFault::None, 0},
                      ProblemCase{"BangInBrackets", "[!aeiou]* s<tr>!", PatternField::ComplexSearch, PatternFault::None,
                                  0},
                      ProblemCase{"SecondWord", "ab [cd", PatternField::ComplexSearch, PatternFault::UnclosedSet, 3},
                      ProblemCase{"AfterBlanks", "ab   3-5:", PatternField::ComplexSearch, PatternFault::EmptySide, 5},
                      ProblemCase{"BangWord", "<a!", PatternField::ComplexSearch, PatternFault::BadGroupCharacter, 2},
                      ProblemCase{"TypedDigits", "12<a>[", PatternField::WordPattern, PatternFault::UnclosedSet, 5},
                      ProblemCase{"BlankInASolver", "a b", PatternField::WordPattern, PatternFault::Misplaced, 1},
                      ProblemCase{"AnagramClasses", "@#[a-e]*3", PatternField::Anagram, PatternFault::None, 0},
                      ProblemCase{"AnagramGroup", "ab<c>", PatternField::Anagram, PatternFault::NotInAnagram, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatternProblemLines, SayWhatAndWhereAndMarkTheCharacter) {
  const char* const typed = "ab [cd";
  // Must be a named object that outlives `lines`, whose pointers lead into its strings.
  const PatternProblemLines message(typed, findPatternProblem(typed, PatternField::ComplexSearch));
  const TextLines lines = message.lines();
  // Stops the test here on a wrong count, as the lines are indexed below.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_STREQ(lines[0], "Your Pattern cannot be searched at character 4:");
  EXPECT_STREQ(lines[1], "The [ has no ] to close it.");
  EXPECT_STREQ(lines[2], "");
  EXPECT_STREQ(lines[3], "    ab [cd");
  // Seven blanks: the indent of 4 and the fault's place, 3.
  EXPECT_STREQ(lines[4], "       ^");
}

struct TextCase {
  const char* typed;
  PatternField field;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.typed; }

class PatternProblemTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(PatternProblemTexts, NameWhatIsWrong) {
  const TextCase& c = GetParam();
  const PatternProblem problem = findPatternProblem(c.typed, c.field);
  // Without a fault the text would be empty, so the case ends here with the typed pattern shown.
  ASSERT_TRUE(problem.found()) << c.typed;
  EXPECT_EQ(patternProblemText(c.typed, problem), c.text);
}

// Some faults share a code and differ only by the character they lie on: "a&" and "3-:" both lack
// a side, and "a:" and "a^" are both misplaced. "-3:*" is no bad prefix, since a prefix starts
// with a digit; its '-' is simply out of place.
INSTANTIATE_TEST_SUITE_P(
    Table, PatternProblemTexts,
    ::testing::Values(
        TextCase{"[]", PatternField::WordPattern, "the brackets leave no letter"},
        TextCase{"a[z-a]", PatternField::WordPattern, "the range z-a runs backwards"},
        TextCase{"[a-]", PatternField::WordPattern, "a - in brackets needs a letter on each side, as in [a-e]"},
        TextCase{"[a?]", PatternField::WordPattern, "brackets hold letters and ranges such as a-e, not '?'"},
        TextCase{"<ab", PatternField::WordPattern, "the < has no > to close it"},
        TextCase{"<>", PatternField::WordPattern, "the <> hold no letter"},
        TextCase{"<a*>", PatternField::WordPattern, "<...> holds letters and ? only, not '*'"},
        TextCase{"a]", PatternField::WordPattern, "the ] closes nothing"},
        TextCase{"3-5", PatternField::WordPattern, "a length prefix is N-M: or N-:, as in 3-5: or 5-:"},
        TextCase{"9-3:*", PatternField::WordPattern, "the length range runs backwards"},
        TextCase{"20-:*", PatternField::WordPattern, "no word of 1 to 15 letters has the length asked for"},
        TextCase{"a&b&c", PatternField::WordPattern, "a word pattern holds one & at most"},
        TextCase{"a&", PatternField::WordPattern, "the & needs a pattern on each side"},
        TextCase{"3-:", PatternField::WordPattern, "the length prefix needs a pattern after it"},
        TextCase{"-3:*", PatternField::WordPattern, "a - belongs in brackets, as in [a-e], or in a prefix, as in 3-5:"},
        TextCase{"a:", PatternField::WordPattern, "a : ends a length prefix, as in 3-5:"},
        TextCase{"a^", PatternField::WordPattern, "a ^ stands only first in brackets, as in [^aeiou]"},
        TextCase{"<ab>", PatternField::Anagram, "letters in any order, <...>, mean nothing in an anagram"},
        TextCase{"a&b", PatternField::Anagram, "a & means nothing in an anagram"},
        TextCase{"3-5:ab", PatternField::Anagram, "a length prefix means nothing in an anagram"}));

TEST(SolverPatternCheck, AMalformedPatternIsToldApartAndNothingIsWritten) {
  char expanded[kExpandedPatternRoom] = "unchanged";
  PatternProblem problem;
  EXPECT_EQ(checkSolverPattern("s<tra", expanded, SearchMode::PatternSearch, &problem), SolverPatternCheck::Malformed);
  EXPECT_EQ(problem.fault, PatternFault::UnclosedGroup);
  EXPECT_EQ(problem.at, 1u);
  EXPECT_STREQ(expanded, "unchanged");
  // Uses the same buffer and `problem` as before; the latter is not cleared by an accepted
  // pattern, so only the verdict tells whether it applies.
  EXPECT_EQ(checkSolverPattern("S<TRA>*", expanded, SearchMode::PatternSearch, &problem), SolverPatternCheck::Accepted);
  EXPECT_STREQ(expanded, "s<tra>*");
  // A group that a pattern search accepts is refused for an anagram, which shows that the mode
  // selects the rules.
  EXPECT_EQ(checkSolverPattern("s<tra>", expanded, SearchMode::AnagramSearch, &problem), SolverPatternCheck::Malformed);
  EXPECT_EQ(checkSolverPattern("[A-C]@3", expanded, SearchMode::AnagramSearch, &problem), SolverPatternCheck::Accepted);
  // Lower-casing reaches inside the brackets, '@' is left as it is, and the 3 becomes three
  // wildcards.
  EXPECT_STREQ(expanded, "[a-c]@???");
}

// Pins the wording, including the 35, which would not follow a change of the limit.
TEST(PatternMessages, HoldTheirTexts) {
  EXPECT_STREQ(kPatternTooLongLines[0], "Your Pattern exceeded the maximum");
  EXPECT_STREQ(kPatternTooLongLines[1], "permitted length of 35 characters.");
  EXPECT_STREQ(kPatternMandatoryLines[0], "The Pattern Field is Mandatory.");
  EXPECT_STREQ(kPatternMandatoryLines[1], "Use a single * to include all words.");
}

}  // namespace
}  // namespace quandry
