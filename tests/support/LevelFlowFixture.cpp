#include "LevelFlowFixture.h"

#include "audio/MixerChannel.h"
#include "audio/MixerOGGstatic.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/KeyNumbers.h"
#include "game/MyGlobal.h"
#include "game/pig/House.h"
#include "game/pig/Piglet.h"
#include "game/screens/ContextHUD.h"
#include "net/NetRole.h"

namespace gametest {

void LevelFlow::SetUp() {
    application = std::make_unique<MyGlobal>();
    global = application.get();
    HSTblock& hst = application->hst;
    // Bindings sit at twice the control's number, so control 3 would use entry 6. The rest are
    // zeroed, leaving just the three below.
    for (int& k : hst.keys)
        k = 0;
    hst.keys[2 * HSTblock::CONTROL_FIRE] = key::DIK_SPACE;
    hst.keys[2 * HSTblock::CONTROL_ALTFIRE] = key::DIK_X;
    hst.keys[2 * HSTblock::CONTROL_MAP] = key::DIK_M;
    hst.bInGameMusic = 1;
    application->profileData.addProfile("Tester");

    HeadlessLevel::SetUp();
    mixer = std::make_unique<u3test::AudibleMixer>(
        *resources, std::vector<std::string>{"soundWin", "soundLose", "doorOpen", "doorClose"}, 2);
    audio = mixer->qelAudio();
    mixer->addStream("musicGame1");

    for (const char* name : {"editor_icons:1", "house:1", "house:2"})
        addSkin(name);
    application->hst.detail = 0;
    pig = addPig(pigAway());
    house = new House();
    server->registerObject(house, 0);
    controller->houseList->netAdd(house);
    house->local_construct();
}

void LevelFlow::TearDown() {
    // The level goes first, while global still points at the application it uses.
    HeadlessLevel::TearDown();
    audio = nullptr;
    mixer.reset();
    global = nullptr;
    application.reset();
}

void LevelFlow::start() { controller->netSetState(GameController::STATE_INTRO, 0.0); }

// Returns the level time that passed, which is 0 when the state is already reached. After 60
// seconds it records a failure and returns, so the test itself goes on.
double LevelFlow::runUntil(int state, const std::vector<int>& down) {
    const double start = controller->time;
    while (controller->state != state) {
        if (controller->time - start > 60.0) {
            ADD_FAILURE() << "state " << state << " not reached; in state " << controller->state;
            break;
        }
        frame(down);
    }
    return controller->time - start;
}

int LevelFlow::run(double seconds) {
    const double start = controller->time;
    int frames = 0;
    // The tolerance absorbs rounding: a sum of 0.0999999999999 counts as 0.1 instead of costing
    // one more frame.
    while (controller->time - start < seconds - 1e-9) {
        frame();
        ++frames;
    }
    return frames;
}

void LevelFlow::playToStatistics() {
    controller->levelStats.applesTotal = 0;
    start();
    runUntil(GameController::STATE_PLAYING);
    setHome(true, true);
    runUntil(GameController::STATE_STATISTICS);
}

void LevelFlow::setHome(bool pigInside, bool allHome) {
    // The house finds out for itself in its next tick: the pig steps in or out, and a piglet
    // far away keeps the door open while the pig alone is home.
    pig->setPosition(pigInside ? house->position : pigAway());
    if (!stray) {
        stray = new Piglet();
        server->registerObject(stray, 0);
        controller->pigletList->netAdd(stray);
        stray->physPoint.position = V3(1000.0f, 0.0f, 0.0f);
        stray->physPoint.oldPosition = stray->physPoint.position;
        stray->setPosition(V3(1000.0f, 40.0f, 0.0f));
    }
    // The piglet counts as home only together with the pig, so (false, true) acts like (false,
    // false). With (true, false) it stays active and the door is left open.
    stray->inactive = pigInside && allHome;
    // As the house's tick of the frame before would have left them, door included.
    house->bPigInside = pigInside;
    house->bAllHome = pigInside && allHome;
    house->setDoorClosed(house->bAllHome);
}

UString LevelFlow::message(int messenger) {
    return static_cast<ContextHUD*>(controller->contextHUD)->getMessenger(messenger)->getShownText();
}

MixerChannel* LevelFlow::newestChannel() { return mixer->newestChannel(); }

bool LevelFlow::newestPlays(const char* name) {
    MixerChannel* channel = newestChannel();
    // The channel and the named sound match when they share the same source object; with no
    // channel the answer is false.
    return channel && channel->source == static_cast<Sound*>(resources->find(name, true))->source;
}

MixerChannel* LevelFlow::musicChannel() {
    return mixer->channelOf(static_cast<SoundStream*>(resources->find("musicGame1", true)));
}

// Must stay the key that SetUp binds to CONTROL_FIRE.
int LevelFlow::fireKey() const { return key::DIK_SPACE; }

} // namespace gametest
