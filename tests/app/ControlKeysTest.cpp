// Keys read by their numbers, and the player's controls read through their two key bindings.
#include <gtest/gtest.h>

#include <memory>

#include "PlayerFileFixture.h"
#include "app/ControlKeys.h"
#include "BareGlobal.h"
#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"

namespace {

constexpr int FIRE = HSTblock::CONTROL_FIRE;

// Gives each test an engine with an input object and a global with settings, the two things the
// key functions read. Tests set the key arrays by hand, so no real keyboard or frame update is
// involved.
class ControlKeys : public PlayerFileTest {
protected:
    ControlKeys() {
        engine->input = new QelInput();
        application = std::make_unique<u3test::BareGlobal>();
        global = application.get();
    }
    // The application member is destroyed after this body has run, so the pointer to it is cleared
    // first.
    ~ControlKeys() override { global = nullptr; }

    // Each control has two neighbouring entries in the key settings: the primary key at twice its
    // number and the alternative right after it.
    void bind(int primary, int alternative) {
        global->hst.keys[2 * FIRE] = primary;
        global->hst.keys[2 * FIRE + 1] = alternative;
    }
    QelInput& input() { return *engine->input; }

    std::unique_ptr<u3test::BareGlobal> application;
};

struct KeyCase {
    const char* name;
    int primary, alternative;
    int key; // the key that is down (now and/or before)
    bool now, before; // its state in this frame and the previous one
    bool held, pressed; // expected
};

TEST_F(ControlKeys, EitherBindingCountsAndBadKeyNumbersNever) {
    const int a = key::DIK_A, b = key::DIK_B;
    const KeyCase cases[] = {
        {"primary goes down", a, b, a, true, false, true, true},
        {"alternative goes down", a, b, b, true, false, true, true},
        {"primary kept down", a, b, a, true, true, true, false},
        {"primary released", a, b, a, false, true, false, false},
        {"another key", a, b, key::DIK_C, true, false, false, false},
        {"unbound alternative: key 0 never counts", a, 0, 0, true, false, false, false},
    };
    // Held needs the key down now; pressed also needs it up in the previous frame. A key kept down
    // is therefore held but not pressed.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        bind(c.primary, c.alternative);
        input().keys[c.key] = c.now;
        input().oldKeys[c.key] = c.before;
        EXPECT_EQ(isControlHeld(FIRE), c.held);
        EXPECT_EQ(isControlPressed(FIRE), c.pressed);
        // Both frames' states are cleared, or the key would still be down for the next case.
        input().keys[c.key] = input().oldKeys[c.key] = 0;
    }
}

TEST_F(ControlKeys, KeyNumbersOutsideTheTableAreNotRead) {
    // Every key of the table down: a binding past either end must still not count (nor read
    // past the arrays).
    for (int k = 0; k < key::KEY_COUNT; ++k)
        input().keys[k] = 1;
    for (int bad : {-1, int(key::KEY_COUNT), 100000}) {
        SCOPED_TRACE(bad);
        bind(bad, bad);
        EXPECT_FALSE(isControlHeld(FIRE));
        EXPECT_FALSE(isControlPressed(FIRE));
    }
    // The last number of the table is still valid, and a bad alternative does not spoil a good
    // primary.
    bind(key::KEY_COUNT - 1, -1);
    EXPECT_TRUE(isControlHeld(FIRE));
    EXPECT_TRUE(isControlPressed(FIRE));
}

TEST_F(ControlKeys, NothingIsDownWithoutInputOrSettings) {
    bind(key::DIK_A, key::DIK_B);
    input().keys[key::DIK_A] = 1;
    // Shows that the key counts while everything is in place, so the false results below come from
    // the null pointers alone.
    ASSERT_TRUE(isControlPressed(FIRE));
    global = nullptr;
    EXPECT_FALSE(isControlHeld(FIRE));
    EXPECT_FALSE(isControlPressed(FIRE));
    global = application.get();
    delete engine->input;
    // The pointer is cleared along with the delete, because the key functions look at it right
    // afterwards.
    engine->input = nullptr;
    EXPECT_FALSE(isControlHeld(FIRE));
    EXPECT_FALSE(isControlPressed(FIRE));
}

TEST_F(ControlKeys, AKeyIsReadByItsNumberWithinTheTableAndOnlyWithInput) {
    struct Case {
        const char* name;
        bool now, before;
        bool held, pressed;
    } const cases[] = {
        {"goes down", true, false, true, true},
        {"kept down", true, true, true, false},
        {"released", false, true, false, false},
        {"up", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input().keys[key::DIK_F1] = c.now;
        input().oldKeys[key::DIK_F1] = c.before;
        EXPECT_EQ(isKeyHeld(key::DIK_F1), c.held);
        EXPECT_EQ(isKeyPressed(key::DIK_F1), c.pressed);
        // A neighbouring key stays up, so a function that ignored its argument would fail here.
        EXPECT_FALSE(isKeyHeld(key::DIK_F2));
    }
    // Every key down: numbers outside the table (and 0, no key) still never count.
    for (int k = 0; k < key::KEY_COUNT; ++k) {
        input().keys[k] = 1;
        input().oldKeys[k] = 0;
    }
    for (int bad : {-1, 0, int(key::KEY_COUNT), 100000}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(isKeyHeld(bad));
        EXPECT_FALSE(isKeyPressed(bad));
    }
    // The upper end is exclusive: KEY_COUNT itself is refused above, while KEY_COUNT - 1 is read.
    EXPECT_TRUE(isKeyPressed(key::KEY_COUNT - 1));
    // The keys need no settings, but the engine's input.
    global = nullptr;
    // F1 is still down from the loop that set the whole table.
    EXPECT_TRUE(isKeyHeld(key::DIK_F1));
    global = application.get();
    delete engine->input;
    engine->input = nullptr;
    EXPECT_FALSE(isKeyHeld(key::DIK_F1));
    EXPECT_FALSE(isKeyPressed(key::DIK_F1));
}

} // namespace
