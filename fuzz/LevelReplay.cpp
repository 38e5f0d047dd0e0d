#include "LevelReplay.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/Global.h"
#include "engine/KeyNumbers.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/ContextBlender.h"
#include "game/world/ContextOverlay.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "net/NetConnection.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "render/Renderable.h"
#include "scene/Context.h"

namespace levelreplay {

namespace {

// A fixed seed: what a level does at random comes out the same on every run of a file.
constexpr unsigned SEED = 20261215;
// How long an overlay may take to open after its key, and to close after its dismiss key (it
// closes at a network tick of the role), and how long one is shown.
constexpr double OPEN_SECONDS = 0.5;
constexpr double CLOSE_SECONDS = 1.0;
constexpr double SHOW_SECONDS = 0.15;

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

MyRootObject* rootOf(MyServer* server) {
    return server->root && IS_KIND_OF(server->root, MyRootObject) ? static_cast<MyRootObject*>(server->root) : nullptr;
}

GameController* controllerOf(MyServer* server) {
    MyRootObject* root = rootOf(server);
    return root ? root->gameController : nullptr;
}

// The engine key of a control's first binding; 0 (no key) when it names none.
int keyOf(int control) {
    const int32_t k = global ? global->hst.keys[2 * control] : 0;
    return k > 0 && k < key::KEY_COUNT ? k : 0;
}

void releaseEveryKey() {
    if (QelInput* input = qel ? qel->input : nullptr) {
        std::memset(input->keys, 0, sizeof input->keys);
        std::memset(input->oldKeys, 0, sizeof input->oldKeys);
    }
}

// The keys of driving frame i: the pig runs right and left, jumps, ducks and uses what it
// carries or meets.
std::vector<int> drivingKeys(int i) {
    std::vector<int> down{keyOf((i / 20) % 3 == 2 ? HSTblock::CONTROL_LEFT : HSTblock::CONTROL_RIGHT)};
    if (i % 15 == 0)
        down.push_back(keyOf(HSTblock::CONTROL_UP));
    if (i % 40 == 39)
        down.push_back(keyOf(HSTblock::CONTROL_DOWN));
    if (i % 30 < 4)
        down.push_back(keyOf(HSTblock::CONTROL_FIRE));
    return down;
}

// Runs a server frame by frame as the level screen or the test environment runs it, each frame
// with the keys given for it, and keeps in the outcome what the play reached.
class Frames {
public:
    Frames(MyServer* server, Outcome& outcome, const std::function<void(double)>& advance)
        : server(server), outcome(outcome), advance(advance), seconds(qel->maxFrameDuration) {
        qel->frameLimiter.previousFrameTime = 0.0;
        qel->frameLimiter.lastFrameTime = seconds;
        if (GameController* controller = controllerOf(server))
            qel->currentContext = controller->contextGame;
        releaseEveryKey();
    }
    ~Frames() {
        releaseEveryKey();
        qel->currentContext = nullptr;
        NetRole::setCurrent(server);
    }

    // Whether the level still runs (it has neither finished nor been left).
    bool running() const { return server->roleState == 0; }

    // One frame with these keys down and every other up; false once the level no longer runs.
    bool frame(const std::vector<int>& down = {}) {
        if (!running())
            return false;
        if (QelInput* input = qel->input) {
            std::memcpy(input->oldKeys, input->keys, sizeof input->keys);
            std::memset(input->keys, 0, sizeof input->keys);
            for (int k : down)
                if (k > 0 && k < key::KEY_COUNT)
                    input->keys[k] = 1;
        }
        // The frame's statistics start from zero, as the engine's frame starts them.
        for (int32_t& counter : qel->stats)
            counter = 0;
        ++qel->frameCounter;
        advance(seconds);
        server->tick(0.0, seconds);
        server->render();
        NetRole::setCurrent(server);
        observe();
        return running();
    }

    // Frames with no key down until done holds, for at most the seconds; whether it held.
    bool until(const std::function<bool()>& done, double limit) {
        for (int i = 0; i < count(limit) && !done(); ++i)
            if (!frame())
                return false;
        return done();
    }

    int count(double limit) const { return std::max(1, static_cast<int>(limit / seconds + 0.5)); }

    ContextOverlay* overlay() {
        MyRootObject* root = rootOf(server);
        return root ? root->getOverlay() : nullptr;
    }

