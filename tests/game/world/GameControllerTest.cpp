/*
 * Drives a level's controller, both by direct calls and through whole server frames, and checks
 * what it holds and shows. The functions at the top set one fixed group of rule values, check it
 * again and flatten a property list into strings, so the settings can go through text and through
 * a packet and be compared at the far end. The message and shake tests read the effect from the
 * contexts the controller points to. The key test runs frames and counts the ticks of an object in
 * the level's list.
 */
#include <memory>

#include "FatalPath.h"
#include "WorldTestHelpers.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "fx/CameraBlender.h"
#include "fx/ContextBlender.h"
#include "game/screens/ContextHUD.h"
#include "language/Language.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"

using namespace gametest;

namespace {

// Every property of the list as "name=value", children after their container.
void texts(Property* list, const std::string& at, std::vector<std::string>& out) {
    // Goes depth first and hands the path down, so the left edge inside playingArea comes out as
    // "playingArea/left=...". The cast holds only while every link in the list is a Property.
    for (BasicLink* node = list->firstChild; node; node = node->next) {
        Property* p = static_cast<Property*>(node);
        out.push_back(at + p->name + "=" + p->value2string());
        texts(p, at + p->name + "/", out);
    }
}

// The caller owns the list getProperties() returns, so it is freed here and only the strings
// outlive the call.
std::vector<std::string> propertyTexts(QelBase* object) {
    std::unique_ptr<PropertyContainer> list(object->getProperties());
    std::vector<std::string> out;
    texts(list.get(), "", out);
    return out;
}

// Looks at direct children only: "left" is found by passing the playingArea container, not the
// outer list. An unknown name gives nullptr, which the callers here dereference unchecked.
Property* findProperty(PropertyContainer* list, const std::string& name) {
    for (BasicLink* node = list->firstChild; node; node = node->next)
        if (static_cast<Property*>(node)->name == name)
            return static_cast<Property*>(node);
    return nullptr;
}

// Each value differs from the default a fresh controller starts with (12 apples against 10, par
// time 95.5 against 60), so a setting lost on the way shows up in expectRules(). The two must be
// changed together.
void setRules(GameController& c) {
    c.playingArea = {-1234.5f, 3000.25f, 2222.0f, -16.0f};
    c.applesNeeded = 12;
    c.bBonusLevel = true;
    c.parTime = 95.5;
    c.season = GameController::SEASON_AUTUMN;
    c.weatherIntensity = 0.75f;
}

// Pass false for bonusTravels where the flag cannot make the trip; the copy must then still hold
// its default, false.
void expectRules(const GameController& c, bool bonusTravels = true) {
    EXPECT_EQ(c.playingArea.left, -1234.5f);
    EXPECT_EQ(c.playingArea.top, 3000.25f);
    EXPECT_EQ(c.playingArea.right, 2222.0f);
    EXPECT_EQ(c.playingArea.bottom, -16.0f);
    EXPECT_EQ(c.applesNeeded, 12);
    EXPECT_EQ(c.bBonusLevel, bonusTravels);
    EXPECT_EQ(c.parTime, 95.5);
    EXPECT_EQ(c.season, GameController::SEASON_AUTUMN);
    EXPECT_EQ(c.weatherIntensity, 0.75f);
}

} // namespace

using Controller = DrawnLevel;

TEST_F(Controller, StartsWithTheRuleDefaultsInWorldUnits) {
    GameController fresh;
    // The view is 800 by 600 world units unless the graphics device says otherwise.
    EXPECT_EQ(fresh.playingArea.left, -4000.0f);
    // With that view the area is ten views each way: -4000 to 4000 is 10 * 800, and 0 to 6000 is
    // 10 * 600.
    EXPECT_EQ(fresh.playingArea.top, 6000.0f);
    EXPECT_EQ(fresh.playingArea.right, 4000.0f);
    EXPECT_EQ(fresh.playingArea.bottom, 0.0f);
    EXPECT_EQ(fresh.applesNeeded, 10);
    EXPECT_FALSE(fresh.bBonusLevel);
    EXPECT_EQ(fresh.parTime, 60.0);
    EXPECT_EQ(fresh.season, GameController::SEASON_SPRING);
    EXPECT_EQ(fresh.weatherIntensity, 0.0f);
    EXPECT_EQ(fresh.timeLeft, 0.0f);
    EXPECT_EQ(fresh.editorRequest, 0);
    EXPECT_EQ(fresh.contextBackground, nullptr);
    EXPECT_EQ(fresh.contextGame, nullptr);
    EXPECT_EQ(fresh.contextHUD, nullptr);
    EXPECT_EQ(fresh.editor, nullptr);
    // listAt() gives the address of the list pointer, hence the dereference: the pointer itself
    // has to be null.
    for (int i = 0; i < GameController::LIST_COUNT; ++i)
        EXPECT_EQ(*fresh.listAt(i), nullptr) << GameController::listName(i);
}

