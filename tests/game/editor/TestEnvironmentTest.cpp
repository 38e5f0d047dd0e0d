// The level test harness in a temporary working folder: switching between editing and playing
// through snapshots, reloading, saving with backups, failures that keep the session, level
// names that would leave the levels folder, the console command, and no socket.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "TestSupport.h"
#include "app/LevelTable.h"
#include "audio/Sound.h"
#include "engine/FileManager.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/MyGlobal.h"
#include "game/editor/Editor.h"
#include "game/world/A99Object.h"
#include "game/world/LevelRandom.h"
#include "game/editor/LevelFileWriter.h"
#include "game/editor/TestEnvironment.h"
#include "game/screens/GameLevelScreens.h"
#include "audio/SoundProbe.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "net/NetConnection.h"
#include "object/Packet.h"
#include "qel/Console.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {

namespace fs = std::filesystem;

// 2026-12-15 00:30:00 UTC.
const int64_t SAVE_TIME = 1797294600;
const char* const STAMP = "2026-12-15 00.30.00";

std::vector<std::string> soundsPlayed;
ResourceManager* soundNames = nullptr;

// A file's bytes as a short text that a failed comparison can print.
std::string fingerprint(const std::string& bytes) {
    return std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>()(bytes));
}

// Every file and folder below the folder, relative to it, with a file's fingerprint ("/" for a
// folder); a file in the folder's place is listed with an empty name.
std::map<std::string, std::string> tree(const std::string& folder) {
    std::map<std::string, std::string> out;
    if (!fs::is_directory(folder))
        return {{"", fingerprint(u3test::readFile(folder))}};
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        out[name] = entry.is_directory() ? "/" : fingerprint(u3test::readFile(entry.path().string()));
    }
    return out;
}

std::string stateBytes(MyServer* server) {
    std::unique_ptr<Packet> state(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    return std::string(reinterpret_cast<const char*>(state->start), state->length);
}

int openSockets() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code failure;
        const fs::path target = fs::read_symlink(entry.path(), failure);
        if (!failure && target.string().rfind("socket:", 0) == 0)
            ++count;
    }
    return count;
}

// Public, so the table's cases can reach it.
class TestEnvironments : public u3test::HeadlessLevel {
public:
    void SetUp() override {
        application = std::make_unique<MyGlobal>();
        global = application.get();
        application->profileData.addProfile("Tester");
        HeadlessLevel::SetUp();
        // The world's own contents need the data set's pictures; the harness needs none of them.
        noContents = std::make_unique<u3test::ScopedValue<LevelContents*>>(GameController::contents, nullptr);
        // Archive mode with no archive mounted: a level read from the archives would end the test.
        files = std::make_unique<FileManager>();
        // The screen stack's pointer needs its texture.
        pointerTexture = std::make_unique<Texture>(32, 32, 0);
        for (int frame = 0; frame < 2; ++frame) {
            Quad* quad = new Quad();
            quad->pTexture = pointerTexture.get();
            quad->pixelRect = ImageRect(0, 0, 32, 32);
            quad->setUVFromPixelRect(pointerTexture.get());
            quad->updateSize();
            pointerTexture->skins.push_back(quad);
        }
        resources->addResource("mousePointer", pointerTexture.get());
        global->contextManager = new ContextManager();
        addSound("pop");
        addSound("springboardSound");
        soundsPlayed.clear();
        soundNames = resources.get();
        heard = std::make_unique<Heard>();
        fs::create_directories("levels");
    }

    void TearDown() override {
        env.reset();
        delete global->contextManager;
        global->contextManager = nullptr;
        heard.reset();
        soundNames = nullptr;
        noContents.reset();
        HeadlessLevel::TearDown();
        files.reset();
        pointerTexture.reset();
        global = nullptr;
        application.reset();
    }

    TestEnvironment* open() {
        env = std::make_unique<TestEnvironment>();
        clock.setDate(SAVE_TIME);
        // A stand-in pig and house: a level is played only with both (the cameras look for the pig).
        NetRole::setCurrent(env->server);
        for (QelBase* list : {envController()->pigList, envController()->houseList}) {
            A99Object* standIn = new A99Object();
            env->server->registerObject(standIn, 0);
            list->netAdd(standIn);
            standIn->local_construct();
        }
        return env.get();
    }

