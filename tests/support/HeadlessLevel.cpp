#include "HeadlessLevel.h"

#include <algorithm>
#include <cstdlib>

#include "ClassRegistry.h"
#include "Manifest.h"
#include "StandInResources.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "engine/Logger.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "fx/ContextBlender.h"
#include "game/MyGlobal.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "audio/SoundProbe.h"
#include "language/Language.h"
#include "menu/items/GUIthemeStandard.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/Event.h"
#include "qel/Console.h"
#include "qel/QelClasses.h"
#include "object/Resources.h"
#include "render/FontQuad.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "render/NullGraphics.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include "scene/EventManager.h"

namespace u3test {

namespace {

// The pointer is cleared as well as the object deleted, so releasing a part twice, or one that was
// never made, does nothing.
template <class T>
void release(T*& part) {
    delete part;
    part = nullptr;
}

MyServer* makeServer() {
    MyServer* s = new MyServer("BramboXmasdemo", 1.11, "Player", 2, 4);
    s->connection = new NetConnection(NetAddress(0x7F000001u, 0));
    s->bOwnsConnection = true;
    return s;
}

} // namespace

// With no packet to read, loadState makes a new level, whose state is then written out. The result
// is null when loadState reports failure, so callers check it, as SetUp does.
std::unique_ptr<Packet> emptyLevelState() {
    // In edit mode the new level's play-time set-up adds nothing either.
    ScopedValue<LevelContents*> noContents(GameController::contents, nullptr);
    NetRole* previous = NetRole::current();
    MyServer* scratch = makeServer();
    scratch->bEditing = true;
    const bool made = scratch->loadState(nullptr);
    std::unique_ptr<Packet> state(made ? scratch->createStatePacket(PACKET_NETWORK | PACKET_DEBUG) : nullptr);
    // The current role is cleared before the delete and the caller's put back after it, so the
    // role is not left pointing at the deleted scratch server.
    NetRole::setCurrent(nullptr);
    delete scratch;
    NetRole::setCurrent(previous);
    return state;
}

RecordingVertexBuffers::RecordingVertexBuffers() : previous(DrawnVertices::set(this)) {}

// The recorder that was active before comes back, so nested recorders have to be destroyed in the
// reverse order of their making.
RecordingVertexBuffers::~RecordingVertexBuffers() { DrawnVertices::set(previous); }

void RecordingVertexBuffers::drawn(const VertexBuffer& buffer, Texture* texture, int type, int first, int count) {
    Draw draw{type, texture, {}};
    // The range is cut at the end of the buffer: first 4 and count 6 in a buffer of 8 record
    // vertices 4 to 7. They are copied, so later changes to the buffer don't alter the record; the
    // texture is only a pointer.
    for (int i = first; i < first + count && i < buffer.count; ++i)
        draw.vertices.push_back(buffer.vertices[i]);
    draws.push_back(std::move(draw));
}

// Records the one-shot sounds that level objects play at themselves into the fixture.
class HeadlessLevel::SoundsAt : public SoundProbe {
public:
    explicit SoundsAt(HeadlessLevel* level) : level(level) {}
    void playedAt(QelBase*, Sound* sound, float volume, float pan, bool forced) override {
        // The probe is handed the sound itself, so its name comes from a reverse look-up in the
        // level's resources, which must therefore outlive the probe.
        const UString name = level->resources->getName(sound);
        level->playedSounds.push_back({name.c_str(), volume, pan, forced});
    }

private:
    HeadlessLevel* level;
};

// Both are defined here because SoundsAt is complete only in this file, and the unique_ptr to it
// needs the full type to delete it.
HeadlessLevel::HeadlessLevel() = default;
HeadlessLevel::~HeadlessLevel() = default;

void HeadlessLevel::SetUp() {
    // The plus turns the lambda into a plain function pointer. A temporary MyGlobal is enough, as
    // it is wanted only for its class registration.
    u3test::registerClasses({registerEngineClasses, +[] { MyGlobal().registerClasses(); }}, {});
    engine->logger = new Logger();
    engine->graphics = new NullGraphics();
    console = new Console();
    engine->console = console;
    resources = std::make_unique<ResourceManager>();
    engine->resourceManager = resources.get();
    events = std::make_unique<EventManager>();
    engine->eventManager = events.get();
    engine->network = new QelNetwork();
    engine->language = new Language();
    engine->language->setCurrentLanguage(0);
    engine.setFrameDelta(FRAME);
    for (const char* name :
         {"editor_icons:0", "editor_icons:1", "editor_areas:0", "editor_areas:1", "editor_circle:0", "editor_arrow:0",
          "editor_symbols:0", "editor_symbols:1", "editor_symbols:2", "editor_symbols:3"})
        addSkin(name);
    addFont("fontTiny");
    addMenuStandIns();
    addSheetStandIns();
    soundsAt = std::make_unique<SoundsAt>(this);

    std::unique_ptr<Packet> state = emptyLevelState();
    ASSERT_NE(state, nullptr);
    server = newServer();
    // Editing is on only while the state is read, so that the play-time set-up adds nothing; after
    // that the level is in play mode.
    server->bEditing = true;
    ASSERT_TRUE(server->loadState(state.get())) << state->failure();
    server->bEditing = false;
    root = static_cast<MyRootObject*>(server->root);
    controller = root->gameController;
    NetRole::setCurrent(server);
    engine->currentContext = controller->contextGame;
    // Seeded last, so that random numbers drawn while the level was built don't shift the ones a
    // test gets.
    srand(SEED);
    server->seedLevel(SEED);
}

void HeadlessLevel::TearDown() {
    // The probe goes first because it reaches into the fixture's resources. The engine's context
    // and the current role are cleared next, since both point into the server's level.
    soundsAt.reset();
    engine->currentContext = nullptr;
    NetRole::setCurrent(nullptr);
    delete server;
    server = nullptr;
    engine->eventManager = nullptr;
    events.reset();
    engine->resourceManager = nullptr;
    resources.reset();
    ownedResources.clear();
    // Set only when SetUp found no application. One that a fixture brought stays in global for the
    // fixture to remove, and global is cleared only while it still points at the level's own.
    if (sheetApplication) {
        if (global == sheetApplication.get())
            global = nullptr;
        sheetApplication.reset();
    }
    // What SetUp gave the engine goes with the level (in the engine's own shutdown order), so
    // that a test may set a level up again.
    release(engine->language);
    release(engine->network);
    release(engine->console);
    console = nullptr;
    release(engine->graphics);
    release(engine->logger);
}

void HeadlessLevel::addSheetStandIns() {
    if (!global) {
        sheetApplication = std::make_unique<MyGlobal>();
        // Only the editor's sheet needs it: the level plays no music and shows no tutorial
        // hints on its account (the headless pictures have no textures to stretch a bubble on).
        sheetApplication->hst.bInGameMusic = 0;
        sheetApplication->hst.bTutorial = 0;
        global = sheetApplication.get();
    }
    // Every font the game has, as the loader sets them (the hint panels' titles, say, are drawn
    // in the large font): the one registered under its name, else one registered under none,
    // so that a fixture may still register its own under that name.
    for (const char* name :
         {"fontTiny", "fontSmall", "fontSmallOutline", "fontMedium", "fontMediumOutline", "fontLarge"}) {
        // This is the address of the application's font pointer, so writing through it sets the
        // member itself. A font that is already set is kept.
        FontQuad** member = global->fontMember(name);
        if (*member)
            continue;
        *member = findResourceIfAny<FontQuad>(name);
        if (*member)
            continue;
        // Of the six names, SetUp has registered fontTiny and fontMedium by now, so those are
        // found above; a name such as fontLarge ends up here unless a fixture registered it. This
        // font is owned but not entered in the manager.
        auto font = std::make_unique<FontQuad>();
        *member = font.get();
        ownedResources.push_back(std::move(font));
    }
    // The application deletes its theme when it goes.
    if (!global->themeStandard)
        global->themeStandard = std::make_shared<GUIthemeStandard>();
}

MyServer* HeadlessLevel::newServer() { return makeServer(); }

void HeadlessLevel::addMenuStandIns() {
    // Textures on the null graphics device: an item's frame and highlight are its frames 0 and 1.
    const auto texture = [this](const char* name, int frames) {
        auto made = std::make_unique<Texture>(96, 96, 0);
        // Counts from whatever skins the texture was made with, so it ends with at least the asked
        // number. With 2 frames, name:0, name:1 and the bare name are all registered.
        while (static_cast<int>(made->skins.size()) < frames) {
            Quad* quad = new Quad();
            quad->pTexture = made.get();
            quad->pixelRect = ImageRect(0, 0, 96, 96);
            quad->setUVFromPixelRect(made.get());
            quad->updateSize();
            made->skins.push_back(quad);
        }
        for (size_t i = 0; i < made->skins.size(); ++i)
            resources->addResource(formatString("%s:%d", name, static_cast<int>(i)), made->skins[i]);
        resources->addResource(name, made.get());
        ownedResources.push_back(std::move(made));
    };
    for (const char* name : {"gui-game-button", "gui-game-editbox"})
        texture(name, 2);
    // The editor's property sheet is made of the standard theme's buttons and edit boxes: three
    // looks each, side by side.
    for (const char* name : {"gui-standard-button", "gui-standard-editbox"}) {
        auto made = std::make_unique<Texture>(48, 16, 0);
        // The texture's first skins would come before the three looks and shift their indices.
        // They are raw pointers, so clearing the vector alone would not free them.
        for (Skin* skin : made->skins)
            delete skin;
        made->skins.clear();
        for (int look = 0; look < 3; ++look) {
            Quad* quad = new Quad();
            quad->pTexture = made.get();
            // Look 1, for example, covers pixels 16 to 32 of the 48 across.
            quad->pixelRect = ImageRect(16 * look, 0, 16 * (look + 1), 16);
            quad->setUVFromPixelRect(made.get());
            quad->updateSize();
            made->skins.push_back(quad);
        }
        resources->addResource(name, made.get());
        ownedResources.push_back(std::move(made));
    }
    for (const char* name : {"gui-game-square", "gui-game-square-opaque", "horizontalRuler"})
        texture(name, 1);
    addFont("fontMedium");
}

// A manifest that can't be read ends only this method with a fatal failure, so the calling test
// has to check HasFatalFailure before it goes on.
void HeadlessLevel::addDataSetStandIns() {
    manifest::Manifest list;
    std::string error;
    ASSERT_TRUE(manifest::read(std::string(U3_SOURCE_DIR) + "/data/manifest.txt", list, error)) << error;
    for (const manifest::Item& item : list.items) {
        if (resources->find(UString(item.name.c_str()), false))
            continue;
        if (item.kind == "texture") {
            auto made = std::make_unique<Texture>(16, 16, 0);
            for (int i = 0; i < item.frames; ++i) {
                Quad* quad = new Quad();
                quad->pTexture = made.get();
                quad->pixelRect = ImageRect(0, 0, 16, 16);
                quad->setUVFromPixelRect(made.get());
                quad->updateSize();
                made->skins.push_back(quad);
                // The level registers some frames on their own (the editor's icons).
                const UString frameName = formatString("%s:%d", item.name.c_str(), i);
                // A frame's name may be taken although its texture's is not, as SetUp registers
                // editor_icons:0 but not editor_icons; the earlier skin then stays.
                if (item.registerFrames && !resources->find(frameName, false))
                    resources->addResource(frameName, quad);
            }
            resources->addResource(UString(item.name.c_str()), made.get());
            ownedResources.push_back(std::move(made));
        } else if (item.kind == "image") {
            ownedResources.push_back(standins::standInImage(item));
            resources->addResource(UString(item.name.c_str()), ownedResources.back().get());
        } else if (item.kind == "sound") {
            addSound(item.name);
        } else if (item.kind == "music") {
            // A stream, as the loader makes one: the level's start takes its music as a stream,
            // and a stream has no class of its own by which a look-up could tell a sound from it.
            // Without a sound device it loads nothing.
            ownedResources.push_back(std::make_unique<SoundStream>(UString(), true));
            resources->addResource(UString(item.name.c_str()), ownedResources.back().get());
        } else if (item.kind == "font") {
            addFont(item.name);
        }
    }
}

// Writes the number into a packet, rewinds it and lets the first property of that name read it
// back, so the property's own checks apply. The property list is a temporary that goes when the
// method returns.
bool HeadlessLevel::readAsFileBrings(QelBase* object, const std::string& property, int32_t value) {
    std::unique_ptr<PropertyContainer> properties(object->getProperties());
    for (BasicLink* node = properties->firstChild; node; node = node->next) {
        Property* p = static_cast<Property*>(node);
        if (p->name != property.c_str())
            continue;
        Packet bytes(PACKET_NETWORK | PACKET_DEBUG);
        bytes.doInt(&value);
        bytes.rewindToRead();
        p->netSerializeProperty(&bytes);
        return !bytes.failed();
    }
    return false;
}

int HeadlessLevel::countMapped(const RuntimeClass* c) const {
    int n = 0;
    // The class is compared exactly, so objects of a derived class are not counted. The comparison
    // adds 0 or 1.
    for (const auto& [id, object] : server->objectMap)
        n += object->getRuntimeClass() == c;
    return n;
}

// The keys are written before the tick that is to see them, and keys from an earlier frame are not
// carried over: a key held for three frames is passed three times.
void HeadlessLevel::frame(const std::vector<int>& down, const std::vector<int>& downBefore, int modifiers) {
    setKeys(down, downBefore, modifiers);
    engine->frameCounter++;
    clock.advanceSeconds(FRAME);
    server->tick(0.0, FRAME);
    // Code that runs between frames must find this server as the current role, whatever the tick
    // left there.
    NetRole::setCurrent(server);
}

void HeadlessLevel::frameOf(double seconds, const std::vector<int>& down, const std::vector<int>& downBefore) {
    // This length stays in the engine after the call, as frame() doesn't set the frame delta.
    engine.setFrameDelta(seconds);
    setKeys(down, downBefore);
    engine->frameCounter++;
    clock.advanceSeconds(seconds);
    server->tick(0.0, seconds);
    NetRole::setCurrent(server);
}

void HeadlessLevel::setFrameNumber(int number) { engine->frameCounter = number; }

// Both tables are wiped first, so the arguments are the whole state. A key only in down is newly
// pressed, one in both is held, and one only in downBefore has just been let go.
void HeadlessLevel::setKeys(const std::vector<int>& down, const std::vector<int>& downBefore, int modifiers) {
    QelInput& input = engine.input();
    for (int k = 0; k < key::KEY_COUNT; ++k)
        input.keys[k] = input.oldKeys[k] = 0;
    for (int k : down)
        input.keys[k] = 1;
    for (int k : downBefore)
        input.oldKeys[k] = 1;
    input.modifiers = modifiers;
}

void HeadlessLevel::setMouse(V3 before, V3 now) {
    Context* game = controller->contextGame;
    game->mouseWorldPosPrev = before;
    game->mouseWorldPos = now;
    // The movement is kept in step with the two positions: from (10, 0, 0) to (14, 3, 0) it is (4,
    // 3, 0).
    game->mouseWorldDelta = V3(now.x - before.x, now.y - before.y, now.z - before.z);
}

void HeadlessLevel::setEditing(bool on) { server->bEditing = on; }

// Calls the object's handler directly, with no queue and no tick. The event lives on the stack for
// this call only, while the keys stay down until they are next written.
bool HeadlessLevel::send(QelBase* object, int code, const std::vector<int>& keys, int modifiers) {
    setKeys(keys, {}, modifiers);
    Event event;
    event.code = code;
    event.source = event.target = object;
    event.manager = events.get();
    return object->onEvent(&event);
}

bool HeadlessLevel::pressKey(QelBase* object, int key, int modifiers, const std::vector<int>& held) {
    std::vector<int> keys = held;
    // The key joins the held ones, and send marks none of them as down before, so all of them
    // count as newly pressed.
    keys.push_back(key);
    return send(object, EVENT_KEY, keys, modifiers);
}

Skin* HeadlessLevel::addSkin(const std::string& name, float width, float height) {
    // A fixture may ask again for a picture the level already provides: it gets that one, sized
    // as it asks.
    if (Skin* existing = dynamic_cast<Skin*>(resources->find(UString(name.c_str()), false))) {
        // The size is overwritten even when the caller gives none: the defaults make it 32 by 32
        // for everyone who uses this skin.
        existing->width = width;
        existing->height = height;
        return existing;
    }
    auto skin = std::make_unique<Skin>();
    skin->width = width;
    skin->height = height;
    Skin* result = skin.get();
    resources->addResource(UString(name.c_str()), result);
    ownedResources.push_back(std::move(skin));
    return result;
}

Quad* HeadlessLevel::addImage(const std::string& name, int width, int height) {
    auto made = std::make_unique<Texture>(width, height, 0);
    // Only the texture's first skin is registered, but the texture is what is owned, so the image
    // lives as long as its texture.
    Quad* image = static_cast<Quad*>(made->skins.front());
    resources->addResource(UString(name.c_str()), image);
    ownedResources.push_back(std::move(made));
    return image;
}

FontQuad* HeadlessLevel::addFont(const std::string& name) {
    auto font = std::make_unique<FontQuad>();
    FontQuad* result = font.get();
    resources->addResource(UString(name.c_str()), result);
    ownedResources.push_back(std::move(font));
    return result;
}

Sound* HeadlessLevel::addSound(const std::string& name) {
    // Without a sound device a sound loads nothing: only its name and pitch range matter.
    auto sound = std::make_unique<Sound>(UString(name.c_str()), false, 1);
    Sound* result = sound.get();
    resources->addResource(UString(name.c_str()), result);
    ownedResources.push_back(std::move(sound));
    return result;
}

// The object is registered with the server before it joins the list. The position is set after
// local_construct, so nothing done there can override it.
A99Object* HeadlessLevel::addObject(V3 position) {
    A99Object* object = new A99Object();
    server->registerObject(object, 0);
    controller->objectList->netAdd(object);
    object->local_construct();
    object->setPosition(position);
    return object;
}

A99Object* HeadlessLevel::addPig(V3 position) {
    A99Object* pig = new A99Object();
    server->registerObject(pig, 0);
    controller->pigList->netAdd(pig);
    pig->local_construct();
    pig->setPosition(position);
    return pig;
}

// Children waiting for deletion or switched off are left out, so the result can be shorter than
// the list itself.
std::vector<QelBase*> HeadlessLevel::children(QelBase* list) const {
    std::vector<QelBase*> out;
    for (BasicLink* node = list->firstChild; node; node = node->next)
        if (!node->pendingDelete && !node->inactive)
            out.push_back(static_cast<QelBase*>(node));
    return out;
}

std::vector<std::string> HeadlessLevel::consoleLines() const {
    std::vector<std::string> out;
    for (const UString& line : console->lines)
        out.push_back(line.c_str());
    return out;
}

std::vector<std::string> HeadlessLevel::logLines() {
    engine->logger->flush();
    // The log is read back from its file, hence the flush before it. The namespace is spelled out
    // because this method's name hides the free function.
    return u3test::logLines(readFile(engine->logger->getPath().c_str()));
}

} // namespace u3test