TEST_F(Controller, RuleSettingsRoundTripThroughTextAndPackets) {
    GameController original;
    setRules(original);

    // Text: every property's text set on a fresh controller.
    GameController fromText;
    {
        std::unique_ptr<PropertyContainer> from(original.getProperties());
        std::unique_ptr<PropertyContainer> to(fromText.getProperties());
        // A flag's text is an editor glyph and sets nothing.
        EXPECT_EQ(findProperty(from.get(), "bBonusLevel")->value2string(), "\x0e");
        // bBonusLevel is put through as well, to show that its glyph leaves the target's flag
        // alone.
        for (const char* name : {"applesNeeded", "bBonusLevel", "parTime", "season", "weatherIntensity"})
            findProperty(to.get(), name)->string2value(findProperty(from.get(), name)->value2string());
        // The area is a container whose edges are properties of their own, so each edge is looked
        // up inside it and set singly.
        Property* area = findProperty(from.get(), "playingArea");
        Property* areaTo = findProperty(to.get(), "playingArea");
        for (const char* name : {"left", "top", "right", "bottom"})
            findProperty(static_cast<PropertyContainer*>(areaTo), name)
                ->string2value(findProperty(static_cast<PropertyContainer*>(area), name)->value2string());
    }
    expectRules(fromText, false);

    // Packets: the whole property list written and read back.
    GameController fromPacket;
    {
        Packet packet(PACKET_NETWORK | PACKET_DEBUG, 4096);
        std::unique_ptr<PropertyContainer> from(original.getProperties());
        // The same call writes here and reads below; rewindToRead() in between turns the packet
        // round. Both lists come from the same class, so the values are read in the order they
        // were written.
        from->netSerializeProperty(&packet);
        packet.rewindToRead();
        std::unique_ptr<PropertyContainer> to(fromPacket.getProperties());
        to->netSerializeProperty(&packet);
        ASSERT_FALSE(packet.failed()) << packet.failure();
    }
    expectRules(fromPacket);
    // Compares the whole list, so a property that expectRules() does not name must arrive too.
    EXPECT_EQ(propertyTexts(&fromPacket), propertyTexts(&original));

    // The run-time values are not properties.
    for (const std::string& text : propertyTexts(&original))
        for (const char* runTime : {"levelStats", "timeLeft", "editorRequest", "seenMap", "clockFrames",
                                    "bPigInvulnerable", "bFreeDoubleJump", "bUnsignedHighScores", "activeCheckpoint"})
            EXPECT_NE(text.rfind(std::string(runTime) + "=", 0), 0u) << text;
}