    GameController* envController() const { return static_cast<MyRootObject*>(env->server->root)->gameController; }
    Editor* envEditor() const { return static_cast<Editor*>(envController()->editor); }

    // One frame of the environment with these keys going down, then one with them released.
    void press(const std::vector<int>& keys, int modifiers = QelInput::MOD_NONE) {
        pressOnly(keys, modifiers);
        setKeys({}, keys);
        step();
    }
    void pressOnly(const std::vector<int>& keys, int modifiers = QelInput::MOD_NONE) {
        setKeys(keys, {}, modifiers);
        step();
    }
    void step() {
        engine->frameCounter++;
        clock.advanceSeconds(FRAME);
        env->tickContents(0.0, FRAME);
    }
    void switchMode() { press({key::DIK_GRAVE}); }
    void save() { press({key::DIK_S}, QelInput::MOD_CTRL_ALT); }
    void reload() { press({key::DIK_L}, QelInput::MOD_CTRL_ALT); }

    // The console lines added since the given count.
    std::vector<std::string> linesSince(size_t count) const {
        const std::vector<std::string> all = consoleLines();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(count, all.size())), all.end());
    }

    std::unique_ptr<MyGlobal> application;
    std::unique_ptr<FileManager> files;
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<Texture> pointerTexture;
    // The names of the sounds played.
    struct Heard : SoundProbe {
        void played(Sound* sound, float) override { soundsPlayed.push_back(soundNames->getName(sound).c_str()); }
    };
    std::unique_ptr<Heard> heard;
    std::unique_ptr<u3test::ScopedValue<LevelContents*>> noContents;
};

TEST_F(TestEnvironments, SwitchingKeepsTheLastFourEditingStatesAndPlaysTheNewest) {
    open();
    MyServer* editing = env->server;
    envEditor()->levelName = "meadow";
    envController()->parTime = 11.0;
    ContextManager::ofApplication()->fader->target = 1.0f;

    switchMode();
    ASSERT_NE(env->server, editing);
    EXPECT_FALSE(env->server->bEditing);
    EXPECT_EQ(envController()->parTime, 11.0);
    EXPECT_EQ(envEditor()->levelName, UString("meadow"));
    EXPECT_EQ(ContextManager::ofApplication()->fader->target, 0.0f);
    std::map<std::string, std::string> files = tree("levels");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files.count("editorstate.dat.0"), 1u);

    // Back to editing throws the play state away and writes nothing.
    envController()->parTime = 99.0;
    switchMode();
    EXPECT_TRUE(env->server->bEditing);
    EXPECT_EQ(envController()->parTime, 11.0);
    EXPECT_EQ(tree("levels"), files);

    // Five more editing states: the oldest drops out, newest first.
    std::vector<std::string> kept;
    for (int i = 1; i <= 5; ++i) {
        envController()->parTime = 20.0 + i;
        switchMode();
        ASSERT_FALSE(env->server->bEditing);
        EXPECT_EQ(envController()->parTime, 20.0 + i);
        kept.push_back(u3test::readFile("levels/editorstate.dat.0"));
        switchMode();
        ASSERT_TRUE(env->server->bEditing);
    }
    for (int i = 0; i < TestEnvironment::SNAPSHOTS; ++i)
        EXPECT_EQ(fingerprint(u3test::readFile("levels/editorstate.dat." + std::to_string(i))),
                  fingerprint(kept[kept.size() - 1 - i]))
            << i;
    EXPECT_EQ(tree("levels").size(), static_cast<size_t>(TestEnvironment::SNAPSHOTS));
}

// A level that cannot be played (here its pig is gone) is refused when the designer switches to
// play, naming the level's own file, not the snapshot it is played from; editing goes on.
TEST_F(TestEnvironments, ALevelRefusedForPlayNamesItsLevelFile) {
    open();
    envEditor()->levelName = "meadow";
    envController()->pigList->netClear();
    MyServer* editing = env->server;
    const size_t lines = consoleLines().size();
    switchMode();
    EXPECT_EQ(env->server, editing);
    EXPECT_TRUE(env->server->bEditing);
    EXPECT_EQ(linesSince(lines),
              std::vector<std::string>{"Level file './levels/meadow.lev' refused: the level has no pig"});
}

