#pragma once
// The level designers' harness: a screen with a game server of its own in which one level is
// edited, played, reloaded and saved. The level controller's request code drives it (3 switches
// between editing and playing, 1 reloads the level file, 2 saves it). Editing state is kept in
// snapshots "./levels/editorstate.dat.0" (newest) to ".3"; a save replaces "./levels/<name>.lev"
// whole and keeps the old file under "./levels/backups/". Every file is written complete to a
// temporary file first, and a failure is reported on the console and keeps the current server,
// its level and its mode. The server runs on the emulated loopback and never opens a socket.
//
// The console command "edit <name>" (only while the debug lock is open) opens an environment on
// "./levels/<name>.lev", "edit" alone on an empty level, and "edit" again closes it.
#include <string>

#include "engine/UString.h"
#include "object/ReferenceBase.h"
#include "scene/Context.h"

class Console;
class Editor;
class GameController;
class MyServer;
class NetRole;

class TestEnvironment : public Context {
public:
    enum Request { REQUEST_NONE = 0, REQUEST_RELOAD = 1, REQUEST_SAVE = 2, REQUEST_SWITCH = 3 };

    // Editing an empty level.
    TestEnvironment();
    ~TestEnvironment() override;

    // Loads "./levels/<levelName>.lev" from the disk into a new server in editing mode and names
    // the editor's level after it. False, with a console line, when the name is not a valid
    // level name or the file is missing or damaged; the current server stays then.
    bool loadLevel(const UString& levelName);

    QelBase* pickObject(int* skip) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The console's "edit" command; false for any other line.
    static bool executeCommand(Console* console, const UString& commandLine);
    // The environment the console command opened, while it is open.
    static TestEnvironment* opened();

    // Owned; replaced on a reload and on a switch between editing and playing.
    MyServer* server = nullptr;

    static constexpr const char* SNAPSHOT = "./levels/editorstate.dat";
    static constexpr int SNAPSHOTS = 4;

private:
    // The role that took the input events before the environment; they go back to it when the
    // environment closes (a level screen below it keeps running).
    Reference<NetRole> inputRoleBefore{this};

    MyServer* makeServer(bool editing, int hostMode) const;
    // Reads the file at path from the disk into a new server with the editing flag; null
    // (reported) when the file is missing or refused. A refusal names levelFile, the level
    // file the state is of (a snapshot's is the level the editor names). The current role
    // stays the current server's.
    MyServer* loadServer(const std::string& path, bool editing, const std::string& levelFile);
    // Makes the new server the environment's, deleting the old one.
    void replaceServer(MyServer* fresh);
    // Tells the level controller which level it plays: the one the editor names.
    void nameTheLevel();
    GameController* controller() const;
    Editor* editor() const;
    // The editor's level name, or empty (reported) when there is none or it is not a valid one.
    UString checkedLevelName(const char* action) const;

    void switchMode();
    // What is typed into an open row of the editor's sheet goes to the row, as a click
    // elsewhere sends it; saving and playing do this first.
    void commitOpenEdit();
    void reload();
    void save();
    bool writeSnapshot();
    void report(const std::string& line) const;
};
