/*
 * Runs one level in a server of its own and swaps that server whenever a level is loaded, reloaded
 * or switched between editing and playing. Each frame tickContents ticks the server and then
 * carries out the controller's pending request. A swap goes through loadServer, which builds a
 * complete new server or gives up, and replaceServer, which deletes the old one; a controller or
 * editor pointer taken earlier must not be used after that. Saving and switching to play write the
 * state to a temporary file first and move older files aside before renaming it into place.
 */
#include "game/editor/TestEnvironment.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "app/Global.h"
#include "app/LevelTable.h"
#include "audio/Sound.h"
#include "engine/Config.h"
#include "engine/DateTime.h"
#include "engine/FileManager.h"
#include "engine/Log.h"
#include "engine/NetAddress.h"
#include "engine/Qel.h"
#include "game/editor/Editor.h"
#include "game/editor/LevelFileWriter.h"
#include "game/world/GameController.h"
#include "game/world/LevelRandom.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "menu/ContextManager.h"
#include "menu/RadialFader.h"
#include "net/NetConnection.h"
#include "net/NetRole.h"
#include "object/Resources.h"
#include "qel/Console.h"
#include "scene/EventManager.h"

namespace fs = std::filesystem;

namespace {

// Not owned: executeCommand sets it and the destructor clears it, so a second 'edit' finds the
// open environment.
TestEnvironment* openedEnvironment = nullptr;

const char* const LEVELS = "./levels/";
const char* const BACKUPS = "./levels/backups/";
// How many backups of one level a single second may make.
const int MAX_BACKUP_SUFFIX = 1000;

std::string levelPath(const UString& name) { return LEVELS + std::string(name.c_str()) + ".lev"; }

std::string snapshotPath(int index) { return TestEnvironment::SNAPSHOT + ("." + std::to_string(index)); }

void playTestSound(const char* name, bool randomPitch) {
    Sound* sound = findResourceIfAny<Sound>(name);
    if (!sound)
        return;
    if (randomPitch)
        sound->playRandomPitch();
    else
        sound->play(1.0f);
}

// The whole file from the disk, never from the archives: a saved level must reload as saved.
bool readFromDisk(const std::string& path, std::unique_ptr<uint8_t[]>& data, int32_t& size, std::string& error) {
    std::error_code failure;
    if (!fs::is_regular_file(path, failure)) {
        error = "there is no file " + path;
        return false;
    }
    if (FILE* probe = fopen(path.c_str(), "rb"))
        fclose(probe);
    else {
        error = "cannot read " + path;
        return false;
    }
    FileManager* files = FileManager::get();
    if (!files) {
        error = "no file manager to read " + path;
        return false;
    }
    // The flag belongs to the shared file manager, so it is forced for this one load only and then
    // put back to what it was.
    const bool forced = files->bForceDisk;
    files->bForceDisk = true;
    data.reset(files->load(UString(path.c_str()), &size));
    files->bForceDisk = forced;
    return true;
}

bool present(const std::string& path) {
    std::error_code failure;
    // symlink_status looks at the entry itself, so a dangling link counts as present and its name
    // is not taken for a free one.
    return fs::exists(fs::symlink_status(path, failure));
}

// Moves from to to when from exists; false only when it exists and could not be moved.
bool moveIfThere(const std::string& from, const std::string& to, std::string& error) {
    // A gap in the numbered snapshots is normal, for instance when only one or two have been
    // written so far.
    if (!present(from))
        return true;
    std::error_code failure;
    fs::rename(from, to, failure);
    if (failure) {
        error = "could not move " + from + " to " + to + ": " + failure.message();
        return false;
    }
    return true;
}

} // namespace

TestEnvironment::TestEnvironment() {
    bDeleteWhenClosed = true;
    bEscapeCloses = false;
    // Played, the level's HUD holds the top of the view; edited, the property sheet its
    // top-right corner.
    bFpsAtBottom = true;
    // Remembered before makeServer runs, because a new server takes over the input events.
    if (qel && qel->eventManager)
        inputRoleBefore.set(qel->eventManager->pRole.get());
    server = makeServer(true, 2);
    server->loadState(nullptr);
    server->seedLevel(LevelRandom::freshSeed());
}

TestEnvironment::~TestEnvironment() {
    if (openedEnvironment == this)
        openedEnvironment = nullptr;
    delete server;
    server = nullptr;
    if (qel && qel->eventManager && inputRoleBefore)
        qel->eventManager->pRole.set(inputRoleBefore.get());
}