    // Where the level's pig is, from now on the place its moves are measured from.
    void startMeasuring() { start = pigPosition(pigAt); }

    // Opens an overlay with a fresh press of the key (any overlay still open is closed first):
    // whether one opened.
    bool open(int k) {
        close();
        return frame({k}) && until([this] { return overlay() != nullptr; }, OPEN_SECONDS);
    }

    // Closes the open overlay with fresh presses of its own dismiss key: whether none is open.
    bool close() {
        for (int i = 0; i < count(CLOSE_SECONDS) && overlay(); ++i) {
            const ContextOverlay* open = overlay();
            const int dismiss = open->dismissKey1 ? open->dismissKey1 : open->dismissKey2;
            if (!frame(i % 2 == 0 ? std::vector<int>{dismiss} : std::vector<int>{}))
                break;
        }
        return !overlay();
    }

private:
    // The pig's place, when the level has a pig.
    bool pigPosition(V3& at) {
        GameController* controller = controllerOf(server);
        QelBase* pig =
            controller && controller->pigList ? static_cast<QelBase*>(controller->pigList->firstChild) : nullptr;
        if (!pig || !IS_KIND_OF(pig, Renderable))
            return false;
        at = static_cast<Renderable*>(pig)->position;
        return true;
    }

    void observe() {
        if (GameController* controller = controllerOf(server))
            outcome.state = std::max(outcome.state, static_cast<int32_t>(controller->state));
        if (ContextOverlay* open = overlay(); open && open->objectUID != overlayId) {
            overlayId = open->objectUID;
            outcome.overlays.push_back(open->getRuntimeClass()->typeName.c_str());
        } else if (!open) {
            overlayId = 0;
        }
        V3 now;
        if (start && pigPosition(now))
            outcome.pigMoved = std::max(outcome.pigMoved, (now - pigAt).length());
    }

    MyServer* server;
    Outcome& outcome;
    const std::function<void(double)>& advance;
    const double seconds;
    bool start = false;
    V3 pigAt;
    int32_t overlayId = 0;
};

// The level played as a player meets it: its introduction, a drive, then every overlay.
void play(MyServer* server, Outcome& outcome, const std::function<void(double)>& advance) {
    Frames frames(server, outcome, advance);
    const GameController* controller = controllerOf(server);
    // A hint panel that opens on the way (the world stands still under it) is closed again.
    for (int i = 0; i < frames.count(INTRO_SECONDS) && controller->state < GameController::STATE_PLAYING; ++i)
        if (!(frames.overlay() ? frames.close() : frames.frame()))
            return;
    frames.startMeasuring();
    for (int i = 0; i < frames.count(DRIVE_SECONDS); ++i)
        if (!(frames.overlay() ? frames.close() : frames.frame(drivingKeys(i))))
            return;
    for (int control : {HSTblock::CONTROL_MAP, HSTblock::CONTROL_ALTFIRE}) {
        frames.open(keyOf(control));
        frames.until([] { return false; }, SHOW_SECONDS);
        frames.close();
    }
    // The pause menu last: its entries end the level.
    if (frames.open(key::DIK_ESCAPE)) {
        const int next = keyOf(HSTblock::CONTROL_DOWN), previous = keyOf(HSTblock::CONTROL_UP);
        for (int k : {next, 0, next, 0, previous, 0})
            frames.frame(k ? std::vector<int>{k} : std::vector<int>{});
        frames.close();
    }
}

void edit(MyServer* server, Outcome& outcome, const std::function<void(double)>& advance) {
    Frames frames(server, outcome, advance);
    for (int i = 0; i < EDIT_FRAMES; ++i)
        frames.frame(drivingKeys(i));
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

    srand(SEED);
    {
        ServerOwner played{makeServer(false)};
        outcome.played = load(played.server.get(), name, data, size, outcome.refusal);
        if (outcome.played)
            play(played.server.get(), outcome, advance);
    }

    srand(SEED);
    std::string editRefusal;
    std::unique_ptr<Packet> saved;
    {
        ServerOwner edited{makeServer(true)};
        outcome.edited = load(edited.server.get(), name, data, size, editRefusal);
        if (outcome.edited) {
            Outcome ignored;
            edit(edited.server.get(), ignored, advance);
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
