#include "LevelReplay.h"

#include <cstdlib>
#include <memory>

#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/ContextBlender.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "net/NetConnection.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "scene/Context.h"

namespace levelreplay {

namespace {

// A fixed seed: what a level does at random comes out the same on every run of a file.
constexpr unsigned SEED = 20261215;

// The level's server as the level screen (mode 2) or the editor's test environment (mode 0)
// makes it: on the emulated loopback, never a socket.
std::unique_ptr<MyServer> makeServer(bool editing) {
    auto server = std::make_unique<MyServer>("BramboXmasdemo", 1.11, "Player", editing ? 0 : 2, 4);
    server->connection = new NetConnection(NetAddress(0x7F000001u, 0));
    server->bOwnsConnection = true;
    server->bEditing = editing;
    return server;
}

// A server is never deleted while it is the current role.
struct ServerOwner {
    std::unique_ptr<MyServer> server;
    ~ServerOwner() {
        if (server && NetRole::current() == server.get())
            NetRole::setCurrent(nullptr);
    }
};

GameController* controllerOf(MyServer* server) {
    if (!server->root || !IS_KIND_OF(server->root, MyRootObject))
        return nullptr;
    return static_cast<MyRootObject*>(server->root)->gameController;
}

// The keys of frame i: the pig runs right and left, jumps, ducks and uses what it carries; once
// the level plays (after its introduction) the map, the statistics and the pause menu open and
// close again.
void setKeys(int i) {
    QelInput* input = qel ? qel->input : nullptr;
    if (!input)
        return;
    for (int k = 0; k < key::KEY_COUNT; ++k) {
        input->oldKeys[k] = input->keys[k];
        input->keys[k] = 0;
    }
    input->keys[(i / 20) % 3 == 2 ? key::DIK_LEFT : key::DIK_RIGHT] = 1;
    input->keys[key::DIK_UP] = i % 15 == 0;
    input->keys[key::DIK_DOWN] = i % 40 == 39;
    input->keys[key::DIK_SPACE] = i % 30 < 4;
    input->keys[key::DIK_M] = i == PLAY_FRAMES - 14 || i == PLAY_FRAMES - 12;
    input->keys[key::DIK_RETURN] = i == PLAY_FRAMES - 9 || i == PLAY_FRAMES - 7;
    input->keys[key::DIK_ESCAPE] = i == PLAY_FRAMES - 4 || i == PLAY_FRAMES - 2;
}

void runFrames(MyServer* server, int frames, const std::function<void(double)>& advance) {
    if (GameController* controller = controllerOf(server))
        qel->currentContext = controller->contextGame;
    for (int i = 0; i < frames && server->roleState == 0; ++i) {
        setKeys(i);
        // The frame's statistics start from zero, as the engine's frame starts them.
        for (int32_t& counter : qel->stats)
            counter = 0;
        ++qel->frameCounter;
        advance(FRAME);
        server->tick(0.0, FRAME);
        server->render();
    }
    qel->currentContext = nullptr;
    NetRole::setCurrent(server);
}

// What the property sheet shows of every object: each property's text.
void showProperties(Property* list) {
    for (BasicLink* node = list->firstChild; node; node = node->next) {
        Property* property = static_cast<Property*>(node);
        property->value2string();
        showProperties(property);
    }
}

void showEveryObject(MyServer* server) {
    for (const auto& [id, object] : server->objectMap) {
        std::unique_ptr<PropertyContainer> properties(object->getProperties());
        showProperties(properties.get());
    }
}

// Loads the bytes into the server; the refusal when it refused them.
bool load(MyServer* server, const std::string& name, const uint8_t* data, size_t size, std::string& refusal) {
    UString error;
    const bool loaded = server->loadLevel(UString(name.c_str()), data, static_cast<int>(size), &error);
    if (!loaded)
        refusal = error.c_str();
    return loaded;
}

} // namespace

Outcome replay(const std::string& name, const uint8_t* data, size_t size,
               const std::function<void(double seconds)>& advance) {
    Outcome outcome;
    // What the caller had: its role, its screen and its frame time come back at the end.
    NetRole* previous = NetRole::current();
    Context* previousContext = qel->currentContext;
    const FrameLimiter previousFrames = qel->frameLimiter;
    qel->currentContext = nullptr;
    qel->frameLimiter.previousFrameTime = 0.0;
    qel->frameLimiter.lastFrameTime = FRAME;

    srand(SEED);
    {
        ServerOwner played{makeServer(false)};
        outcome.played = load(played.server.get(), name, data, size, outcome.refusal);
        if (outcome.played)
            runFrames(played.server.get(), PLAY_FRAMES, advance);
    }

    srand(SEED);
    std::string editRefusal;
    std::unique_ptr<Packet> saved;
    {
        ServerOwner edited{makeServer(true)};
        outcome.edited = load(edited.server.get(), name, data, size, editRefusal);
        if (outcome.edited) {
            runFrames(edited.server.get(), EDIT_FRAMES, advance);
            showEveryObject(edited.server.get());
            NetRole::setCurrent(edited.server.get());
            saved.reset(edited.server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
        }
    }
    if (saved) {
        ServerOwner again{makeServer(true)};
        std::string refusal;
        if (!load(again.server.get(), name, saved->start, static_cast<size_t>(saved->getContentLength()), refusal))
            outcome.fault = "the level as the editor saves it is refused: " + refusal;
    }
    NetRole::setCurrent(previous);
    qel->currentContext = previousContext;
    qel->frameLimiter = previousFrames;

    if (outcome.refusal.empty())
        outcome.refusal = editRefusal;
    if (!editRefusal.empty() && editRefusal.find(name) == std::string::npos && outcome.fault.empty())
        outcome.fault = "the editor's refusal does not name the file: " + editRefusal;
    // The editor takes every level that plays (and more: one without its pig, say).
    if (outcome.played && !outcome.edited && outcome.fault.empty())
        outcome.fault = "the file is played but refused by the editor: " + outcome.refusal;
    if (!outcome.refusal.empty() && outcome.refusal.find(name) == std::string::npos && outcome.fault.empty())
        outcome.fault = "the refusal does not name the file: " + outcome.refusal;
    return outcome;
}

} // namespace levelreplay
