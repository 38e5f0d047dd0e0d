/*
 * Tests when a trigger hint speaks, what it says and who says it. The tests place hints near or
 * far from the pig, run frames with or without the Use key, and then look at the hint's bShown
 * flag and the bubble or panel that opened. The table of HintCase rows covers the combinations of
 * help setting, chained hints, delay and pig state, each driven by a short script of frames
 * through play(). A frame advances the clock by 0.05 s, which the delay cases count on.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "HintFixture.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "game/pig/Pig.h"
#include "game/screens/OverlayHint.h"
#include "game/screens/SpeechBubble.h"
#include "game/screens/TriggerHint.h"
#include "game/world/GameController.h"
#include "object/QelBase.h"

namespace gametest {
namespace {

// Colour marks as they appear inside a finished hint text: BLUE starts the key's name and DEFAULT
// returns to the bubble's normal colour.
const UString BLUE = "\x1E{0000ff}";
const UString DEFAULT = "\x1E{000001}";

class TriggerHints : public HintLevel {
protected:
    // Runs frames by a script: 'U' a frame with Use newly pressed, '.' a frame without.
    void play(const std::string& script) {
        // One character is one frame, so "U.U" is two separate presses with a released frame
        // between them.
        for (char c : script)
            frame(c == 'U' ? std::vector<int>{USE} : std::vector<int>{});
    }
    // Counts the recorded bubble texts that match exactly, so a hint shown twice counts twice even
    // when its second bubble replaced the first.
    int shows(const UString& text) const {
        int n = 0;
        for (const UString& t : bubbleTexts)
            n += t == text ? 1 : 0;
        return n;
    }
};

TEST_F(TriggerHints, TheSwitchHintNamesTheUseKeyInBlue) {
    // Binding K in place of the fixture's key proves that the text is built from the current
    // binding.
    application->hst.keys[2 * HSTblock::CONTROL_FIRE] = key::DIK_K;
    TriggerHint* hint = addHint(V3(0.0f, 0.0f, 0.0f), "HINTSWITCH", true);
    frame();
    ASSERT_TRUE(hint->bShown);
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bubble()->text, "Press " + BLUE + "K" + DEFAULT + " to operate switches");
    // The pig speaks: a bubble of the pig's kind, owned by the pig, offset by the nudge.
    EXPECT_EQ(bubble()->owner.get(), pig);
    EXPECT_EQ(bubble()->kind, 1);
}

// One row of the table. Hint A is always made, at aX along the x axis, and hint B only if withB is
// set, with A as its previous hint. The script drives the frames, and the last three fields are
// the expected outcome.
struct HintCase {
    const char* what;
    bool help;
    bool aAutomatic;
    const char* aText;
    float aX;
    double aDelay;
    bool withB;
    bool bAutomatic;
    int pigState;
    double inputLock;
    std::string script;
    int aShows;
    bool aShown;
    int bShows;
};

// GoogleTest finds this overload by its name and prints the row's description where it would
// otherwise print raw bytes.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.what; }

// With the frame of the Use press, 38 quiet frames make 39 * 0.05 = 1.95 s, just short of a 2 s
// delay. Two more frames reach 2.05 s.
const std::string WAIT_38(38, '.');

const HintCase HINT_CASES[] = {
    {"an automatic hint shows once", true, true, "HINTSWITCH", 0.0f, 0.0, false, false, Pig::STATE_PLAYING, 0.0, "...",
     1, true, 0},
    {"a manual hint shows on every Use", true, false, "HINTSWITCH", 0.0f, 0.0, false, false, Pig::STATE_PLAYING, 0.0,
     "..U.U", 2, true, 0},
    {"B waits for A, even for Use", true, true, "HINTSWITCH", 1000.0f, 0.0, true, false, Pig::STATE_PLAYING, 0.0, "U.U",
     0, false, 0},
    {"B takes Use once A has shown", true, true, "HINTSWITCH", 0.0f, 0.0, true, false, Pig::STATE_PLAYING, 0.0, ".U", 1,
     true, 1},
    {"an empty text shows nothing and releases B", true, true, "", 0.0f, 0.0, true, true, Pig::STATE_PLAYING, 0.0, "..",
     0, true, 1},
    {"an unknown text id counts as an empty one", true, true, "NOSUCHTEXT", 0.0f, 0.0, true, true, Pig::STATE_PLAYING,
     0.0, "..", 0, true, 1},
    {"help off: automatic hints and their chains stay silent", false, true, "HINTSWITCH", 0.0f, 0.0, true, true,
     Pig::STATE_PLAYING, 0.0, "......", 0, false, 0},
    {"help off: manual hints still work", false, false, "HINTSWITCH", 0.0f, 0.0, false, false, Pig::STATE_PLAYING, 0.0,
     ".U", 1, true, 0},
    {"a delay of 2 s: not yet after 1.95 s", true, false, "HINTSWITCH", 0.0f, 2.0, false, false, Pig::STATE_PLAYING,
     0.0, "U" + WAIT_38, 0, false, 0},
    {"a delay of 2 s: shown after 2.05 s, then at once", true, false, "HINTSWITCH", 0.0f, 2.0, false, false,
     Pig::STATE_PLAYING, 0.0, "U" + WAIT_38 + "..U", 2, true, 0},
    {"a fainted pig triggers nothing", true, true, "HINTSWITCH", 0.0f, 0.0, false, false, Pig::STATE_FAINTED, 0.0, "..",
     0, false, 0},
    {"a fainted pig's Use triggers nothing", true, false, "HINTSWITCH", 0.0f, 0.0, false, false, Pig::STATE_FAINTED,
     0.0, "U", 0, false, 0},
    {"a camera trip (input locked) triggers nothing", true, false, "HINTSWITCH", 0.0f, 0.0, false, false,
     Pig::STATE_PLAYING, 30.0, "U.U", 0, false, 0},
};

class HintCases : public TriggerHints, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintCases, ShowsFollowHelpChainsDelaysAndThePigsState) {
    const HintCase& c = GetParam();
    // SPACE is the Use key here because this test leaves the binding alone.
    const UString textA = "Press " + BLUE + "SPACE" + DEFAULT + " to operate switches";
    const UString textB = "Secret area!";
    application->hst.bTutorial = c.help ? 1 : 0;
    TriggerHint* a = addHint(V3(c.aX, 0.0f, 0.0f), c.aText, c.aAutomatic);
    a->hintDelay = c.aDelay;
    if (c.withB) {
        // B stands 10 units from the origin, within reach, so only A can hold it back.
        TriggerHint* b = addHint(V3(10.0f, 0.0f, 0.0f), "SECRETAREA", c.bAutomatic);
        b->previousHint.set(a);
    }
    pig->state = c.pigState;
    pig->inputLockTime = c.inputLock;
    play(c.script);
    EXPECT_EQ(shows(textA), c.aShows);
    // Checked apart from the number of shows: a hint with an empty text counts as shown without
    // any bubble, and that is what releases B.
    EXPECT_EQ(a->bShown, c.aShown);
    EXPECT_EQ(shows(textB), c.bShows);
}

INSTANTIATE_TEST_SUITE_P(Table, HintCases, ::testing::ValuesIn(HINT_CASES));

// One frame in reach triggers the hint, then the pig is moved far away. Twelve frames make 0.6 s,
// enough for the 0.5 s delay to run out without the pig.
TEST_F(TriggerHints, AnAutomaticHintTriggeredThenLeftStillShowsAfterItsDelay) {
    TriggerHint* hint = addHint(V3(0.0f, 0.0f, 0.0f), "HINTSWITCH", true);
    hint->hintDelay = 0.5;
    frame();
    pig->setPosition(V3(1500.0f, 0.0f, 0.0f));
    for (int i = 0; i < 12; ++i)
        frame();
    EXPECT_TRUE(hint->bShown);
    EXPECT_EQ(bubbleTexts.size(), 1u);
}

TEST_F(TriggerHints, AnOriginatorSpeaksItsOwnKindOfBubbleAtTheNudge) {
    A99Object* bee = addObject(V3(-300.0f, 100.0f, 0.0f));
    TriggerHint* hint = addHint(V3(0.0f, 0.0f, 0.0f), "HINTSWITCH", true);
    // With an originator set, the bubble belongs to the bee and has kind 2 instead of the pig's
    // kind 1.
    hint->originator.set(bee);
    hint->hintNudge = V3(5.0f, 7.0f, 0.0f);
    frame();
    ASSERT_NE(bubble(), nullptr);
    EXPECT_EQ(bubble()->owner.get(), bee);
    EXPECT_EQ(bubble()->kind, 2);
    EXPECT_EQ(bubble()->offset, V3(5.0f, 7.0f, 0.0f));
}

TEST_F(TriggerHints, APanelHintOpensTheHintOverlayWithTitleTextAndIconAndFreezesTheLevel) {
    Skin* icon = addSkin("hintIcon:0", 64.0f, 48.0f);
    TriggerHint* hint = addHint(V3(0.0f, 0.0f, 0.0f), "HINTSWITCH", false, false);
    hint->hintTitleID = "SECRETAREA";
    hint->pIconSkin = icon;
    frame({USE});
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(bubble(), nullptr);
    // The title's height (1.25 lines of the title font), the icon with a line, and one line of
    // text.
    EXPECT_EQ(panel()->panelHeight, 2 * ((TITLE_HEIGHT * 5 / 4 + SMALL_HEIGHT + 48 + SMALL_HEIGHT) / 2));
    // The level stands still while the panel is open; Use closes it.
    const double levelTime = controller->time;
    frame();
    EXPECT_EQ(controller->time, levelTime);
    // The press asks the panel to close; the two frames after it let the overlay go.
    frame({USE});
    frame();
    frame();
    EXPECT_EQ(root->getOverlay(), nullptr);
}

// The hint is automatic and within reach, so editing alone keeps it quiet. The last frame proves
// it by showing the hint once editing is off.
TEST_F(TriggerHints, NothingHappensWhileTheLevelIsEdited) {
    TriggerHint* hint = addHint(V3(0.0f, 0.0f, 0.0f), "HINTSWITCH", true);
    setEditing(true);
    frame();
    frame();
    EXPECT_FALSE(hint->bShown);
    setEditing(false);
    frame();
    EXPECT_TRUE(hint->bShown);
}

} // namespace
} // namespace gametest