// Each case starts from summer, which no accepted text here yields, so a refused text is seen to
// leave the season as it was. 4 and -1 lie just outside the range 0 to 3, and "x" and "" must not
// pass for 0, which would be spring.
TEST_F(Controller, SeasonTakesOnlyTheNumberOfASeasonFromText) {
    struct Case {
        const char* text;
        GameController::SeasonEnum expected;
    };
    const Case cases[] = {
        {"3", GameController::SEASON_WINTER}, {"0", GameController::SEASON_SPRING},
        {"4", GameController::SEASON_SUMMER}, {"-1", GameController::SEASON_SUMMER},
        {"x", GameController::SEASON_SUMMER}, {"", GameController::SEASON_SUMMER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GameController level;
        level.season = GameController::SEASON_SUMMER;
        std::unique_ptr<PropertyContainer> list(level.getProperties());
        findProperty(list.get(), "season")->string2value(c.text);
        EXPECT_EQ(level.season, c.expected);
    }
}

// The first argument picks the messenger, 1 or 2, and a text id of 0 means that the message string
// is used. Each call must leave the other messenger's text alone.
TEST_F(Controller, ShowsTheTextOfATextIdWhateverTheMessageAndOtherwiseTheMessage) {
    ContextHUD* hud = static_cast<ContextHUD*>(controller->contextHUD);
    controller->local_setMessage(1, Language::GO, "ignored", 2.0f);
    EXPECT_EQ(hud->messenger1.getShownText(), "GO!");
    EXPECT_EQ(hud->messenger2.getShownText(), "");

    controller->local_setMessage(2, 0, "Level 3", 1.0f);
    EXPECT_EQ(hud->messenger2.getShownText(), "Level 3");
    EXPECT_EQ(hud->messenger1.getShownText(), "GO!");

    // The message lasts its time.
    frame();
    frame();
    EXPECT_EQ(hud->messenger1.getShownText(), "GO!");
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_EQ(hud->messenger1.getShownText(), "");
    EXPECT_EQ(hud->messenger2.getShownText(), "");
}

TEST_F(Controller, APrivateMessageShowsOnlyOnItsOwnHost) {
    ContextHUD* hud = static_cast<ContextHUD*>(controller->contextHUD);
    // One more than the host's own id is sure to be another host. The second call uses the same
    // messenger, so only the id can explain the different outcome.
    controller->local_setMessagePrivate(static_cast<uint32_t>(server->hostUID) + 1, 1, 0, "not for us", 2.0f);
    EXPECT_EQ(hud->messenger1.getShownText(), "");
    controller->local_setMessagePrivate(static_cast<uint32_t>(server->hostUID), 1, 0, "for us", 2.0f);
    EXPECT_EQ(hud->messenger1.getShownText(), "for us");
}

// 0 and 3 lie on either side of the two messengers, and STRINGS_MAX is tried with a valid
// messenger so that the text id is what fails.
TEST_F(Controller, ALocalMessageForAnUnknownMessengerOrTextIsFatal) {
    EXPECT_FATAL(controller->local_setMessage(3, 0, "x", 1.0f), "Unknown messenger\\.");
    EXPECT_FATAL(controller->local_setMessage(0, 0, "x", 1.0f), "Unknown messenger\\.");
    EXPECT_FATAL(controller->local_setMessage(1, Language::STRINGS_MAX, "x", 1.0f), "Unknown text ID");
}

TEST_F(Controller, ShakeMovesTheSkyAndTheGameWorldCameras) {
    controller->local_shake(12.0f, 1.5f);
    for (ContextBlender* screen : {controller->contextBackground, controller->contextGame}) {
        EXPECT_EQ(screen->getBlender()->shakeAmplitude, 12.0);
        EXPECT_EQ(screen->getBlender()->shakeDuration, 1.5);
    }
    // On a server the remote forms only reach the clients.
    controller->sendShake(3.0f, 0.5f);
    // Still the 12 of the local call: had sendShake() acted here too, this would be 3.
    EXPECT_EQ(controller->contextGame->getBlender()->shakeAmplitude, 12.0);
}

TEST_F(Controller, TestHarnessKeysSetTheRequestAndSkipTheLevelsFrame) {
    struct Case {
        const char* name;
        std::vector<int> down;
        int modifiers;
        int32_t request;
    };
    const Case cases[] = {
        {"Ctrl+Alt+L reloads", {key::DIK_LCONTROL, key::DIK_LMENU, key::DIK_L}, QelInput::MOD_CTRL_ALT, 1},
        {"Ctrl+Alt+S saves", {key::DIK_LCONTROL, key::DIK_LMENU, key::DIK_S}, QelInput::MOD_CTRL_ALT, 2},
        {"grave switches", {key::DIK_GRAVE}, QelInput::MOD_NONE, 3},
        {"L alone does nothing", {key::DIK_L}, QelInput::MOD_NONE, 0},
        {"Ctrl+L does nothing", {key::DIK_LCONTROL, key::DIK_L}, QelInput::MOD_CTRL, 0},
        {"Ctrl+S does nothing", {key::DIK_LCONTROL, key::DIK_S}, QelInput::MOD_CTRL, 0},
        {"grave with Ctrl does nothing", {key::DIK_LCONTROL, key::DIK_GRAVE}, QelInput::MOD_CTRL, 0},
    };
    // One probe serves all the cases, so its count keeps growing and each case compares against
    // the count it started from.
    Probe* world = new Probe();
    controller->objectList->addLast(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->editorRequest = 0;
        const int ticksBefore = world->ticks;
        const double stateTimeBefore = controller->timeInState;
        // The empty second list makes the keys newly pressed. The later frame gives the same keys
        // in both lists, which makes them held.
        setKeys(c.down, {}, c.modifiers);
        clock.advanceSeconds(FRAME);
        server->tick(0.0, FRAME);
        NetRole::setCurrent(server);
        EXPECT_EQ(controller->editorRequest, c.request);
        const bool skipped = c.request != 0;
        // The world takes a frame it runs in steps.
        const int steps = WORLD_STEPS_A_FRAME;
        EXPECT_EQ(world->ticks, ticksBefore + (skipped ? 0 : steps));
        // The controller's own clock must stand still along with the world in a skipped frame, and
        // move on in any other.
        EXPECT_EQ(controller->timeInState > stateTimeBefore, !skipped);
        // Held, the key does nothing more.
        controller->editorRequest = 0;
        frame(c.down, c.down, c.modifiers);
        EXPECT_EQ(controller->editorRequest, 0);
        // Counts both frames together. If a frame were 3 steps, a request key would give 0 + 3 =
        // 3, since only the press skips its frame, and the other cases 3 + 3 = 6.
        EXPECT_EQ(world->ticks, ticksBefore + (skipped ? steps : 2 * steps));
    }
}