// A level played here draws the numbers of a level the player starts from the map: from a seed
// of the process's generator (seeded from the clock in the game), not from the generator's
// fixed default, so that a test play meets what a real play meets.
TEST_F(TestEnvironments, APlayedLevelDrawsFromAFreshSeedAsTheValleyDoes) {
    open();
    envEditor()->levelName = "meadow";
    const auto playDraws = [&](unsigned processSeed) {
        srand(processSeed);
        switchMode();
        EXPECT_FALSE(env->server->bEditing);
        std::vector<uint32_t> draws;
        for (int i = 0; i < 4; ++i)
            draws.push_back(envController()->levelRandom.below(1u << 30));
        switchMode();
        return draws;
    };
    LevelRandom unseeded;
    std::vector<uint32_t> defaults;
    for (int i = 0; i < 4; ++i)
        defaults.push_back(unseeded.below(1u << 30));
    const std::vector<uint32_t> first = playDraws(7);
    EXPECT_EQ(playDraws(7), first);
    EXPECT_NE(playDraws(8), first);
    EXPECT_NE(first, defaults);
}

TEST_F(TestEnvironments, SavingWhilePlayingWritesNothing) {
    open();
    envEditor()->levelName = "meadow";
    switchMode();
    ASSERT_FALSE(env->server->bEditing);
    const auto before = tree("levels");
    MyServer* playing = env->server;
    save();
    EXPECT_EQ(tree("levels"), before);
    EXPECT_EQ(env->server, playing);
    EXPECT_EQ(soundsPlayed, std::vector<std::string>{"springboardSound"});
}

TEST_F(TestEnvironments, ASaveBacksUpTheOldLevelAndReplacesItWhole) {
    open();
    envEditor()->levelName = "meadow";
    // Longer than the level: a write in place would leave its tail behind.
    const std::string old(200000, 'x');
    u3test::writeFile("levels/meadow.lev", old);

    pressOnly({key::DIK_S}, QelInput::MOD_CTRL_ALT);
    const std::string first = stateBytes(env->server);
    EXPECT_EQ(fingerprint(u3test::readFile("levels/meadow.lev")), fingerprint(first));
    const std::string backup = std::string("levels/backups/meadow.lev.") + STAMP;
    EXPECT_EQ(fingerprint(u3test::readFile(backup)), fingerprint(old));
    setKeys({}, {key::DIK_S});
    step();

    // A second save in the same second keeps both backups.
    envController()->parTime = 42.0;
    pressOnly({key::DIK_S}, QelInput::MOD_CTRL_ALT);
    EXPECT_EQ(fingerprint(u3test::readFile("levels/meadow.lev")), fingerprint(stateBytes(env->server)));
    EXPECT_EQ(fingerprint(u3test::readFile(backup)), fingerprint(old));
    EXPECT_EQ(fingerprint(u3test::readFile(backup + "-2")), fingerprint(first));
    EXPECT_EQ(tree("levels").size(), 4u); // backups, the level and two backups: no temporary file
    EXPECT_EQ(soundsPlayed, (std::vector<std::string>{"springboardSound", "springboardSound"}));

    // What was saved loads back.
    EXPECT_TRUE(env->loadLevel("meadow"));
    EXPECT_EQ(envController()->parTime, 42.0);
}

TEST_F(TestEnvironments, ReloadReadsTheLevelFromTheDiskInTheSameMode) {
    open();
    envEditor()->levelName = "meadow";
    envController()->parTime = 33.0;
    save();
    envController()->parTime = 44.0;
    MyServer* before = env->server;
    reload();
    EXPECT_NE(env->server, before);
    EXPECT_TRUE(env->server->bEditing);
    EXPECT_EQ(envController()->parTime, 33.0);
    EXPECT_EQ(envEditor()->levelName, UString("meadow"));

    switchMode();
    envController()->parTime = 55.0;
    reload();
    EXPECT_FALSE(env->server->bEditing);
    EXPECT_EQ(envController()->parTime, 33.0);
}