MyServer* TestEnvironment::makeServer(bool editing, int hostMode) const {
    MyServer* made =
        new MyServer(Config::getEditionName(), Config::getVersionNumber(), currentPlayerName(), hostMode, 4);
    // The emulated loopback: nothing outside the process can reach the designer's level.
    made->connection = new NetConnection(NetAddress(UString("localhost"), 0));
    made->bOwnsConnection = true;
    made->bEditing = editing;
    return made;
}

// Loads into a separate server, so the current one stays in place until the caller swaps them.
// path is where the bytes come from, while levelFile is the name given to loadLevel and used in
// the message below: on a mode switch path is './levels/editorstate.dat.0' and levelFile can be
// './levels/cave.lev'.
MyServer* TestEnvironment::loadServer(const std::string& path, bool editing, const std::string& levelFile) {
    std::unique_ptr<uint8_t[]> data;
    int32_t size = 0;
    std::string error;
    if (!readFromDisk(path, data, size, error)) {
        report("Could not load the level: " + error + ".");
        return nullptr;
    }
    // Taken before makeServer, since making a server can change the current role.
    NetRole* previous = NetRole::current();
    MyServer* fresh = makeServer(editing, 0);
    UString refused;
    const bool loaded = fresh->loadLevel(UString(levelFile.c_str()), data.get(), size, &refused);
    MyRootObject* root = loaded && fresh->root && IS_KIND_OF(fresh->root, MyRootObject)
                             ? static_cast<MyRootObject*>(fresh->root)
                             : nullptr;
    if (!root || !root->gameController) {
        // Two failures meet here: data that loaded but has no level controller gets a message of
        // its own, and refused data passes on the reason loadLevel gave.
        report(loaded ? "Could not load the level: " + levelFile + " holds no level." : std::string(refused.c_str()));
        delete fresh;
        NetRole::setCurrent(previous);
        // The new server took the input events; they go back to the one that stays.
        if (qel && qel->eventManager)
            qel->eventManager->pRole.set(server);
        return nullptr;
    }
    // A level played here draws from a fresh seed, as one the player starts from the map does.
    fresh->seedLevel(LevelRandom::freshSeed());
    return fresh;
}

// Takes ownership of fresh, which must not be null. The role is set after the old server is
// deleted, so whatever that deletion does to the current role does not last.
void TestEnvironment::replaceServer(MyServer* fresh) {
    delete server;
    server = fresh;
    NetRole::setCurrent(server);
    nameTheLevel();
}

void TestEnvironment::nameTheLevel() {
    // Played here, a level is the one the editor names, not the player's place on the map.
    GameController* c = controller();
    Editor* e = editor();
    if (!c || !e)
        return;
    c->playedLevelName = e->levelName;
    c->playedLevelNumber = levelNameToNumber(e->levelName);
}

// Looked up through the server on each call and not cached, because a swap replaces the server it
// hangs from.
GameController* TestEnvironment::controller() const {
    if (!server || !server->root || !IS_KIND_OF(server->root, MyRootObject))
        return nullptr;
    return static_cast<MyRootObject*>(server->root)->gameController;
}

Editor* TestEnvironment::editor() const {
    GameController* c = controller();
    if (!c || !c->editor || !IS_KIND_OF(c->editor, Editor))
        return nullptr;
    return static_cast<Editor*>(c->editor);
}

UString TestEnvironment::checkedLevelName(const char* action) const {
    Editor* e = editor();
    if (!e) {
        report(std::string("Cannot ") + action + " the level: it has no editor.");
        return UString();
    }
    if (!Editor::isValidLevelName(e->levelName)) {
        report(std::string("Cannot ") + action + " the level: '" + e->levelName.c_str() +
               "' is not a level name (1 to 32 letters, digits, '_' or '-').");
        return UString();
    }
    return e->levelName;
}

bool TestEnvironment::loadLevel(const UString& levelName) {
    // Checked before the name becomes part of a path: 'a/b' is refused, since '/' is not among the
    // characters allowed.
    if (!Editor::isValidLevelName(levelName)) {
        report(std::string("Refused level name '") + levelName.c_str() +
               "': a level name is 1 to 32 letters, digits, '_' or '-'.");
        return false;
    }
    MyServer* fresh = loadServer(levelPath(levelName), true, levelPath(levelName));
    if (!fresh)
        return false;
    replaceServer(fresh);
    // The file is named after the level it was loaded from, whatever name it carries inside.
    if (Editor* e = editor())
        e->levelName = levelName;
    // Called again because replaceServer ran it while the editor still had the name stored in the
    // file.
    nameTheLevel();
    playTestSound("pop", false);
    return true;
}

