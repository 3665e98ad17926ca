/*
 * Checks how the first argument is read, which display mode follows from it, what the screen shows
 * after start-up, and the colour sets of the modes. The start-up tests call startQuandry, which
 * returns once the menu and any notice are done, where runQuandry would go on into the endless
 * loop. A scripted key closes a box; without one, the box's wait throws and leaves the box on the
 * screen.
 */
#include "app/startup.h"

#include <cstdlib>

#include "app/app_test_fixture.h"
#include "screen_text.h"

namespace quandry::test_support {
namespace {

// The arguments leave out the program name, which the test puts in front.
struct SwitchCase {
  std::vector<const char*> arguments;
  SwitchResult expected;
};

class ReadSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ReadSwitchTest, ExaminesOnlyTheFirstTwoCharactersOfTheFirstArgument) {
  // The name fills argv[0], so an empty list gives an argc of 1, the case of no switch.
  std::vector<const char*> argv{"quandry"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  EXPECT_EQ(readSwitch(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

// An empty string is still an argument and asks for the help, unlike no argument at all. In
// {"/monochrome", "/c"} the second switch is ignored. The last two cases hold a letter of two
// UTF-8 bytes, once after the slash and once in its place.
INSTANTIATE_TEST_SUITE_P(
    Switches, ReadSwitchTest,
    ::testing::Values(SwitchCase{{}, SwitchResult::NoSwitch}, SwitchCase{{"/m"}, SwitchResult::ForceMono},
                      SwitchCase{{"/M"}, SwitchResult::ForceMono}, SwitchCase{{"/c"}, SwitchResult::ForceColour},
                      SwitchCase{{"/C"}, SwitchResult::ForceColour}, SwitchCase{{"/g"}, SwitchResult::ForceGreyscale},
                      SwitchCase{{"/Greyscale"}, SwitchResult::ForceGreyscale},
                      SwitchCase{{"/monochrome", "/c"}, SwitchResult::ForceMono},
                      SwitchCase{{"/c", "/m", "anything"}, SwitchResult::ForceColour},
                      SwitchCase{{"m"}, SwitchResult::ShowHelp}, SwitchCase{{"-m"}, SwitchResult::ShowHelp},
                      SwitchCase{{"/x"}, SwitchResult::ShowHelp}, SwitchCase{{"/"}, SwitchResult::ShowHelp},
                      SwitchCase{{""}, SwitchResult::ShowHelp}, SwitchCase{{"/\xc3\xa9"}, SwitchResult::ShowHelp},
                      SwitchCase{{"\xc3\xa9/m"}, SwitchResult::ShowHelp}));

class StartupTest : public AppTest {
 protected:
  // NO_COLOR belongs to the whole process. Removing it here also covers a test that stops early,
  // and keeps it from changing the mode that later tests detect.
  void TearDown() override {
    unsetenv("NO_COLOR");
    AppTest::TearDown();
  }
  void start(std::vector<const char*> arguments, TextLines notice = {}) {
    arguments.insert(arguments.begin(), "quandry");
    startQuandry(context, static_cast<int>(arguments.size()), arguments.data(), notice);
  }
};

TEST_F(StartupTest, DetectsMonoWithoutColourAndColourOtherwise) {
  EXPECT_EQ(detectDisplayMode(), DisplayMode::Colour);
  // Set but empty counts as not set: only a value with text in it turns colour off.
  setenv("NO_COLOR", "", 1);
  EXPECT_EQ(detectDisplayMode(), DisplayMode::Colour);
  setenv("NO_COLOR", "1", 1);
  EXPECT_EQ(detectDisplayMode(), DisplayMode::Mono);
  unsetenv("NO_COLOR");
  // With the variable gone, a terminal without colour is enough by itself to give Mono.
  terminal.setColour(false);
  EXPECT_EQ(detectDisplayMode(), DisplayMode::Mono);
}

TEST_F(StartupTest, TextModeSevenGivesMono) {
  terminal.setColour(false);
  start({});
  EXPECT_EQ(displayMode(), DisplayMode::Mono);
  // No key was scripted and nothing was thrown, so a start without a switch or a notice waits for
  // no key.
  EXPECT_EQ(terminal.keysLeft(), 0u);
}

TEST_F(StartupTest, MonoSwitchInColourModeGivesTheMonoSet) {
  start({"/m"});
  EXPECT_EQ(displayMode(), DisplayMode::Mono);
  EXPECT_EQ(colourSet().searchScreen.attribute(), 0x07);
}

// The terminal alone would give Mono, so Colour here can only come from the switch.
TEST_F(StartupTest, ColourSwitchOverridesAMonochromeTerminal) {
  terminal.setColour(false);
  start({"/c"});
  EXPECT_EQ(displayMode(), DisplayMode::Colour);
}

TEST_F(StartupTest, OnlyAColourSwitchHasTheTerminalDrawInColourUnderNoColor) {
  struct Case {
    const char* argument;
    bool forced;
  };
  for (const Case c : {Case{"/c", true}, Case{"/G", true}, Case{"/m", false}, Case{nullptr, false}}) {
    // A new terminal for each case, so that colour forced by an earlier switch cannot be mistaken
    // for this one's.
    ScriptedTerminal fresh;
    attachTerminal(&fresh);
    setenv("NO_COLOR", "1", 1);
    start(c.argument != nullptr ? std::vector<const char*>{c.argument} : std::vector<const char*>{});
    EXPECT_EQ(fresh.colourForced(), c.forced) << (c.argument ? c.argument : "no switch");
    // `fresh` is destroyed at the end of this round, so the fixture's terminal has to be attached
    // again first.
    attachTerminal(&terminal);
  }
}

TEST_F(StartupTest, ANoticeShowsOverTheFirstMenuInTheErrorColours) {
  const char* const notice[] = {"Quandry was unable to create its data folder", "/x/y"};
  // Closes the notice; without it start() would throw while the box waits.
  terminal.pushKey(' ');
  start({}, notice);
  ASSERT_EQ(terminal.screens.size(), 1u);
  const std::vector<Cell>& box = terminal.screens[0];
  // Rows count from 1, so 0 can stand for "not found".
  int shownAt = 0;
  for (int row = 1; row <= kScreenRows && shownAt == 0; ++row) {
    if (rowContains(box, row, notice[0])) shownAt = row;
  }
  ASSERT_NE(shownAt, 0);
  const std::size_t column = screenText(box, 1, shownAt, kScreenColumns).find(notice[0]);
  // The row counts from 1 but the cells and the found column count from 0. With 80 columns, row 10
  // and offset 16 give 9 * 80 + 16 = 736.
  EXPECT_EQ(box[static_cast<std::size_t>((shownAt - 1) * kScreenColumns) + column].attribute,
            colourSet().errorBox.attribute());
  EXPECT_TRUE(rowContains(box, 4, "- MAIN MENU -")) << "the menu is drawn beneath";
  // The recorded screen above was taken while the box waited; this is the live screen after the
  // key closed it.
  EXPECT_TRUE(rowContains(4, "- MAIN MENU -"));
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_FALSE(rowContains(row, notice[0])) << "the box is gone";
}

TEST_F(StartupTest, AnUnknownSwitchShowsTheHelpBoxBeforeTheMenu) {
  // With no key scripted, the exception comes from the help box, before startQuandry reaches the
  // menu.
  EXPECT_THROW(start({"-m"}), ScriptedTerminal::ScriptEnded);
  EXPECT_TRUE(rowContains(7, "Quandry accepts the following command line switches"));
  EXPECT_TRUE(rowContains(18, "the current video mode automatically."));
  EXPECT_EQ(attributeAt(16, 7), 0x70);
  EXPECT_FALSE(rowContains(4, "- MAIN MENU -"));

  terminal.pushKey(' ');
  // This time a key closes the box, and start-up goes on with the detected mode.
  start({"/z"});
  EXPECT_EQ(displayMode(), DisplayMode::Colour);
  EXPECT_TRUE(rowContains(4, "- MAIN MENU -"));
}

TEST_F(StartupTest, StartLeavesBorderStyleThreeAndBlackOnWhiteWindows) {
  start({"/g"});
  const std::uint8_t style3[6] = {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(windowColours().borderChars[i], style3[i]);
  EXPECT_EQ(windowColours().borderColours.attribute(), 0xF0);
  EXPECT_EQ(windowColours().textColours.attribute(), 0xF0);
}

// A highlighted letter changes only its foreground, so its background has to equal that of the
// window around it; the title likewise blends into the backdrop.
TEST(ColourSetTest, HighlightBackgroundsMatchTheirWindowsInEveryMode) {
  for (DisplayMode mode : {DisplayMode::Mono, DisplayMode::Colour, DisplayMode::Greyscale}) {
    ColourSet set = colourSetFor(mode);
    EXPECT_EQ(set.formHighlight.background, set.formWindow.background);
    EXPECT_EQ(set.menuHighlight.background, set.menuWindow.background);
    EXPECT_EQ(set.menuTitle.background, set.menuBackdrop.background);
  }
}

TEST(ColourSetTest, DialogsAndDefaultWindowsLookTheSameInEveryMode) {
  for (DisplayMode mode : {DisplayMode::Mono, DisplayMode::Colour, DisplayMode::Greyscale}) {
    ColourSet set = colourSetFor(mode);
    EXPECT_EQ(set.dialogBox.attribute(), 0x70);
    EXPECT_EQ(set.windowDefault.attribute(), 0xF0);
    EXPECT_EQ(set.menuTitle.foreground, mode == DisplayMode::Mono ? 7 : 0);
  }
}

TEST(ColourSetTest, MonoUsesOnlyBlackGreyAndWhite) {
  ColourSet mono = colourSetFor(DisplayMode::Mono);
  EXPECT_EQ(mono.errorBox.attribute(), 0x70);
  EXPECT_EQ(mono.statusLine.attribute(), 0x70);
  for (const ColourPair& pair :
       {mono.searchScreen, mono.statusLine, mono.formWindow, mono.menuBackdrop, mono.errorBox, mono.formHighlight,
        mono.menuWindow, mono.menuHighlight, mono.dialogBox, mono.menuTitle, mono.windowDefault}) {
    // 0, 7 and 15 are black, light grey and white.
    for (int colour : {pair.foreground, pair.background}) {
      EXPECT_TRUE(colour == 0 || colour == 7 || colour == 15) << colour;
    }
  }
}

TEST(ColourSetTest, GreyscaleTurnsCyanIntoBrownExceptTheSearchScreen) {
  ColourSet colour = colourSetFor(DisplayMode::Colour);
  ColourSet grey = colourSetFor(DisplayMode::Greyscale);
  const ColourPair ColourSet::*roles[] = {&ColourSet::statusLine,   &ColourSet::formWindow,    &ColourSet::menuBackdrop,
                                          &ColourSet::errorBox,     &ColourSet::formHighlight, &ColourSet::menuWindow,
                                          &ColourSet::menuHighlight};
  // Cyan is 3 and brown is 6. Each half of a pair is checked by itself, so a foreground of 3
  // becomes 6 even when the background stays as it was.
  for (auto role : roles) {
    const ColourPair& c = colour.*role;
    const ColourPair& g = grey.*role;
    EXPECT_EQ(g.foreground, c.foreground == 3 ? 6 : c.foreground);
    EXPECT_EQ(g.background, c.background == 3 ? 6 : c.background);
  }
  // The search screen is left out of the roles above because it keeps its cyan: 0x30 is black on
  // background 3.
  EXPECT_EQ(grey.searchScreen.attribute(), 0x30);
}

}  // namespace
}  // namespace quandry::test_support