TEST_F(TestEnvironments, AFailedSaveIsReportedAndKeepsTheOldLevelAndTheSession) {
    struct Case {
        const char* what;
        std::function<void()> obstruct;
        bool needsNonRoot;
    };
    const std::vector<Case> cases = {
        {"the backups folder is a file", [] { u3test::writeFile("levels/backups", "not a folder"); }, false},
        {"a folder stands at the temporary name", [] { fs::create_directories("levels/meadow.lev.tmp"); }, false},
        {"the levels folder is read-only",
         [] {
             fs::permissions("levels", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && geteuid() == 0)
            continue; // root writes into a read-only folder anyway
        fs::permissions("levels", fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all("levels");
        fs::create_directories("levels");
        u3test::writeFile("levels/meadow.lev", "the old level");
        c.obstruct();
        const auto before = tree("levels");
        open();
        envEditor()->levelName = "meadow";
        MyServer* session = env->server;
        const size_t lines = consoleLines().size();

        save();
        EXPECT_EQ(tree("levels"), before);
        EXPECT_EQ(env->server, session);
        EXPECT_TRUE(env->server->bEditing);
        const auto added = linesSince(lines);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_NE(added[0].find("Could not save ./levels/meadow.lev"), std::string::npos) << added[0];
        env.reset();
        fs::permissions("levels", fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST_F(TestEnvironments, ASwitchWhoseSnapshotCannotBeWrittenStaysInItsMode) {
    struct Case {
        const char* what;
        std::function<void()> obstruct;
        bool needsNonRoot;
    };
    const std::vector<Case> cases = {
        {"a folder stands at the temporary name", [] { fs::create_directories("levels/editorstate.dat.0.tmp"); },
         false},
        {"the levels folder is a file",
         [] {
             fs::remove_all("levels");
             u3test::writeFile("levels", "not a folder");
         },
         false},
        {"the levels folder is read-only",
         [] {
             fs::permissions("levels", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                             fs::perm_options::remove);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && geteuid() == 0)
            continue;
        if (fs::is_directory("levels"))
            fs::permissions("levels", fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all("levels");
        fs::create_directories("levels");
        u3test::writeFile("levels/editorstate.dat.0", "an older snapshot");
        c.obstruct();
        const auto before = tree("levels");
        open();
        MyServer* session = env->server;
        const size_t lines = consoleLines().size();

        switchMode();
        EXPECT_EQ(env->server, session);
        EXPECT_TRUE(env->server->bEditing);
        EXPECT_EQ(tree("levels"), before);
        // The request was used up: the next frames try nothing again.
        step();
        step();
        const auto added = linesSince(lines);
        ASSERT_EQ(added.size(), 1u);
        EXPECT_NE(added[0].find("Could not keep the editing state"), std::string::npos) << added[0];
        env.reset();
        if (fs::is_directory("levels"))
            fs::permissions("levels", fs::perms::owner_all, fs::perm_options::add);
    }
}

TEST_F(TestEnvironments, AMissingOrDamagedLevelOrSnapshotIsReportedAndTheServerStays) {
    struct Case {
        const char* what;
        std::function<void(TestEnvironments&)> act;
        bool editing; // the mode before and after
    };
    const std::vector<Case> cases = {
        {"a missing level", [](TestEnvironments& t) { EXPECT_FALSE(t.env->loadLevel("nowhere")); }, true},
        {"a damaged level",
         [](TestEnvironments& t) {
             u3test::writeFile("levels/broken.lev", std::string("\x07\xff\xff\xff garbage", 13));
             EXPECT_FALSE(t.env->loadLevel("broken"));
         },
         true},
        {"an empty level file",
         [](TestEnvironments& t) {
             u3test::writeFile("levels/empty.lev", "");
             EXPECT_FALSE(t.env->loadLevel("empty"));
         },
         true},
        {"a folder where the level should be",
         [](TestEnvironments& t) {
             fs::create_directories("levels/folder.lev");
             EXPECT_FALSE(t.env->loadLevel("folder"));
         },
         true},
        {"reloading a level that is not there",
         [](TestEnvironments& t) {
             t.envEditor()->levelName = "gone";
             t.reload();
         },
         true},
        {"playing back to editing without a snapshot", [](TestEnvironments& t) { t.switchMode(); }, false},
        {"playing back to editing with a damaged snapshot",
         [](TestEnvironments& t) {
             u3test::writeFile("levels/editorstate.dat.0", "damaged");
             t.switchMode();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("levels");
        fs::create_directories("levels");
        open();
        if (!c.editing) {
            switchMode();
            ASSERT_FALSE(env->server->bEditing);
            fs::remove("levels/editorstate.dat.0");
        }
        MyServer* session = env->server;
        NetRole::setCurrent(session);
        const size_t lines = consoleLines().size();
        c.act(*this);
        EXPECT_EQ(env->server, session);
        EXPECT_EQ(env->server->bEditing, c.editing);
        // The input events go to it again.
        EXPECT_EQ(engine->eventManager->pRole.get(), session);
        EXPECT_EQ(linesSince(lines).size(), 1u);
        // The session still runs.
        step();
        env.reset();
    }
}

TEST_F(TestEnvironments, LevelNamesThatWouldLeaveTheLevelsFolderAreRefused) {
    // Two folders down in the working folder, so that "../../x" from the levels folder stays in
    // a folder of the test's own.
    const fs::path top = appData.workPath();
    // The fixture's levels folder stays empty.
    fs::create_directories(top / "a" / "b" / "levels");
    fs::current_path(top / "a" / "b");
    const std::string outside = (top / "a" / "x.lev").string();
    u3test::writeFile("levels/editorstate.dat.0", "kept");
    const auto before = tree("levels");
    size_t lines = consoleLines().size();

    // Typed.
    engine->bDebugLock = false;
    for (const char* command : {"edit ../x", "edit a/b", "edit /tmp/x", "edit .."}) {
        console->executeCommand(command);
        EXPECT_EQ(TestEnvironment::opened(), nullptr) << command;
    }
    const auto refused = linesSince(lines);
    ASSERT_EQ(refused.size(), 4u);
    for (const std::string& line : refused)
        EXPECT_EQ(line.rfind("Refused level name", 0), 0u) << line;
    EXPECT_EQ(global->contextManager->top(), nullptr);
    open();
    lines = consoleLines().size();
    EXPECT_FALSE(env->loadLevel("../x"));
    EXPECT_EQ(linesSince(lines).size(), 1u);

    // Set in the editor, as its property sheet would: neither saved nor reloaded.
    envEditor()->levelName = "../../x";
    MyServer* session = env->server;
    save();
    reload();
    EXPECT_EQ(env->server, session);
    EXPECT_EQ(tree("levels"), before);
    EXPECT_FALSE(fs::exists(outside));

    // Carried by a snapshot: the session keeps it, but nothing is written with it.
    fs::remove("levels/editorstate.dat.0");
    switchMode();
    switchMode();
    ASSERT_TRUE(env->server->bEditing);
    EXPECT_EQ(envEditor()->levelName, UString("../../x"));
    lines = consoleLines().size();
    save();
    EXPECT_EQ(linesSince(lines).size(), 1u);
    EXPECT_FALSE(fs::exists("levels/backups"));

    // Carried by a level file: loading names the level after its file.
    std::string error;
    ASSERT_TRUE(LevelFileWriter::write(env->server, "levels/evil.lev", error)) << error;
    ASSERT_TRUE(env->loadLevel("evil"));
    EXPECT_EQ(envEditor()->levelName, UString("evil"));
    save();
    EXPECT_TRUE(fs::exists("levels/evil.lev"));
    EXPECT_FALSE(fs::exists(outside));
    for (const auto& entry : fs::recursive_directory_iterator(top))
        EXPECT_TRUE(entry.path().string().find("/a/b/levels") != std::string::npos || entry.path() == top / "levels" ||
                    entry.path() == top / "a" || entry.path() == top / "a" / "b" || entry.path().extension() == ".log")
            << entry.path();
    fs::current_path(top);
}

TEST_F(TestEnvironments, TheEditCommandOpensAndClosesAnEnvironmentOnlyWhileTheDebugLockIsOpen) {
    ContextManager* stack = ContextManager::ofApplication();
    size_t lines = consoleLines().size();
    engine->bDebugLock = true;
    console->executeCommand("edit");
    EXPECT_EQ(stack->top(), nullptr);
    EXPECT_EQ(linesSince(lines), std::vector<std::string>{"Unknown command: edit"});

    engine->bDebugLock = false;
    ASSERT_EQ(engine->eventManager->pRole.get(), server);
    console->executeCommand("edit");
    TestEnvironment* opened = TestEnvironment::opened();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(stack->top(), opened);
    EXPECT_EQ(engine->eventManager->pRole.get(), opened->server);
    EXPECT_TRUE(opened->server->bEditing);
    EXPECT_TRUE(opened->bDeleteWhenClosed);
    EXPECT_FALSE(opened->bEscapeCloses);

    console->executeCommand("edit");
    EXPECT_TRUE(opened->bCloseRequested);
    stack->remove(opened);
    delete opened;
    EXPECT_EQ(TestEnvironment::opened(), nullptr);
    // The level that ran before gets its input back.
    EXPECT_EQ(engine->eventManager->pRole.get(), server);

    // A saved level, opened by name.
    open();
    envEditor()->levelName = "meadow";
    envController()->parTime = 77.0;
    save();
    env.reset();
    soundsPlayed.clear();
    console->executeCommand("edit meadow");
    opened = TestEnvironment::opened();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(stack->top(), opened);
    GameController* c = static_cast<MyRootObject*>(opened->server->root)->gameController;
    EXPECT_EQ(c->parTime, 77.0);
    EXPECT_EQ(static_cast<Editor*>(c->editor)->levelName, UString("meadow"));
    EXPECT_EQ(soundsPlayed, std::vector<std::string>{"pop"});
    stack->remove(opened);
    delete opened;

    // A level that is not there opens nothing.
    lines = consoleLines().size();
    console->executeCommand("edit nowhere");
    EXPECT_EQ(TestEnvironment::opened(), nullptr);
    EXPECT_EQ(stack->top(), nullptr);
    EXPECT_EQ(linesSince(lines).size(), 1u);
}

TEST_F(TestEnvironments, TheEditCommandSaysWhatItOpened) {
    open();
    envEditor()->levelName = "meadow";
    save();
    env.reset();
    engine->bDebugLock = false;
    ContextManager* stack = ContextManager::ofApplication();
    const struct {
        const char* command;
        const char* line;
    } cases[] = {
        {"edit", "Test environment opened on an empty level."},
        {"edit meadow", "Test environment opened on ./levels/meadow.lev."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const size_t lines = consoleLines().size();
        console->executeCommand(c.command);
        TestEnvironment* opened = TestEnvironment::opened();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(linesSince(lines), std::vector<std::string>{c.line});
        stack->remove(opened);
        delete opened;
    }
}

namespace {
std::vector<std::pair<int, std::string>> shownMessages;

// The game's screens, with the HUD's messages noted instead of shown.
struct NotedMessages : GameLevelScreens {
    void showMessage(GameController*, int messenger, const UString& text, float) override {
        shownMessages.emplace_back(messenger, text.c_str());
    }
};
} // namespace

// Played in the environment, a level is titled as the level the editor names, not as the
// level the player's map cursor stands on.
TEST_F(TestEnvironments, APlayedLevelIsTitledAsTheLevelItIs) {
    application->profileData.profiles[0].currentLevel = 0;
    NotedMessages noted;
    u3test::ScopedValue<LevelScreens*> notingMessages(GameController::screens, &noted);
    const struct {
        const char* name;
        std::vector<std::pair<int, std::string>> messages;
    } cases[] = {
        {"c1", {{2, "Level 9"}, {1, levelNumberToTitle(8).c_str()}}},
        {"h9", {{2, "Level 32"}, {1, levelNumberToTitle(31).c_str()}}},
        {"meadow", {{1, "meadow"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        envEditor()->levelName = c.name;
        save();
        ASSERT_TRUE(env->loadLevel(c.name));
        switchMode();
        ASSERT_FALSE(env->server->bEditing);
        shownMessages.clear();
        // The intro, then the title.
        for (int i = 0; i < int(2.0 / FRAME); ++i)
            step();
        EXPECT_EQ(shownMessages, c.messages);
        // The level's music, minimap and records go by the same number.
        const int number = levelNameToNumber(c.name);
        NetRole::setCurrent(env->server);
        EXPECT_EQ(GameController::levelNumber(), number >= 0 ? number : 0);
        env.reset();
    }
    shownMessages.clear();
}

TEST_F(TestEnvironments, NoSocketIsOpened) {
    const int before = openSockets();
    open();
    EXPECT_TRUE(env->server->connection->bEmulated);
    envEditor()->levelName = "meadow";
    save();
    ASSERT_TRUE(env->loadLevel("meadow"));
    switchMode();
    EXPECT_TRUE(env->server->connection->bEmulated);
    EXPECT_EQ(openSockets(), before);
    switchMode();
    reload();
    EXPECT_EQ(openSockets(), before);
}

} // namespace