QelBase* TestEnvironment::pickObject(int* skip) {
    return server && server->bEditing ? server->pickObject(skip) : nullptr;
}

void TestEnvironment::tickContents(double time, double dt) {
    if (server)
        server->tick(time, dt);
    Context::tickContents(time, dt);
    GameController* c = controller();
    if (!c || c->editorRequest == REQUEST_NONE)
        return;
    // A request that fails is not tried again frame after frame.
    const int request = c->editorRequest;
    c->editorRequest = REQUEST_NONE;
    switch (request) {
    case REQUEST_SWITCH: switchMode(); break;
    case REQUEST_RELOAD: reload(); break;
    case REQUEST_SAVE: save(); break;
    default: break;
    }
}

void TestEnvironment::renderContents() {
    if (server)
        server->render();
}

void TestEnvironment::switchMode() {
    const bool editing = server->bEditing;
    // Leaving the editor plays the state just kept, with what is typed into an open row;
    // coming back from play restores it and throws the play state away.
    if (editing) {
        commitOpenEdit();
        // Without a new snapshot nothing is switched, as the load below would bring back an older
        // state.
        if (!writeSnapshot())
            return;
    }
    // The snapshot holds the level the editor names: a refusal names that level's file.
    const UString name = editor() ? editor()->levelName : UString();
    // The new mode is the opposite of the old one: from editing, snapshot 0 loads with false and
    // is played; from playing, the same snapshot loads with true and is edited again.
    MyServer* fresh =
        loadServer(snapshotPath(0), !editing, Editor::isValidLevelName(name) ? levelPath(name) : snapshotPath(0));
    if (!fresh)
        return;
    replaceServer(fresh);
    ContextManager* stack = ContextManager::ofApplication();
    if (stack && stack->fader)
        stack->fader->target = 0.0f;
}

bool TestEnvironment::writeSnapshot() {
    std::error_code failure;
    // The result is not tested here: without the directory writeTemporary cannot create its file,
    // and that failure is reported.
    fs::create_directories(LEVELS, failure);
    const std::string newest = snapshotPath(0);
    std::string error;
    if (!LevelFileWriter::writeTemporary(server, newest, error)) {
        report("Could not keep the editing state: " + error + ".");
        return false;
    }
    // Only a complete snapshot moves the older ones along.
    const std::string temporary = LevelFileWriter::temporaryPath(newest);
    bool moved = true;
    // The rotation starts at the oldest end so that no rename lands on a snapshot still to be
    // moved: .3 is removed, .2 becomes .3, .1 becomes .2 and .0 becomes .1, which frees .0 for the
    // temporary file.
    fs::remove(snapshotPath(SNAPSHOTS - 1), failure);
    if (failure) {
        error = "could not remove " + snapshotPath(SNAPSHOTS - 1) + ": " + failure.message();
        moved = false;
    }
    for (int i = SNAPSHOTS - 2; moved && i >= 0; --i)
        moved = moveIfThere(snapshotPath(i), snapshotPath(i + 1), error);
    if (moved) {
        fs::rename(temporary, newest, failure);
        if (failure) {
            error = "could not move " + temporary + " to " + newest + ": " + failure.message();
            moved = false;
        }
    }
    if (!moved) {
        report("Could not keep the editing state: " + error + ".");
        fs::remove(temporary, failure);
    }
    return moved;
}

void TestEnvironment::commitOpenEdit() {
    Editor* e = editor();
    if (!e)
        return;
    // As a click reaches the level's objects: with the level's role current.
    NetRole* previous = NetRole::current();
    NetRole::setCurrent(server);
    e->commitOpenEdit();
    NetRole::setCurrent(previous);
}

void TestEnvironment::reload() {
    const UString name = checkedLevelName("reload");
    if (name.empty())
        return;
    // Keeps the mode, so a level being played reloads into play. Edits made since the last save
    // are dropped.
    MyServer* fresh = loadServer(levelPath(name), server->bEditing, levelPath(name));
    if (!fresh)
        return;
    replaceServer(fresh);
    // This is the new server's editor; it takes the name the reload was asked for, whatever the
    // file holds.
    if (Editor* e = editor())
        e->levelName = name;
    nameTheLevel();
}

// The order protects the old level: the new state is written in full to the temporary file, the
// old file moves to a backup, and only then does the temporary file take its name. A failure on
// the way removes the temporary file, and if the last rename fails the backup is moved back.
void TestEnvironment::save() {
    playTestSound("springboardSound", true);
    if (!server->bEditing)
        return;
    // What is typed into an open row is saved too (a level name among it).
    commitOpenEdit();
    const UString name = checkedLevelName("save");
    if (name.empty())
        return;
    const std::string path = levelPath(name);
    std::error_code failure;
    fs::create_directories(LEVELS, failure);
    std::string error;
    if (!LevelFileWriter::writeTemporary(server, path, error)) {
        report("Could not save " + path + ": " + error + ".");
        return;
    }
    const std::string temporary = LevelFileWriter::temporaryPath(path);
    std::string backup;
    if (present(path)) {
        fs::create_directories(BACKUPS, failure);
        if (failure) {
            report("Could not save " + path + ": could not create " + BACKUPS + ": " + failure.message() + ".");
            fs::remove(temporary, failure);
            return;
        }
        // Two saves within a second get the same date stamp; each keeps its own backup.
        const std::string stamped =
            BACKUPS + std::string(name.c_str()) + ".lev." + makeDateTimeStamp(DateTime()).c_str();
        // Suffix 1 is the bare stamp; if that name is taken, 2 tries the stamp followed by '-2',
        // and so on up to 1000. A backup still empty afterwards means that no name was free.
        for (int suffix = 1; suffix <= MAX_BACKUP_SUFFIX && backup.empty(); ++suffix) {
            const std::string candidate = suffix == 1 ? stamped : stamped + "-" + std::to_string(suffix);
            if (!present(candidate))
                backup = candidate;
        }
        if (backup.empty())
            error = "no free backup name for " + stamped;
        else
            fs::rename(path, backup, failure);
        // With no free name the rename did not run and failure is still clear from
        // create_directories, so both conditions are needed.
        if (backup.empty() || failure) {
            if (!backup.empty())
                error = "could not move " + path + " to " + backup + ": " + failure.message();
            report("Could not save " + path + ": " + error + ".");
            fs::remove(temporary, failure);
            return;
        }
    }
    fs::rename(temporary, path, failure);
    if (failure) {
        report("Could not save " + path + ": could not move " + temporary + " into place: " + failure.message() + ".");
        // The old level goes back where it was.
        if (!backup.empty())
            fs::rename(backup, path, failure);
        fs::remove(temporary, failure);
    }
}

// The line is passed as an argument to '%s', so a percent sign in a name or a system message is
// not read as a format.
void TestEnvironment::report(const std::string& line) const { qelConsole("%s", line.c_str()); }

TestEnvironment* TestEnvironment::opened() { return openedEnvironment; }

bool TestEnvironment::executeCommand(Console* console, const UString& commandLine) {
    const std::string line = commandLine.c_str();
    // The space in 'edit ' keeps longer words apart: 'edit cave' is this command, 'editor' is not.
    if (line != "edit" && line.rfind("edit ", 0) != 0)
        return false;
    // A designer's command: unknown to a player's console.
    if (!qel || qel->bDebugLock)
        return false;
    if (openedEnvironment) {
        // Only a request: openedEnvironment stays set until the destructor runs. A name typed
        // after 'edit' is ignored here.
        openedEnvironment->bCloseRequested = true;
        console->print("Test environment closed.");
        return true;
    }
    // 'edit cave' has 9 characters and substr(5) gives 'cave'; 'edit' alone has 4 and gives an
    // empty name. The loops below trim spaces, so 'edit' followed only by spaces also means an
    // empty level.
    std::string name = line.size() > 4 ? line.substr(5) : std::string();
    while (!name.empty() && name.front() == ' ')
        name.erase(name.begin());
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (!name.empty() && !Editor::isValidLevelName(UString(name.c_str()))) {
        console->print("Refused level name '%s': a level name is 1 to 32 letters, digits, '_' or '-'.", name.c_str());
        return true;
    }
    if (!global || !global->contextManager) {
        console->print("There is no screen stack to open the test environment on.");
        return true;
    }
    // Held by the unique_ptr until the push, so a level that does not load destroys the
    // environment again, and its destructor hands the input events back to the earlier role.
    // loadLevel has already reported the reason by then.
    auto environment = std::make_unique<TestEnvironment>();
    if (!name.empty() && !environment->loadLevel(UString(name.c_str())))
        return true;
    openedEnvironment = environment.get();
    global->push(environment.release());
    if (name.empty())
        console->print("Test environment opened on an empty level.");
    else
        console->print("Test environment opened on %s.", levelPath(UString(name.c_str())).c_str());
    return true;
}
