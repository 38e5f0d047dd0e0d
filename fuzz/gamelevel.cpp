// Level files with every game class registered: played as the level screen plays them and
// edited as the editor loads them (LevelReplay). A damaged file must be refused naming the file;
// nothing the file holds may stop the program, whose fatal path counts here as a finding.
//
// Byte mutations of a level file mostly break its structure, which is refused early. Half the
// mutations therefore change values instead: the file is loaded as the editor loads it, a few
// numbers, enumerations, flags or texts of its objects are set to values a file can hold and the
// class may not expect (extremes, infinities, numbers that are not numbers, enumeration numbers
// outside their names), and the level is written again with the game's own writer.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "LevelReplay.h"
#include "Manifest.h"
#include "StandInResources.h"
#include "engine/Clock.h"
#include "engine/ErrorManager.h"
#include "engine/FatalExit.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "game/MyGlobal.h"
#include "game/world/MyServer.h"
#include "net/NetConnection.h"
#include "object/Packet.h"
#include "object/PropertyArray.h"
#include "object/PropertyBool.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDWORD.h"
#include "object/PropertyDouble.h"
#include "object/PropertyEnumBase.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertySecureInt.h"
#include "object/PropertyUString.h"
#include "language/Language.h"
#include "net/QelNetwork.h"
#include "object/RuntimeClassManager.h"
#include "qel/Console.h"
#include "qel/QelClasses.h"
#include "render/FontQuad.h"
#include "render/NullGraphics.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "scene/EventManager.h"

namespace {

struct FatalIsAFinding : FatalExit {
    void leave() override {
        fprintf(stderr, "gamelevel: the level took the program's fatal path\n");
        __builtin_trap();
    }
} fatalIsAFinding;

struct GameWorld {
    GameWorld() {
        fuzz::setUp();
        FatalExit::set(&fatalIsAFinding);
        Clock::install(&clock);
        engine = new Qel(Qel::Bare{});
        registerEngineClasses();
        MyGlobal().registerClasses();
        RuntimeClassManager::getInstance()->sortClasses();
        engine->graphics = new NullGraphics();
        engine->console = new Console();
        engine->resourceManager = &resources;
        engine->eventManager = &events;
        engine->network = new QelNetwork();
        engine->language = new Language();
        engine->language->setCurrentLanguage(0);
        engine->input = new QelInput();
        // The level plays no music; its hints show as they do for a new player.
        application = std::make_unique<MyGlobal>();
        application->hst.bInGameMusic = 0;
        application->hst.bTutorial = 1;
        global = application.get();

        const std::string list = std::string(U3_SOURCE_DIR) + "/data/manifest.txt";
        std::string error;
        manifest::Manifest m;
        if (!standins::registerStandIns(resources, list, owned, error) || !manifest::read(list, m, error)) {
            fprintf(stderr, "gamelevel: %s\n", error.c_str());
            abort();
        }
        // Frames cut from their texture, as the loader cuts them: the speech bubbles and panels
        // stretch their frames across the texture.
        for (const std::unique_ptr<Texture>& texture : owned.textures)
            for (Skin* frame : texture->skins)
                if (IS_KIND_OF(frame, Quad)) {
                    Quad* quad = static_cast<Quad*>(frame);
                    quad->pTexture = texture.get();
                    quad->pixelRect = ImageRect(0, 0, texture->height, texture->width);
                    quad->setUVFromPixelRect(texture.get());
                }
        // The fonts, each also the application's own font of its name, as the loader sets them:
        // the screens, bubbles and hint panels draw with them.
        for (const manifest::Item& item : m.items)
            if (item.kind == "font") {
                FontQuad* font = static_cast<FontQuad*>(resources.find(UString(item.name.c_str()), false));
                if (!font) {
                    fonts.push_back(std::make_unique<FontQuad>());
                    font = fonts.back().get();
                    resources.addResource(UString(item.name.c_str()), font);
                }
                if (FontQuad** member = application->fontMember(UString(item.name.c_str())))
                    *member = font;
            }
    }

    // Time moves only as the replay's frames move it.
    fuzz::StillClock clock;
    Qel* engine = nullptr;
    ResourceManager resources;
    EventManager events;
    std::unique_ptr<MyGlobal> application;
    standins::StandIns owned;
    std::vector<std::unique_ptr<FontQuad>> fonts;
};

GameWorld& world() {
    // Made once and kept to the end of the process: it is the engine every input runs in.
    static GameWorld* made = new GameWorld();
    return *made;
}

// The counts of a list's arrays. An array's count travels as an int of its own, but the writer
// writes as many elements as it says from the array the owner has: a count changed in memory
// only makes the writer read past the array, a state no reader can make (the byte mutator
// still gives the reader counts that the data does not back).
void collectArrayCounts(Property* list, std::vector<const int32_t*>& out) {
    for (BasicLink* node = list->firstChild; node; node = node->next) {
        Property* p = static_cast<Property*>(node);
        if (auto* floats = dynamic_cast<PropertyArray<float>*>(p))
            out.push_back(floats->pCount);
        else if (auto* vectors = dynamic_cast<PropertyArray<V3>*>(p))
            out.push_back(vectors->pCount);
        collectArrayCounts(p, out);
    }
}

// The properties of a list whose values the mutator can change, depth first.
void collectValues(Property* list, const std::vector<const int32_t*>& counts, std::vector<Property*>& out) {
    for (BasicLink* node = list->firstChild; node; node = node->next) {
        Property* p = static_cast<Property*>(node);
        if (p->flags & (PROP_NOTNET | PROP_NOTMEMORY))
            continue;
        if (IS_KIND_OF(p, PropertyInt) &&
            std::find(counts.begin(), counts.end(), static_cast<PropertyInt*>(p)->pValue) != counts.end())
            continue;
        if (IS_KIND_OF(p, PropertyInt) || IS_KIND_OF(p, PropertySecureInt) || IS_KIND_OF(p, PropertyDWORD) ||
            IS_KIND_OF(p, PropertyFloat) || IS_KIND_OF(p, PropertyDouble) || IS_KIND_OF(p, PropertyBool) ||
            IS_KIND_OF(p, PropertyUString) || IS_KIND_OF(p, PropertyEnumBase))
            out.push_back(p);
        collectValues(p, counts, out);
    }
}

int32_t anyInt(std::mt19937& random) {
    static const int32_t values[] = {0,   1,    -1,    2,     3,       7,     16,        100,
                                     255, 1000, 65535, 65536, 1 << 20, -1000, INT32_MAX, INT32_MIN + 1};
    return random() % 4 == 0 ? static_cast<int32_t>(random()) : values[random() % std::size(values)];
}

double anyNumber(std::mt19937& random) {
    static const double values[] = {0.0,
                                    -0.0,
                                    1.0,
                                    -1.0,
                                    0.5,
                                    1e-30,
                                    1e-45,
                                    1e6,
                                    -1e6,
                                    1e9,
                                    -1e9,
                                    1e30,
                                    -1e30,
                                    3e38,
                                    -3e38,
                                    2147483648.0,
                                    std::numeric_limits<double>::infinity(),
                                    -std::numeric_limits<double>::infinity(),
                                    std::numeric_limits<double>::quiet_NaN()};
    if (random() % 4 == 0)
        return (static_cast<double>(random()) / 4294967296.0 - 0.5) * 1e5;
    return values[random() % std::size(values)];
}

void setValue(Property* p, std::mt19937& random) {
    // An unsigned int is never negative in memory (the writer stops the program on one, and no
    // reader can make one), so it gets only values it can hold; the byte mutator still writes
    // out-of-range encodings for the reader to refuse.
    if (IS_KIND_OF(p, PropertyInt) && (p->flags & PROP_UNSIGNED))
        *static_cast<PropertyInt*>(p)->pValue = anyInt(random) & INT32_MAX;
    else if (IS_KIND_OF(p, PropertyInt))
        *static_cast<PropertyInt*>(p)->pValue = anyInt(random);
    else if (IS_KIND_OF(p, PropertySecureInt))
        *static_cast<PropertySecureInt*>(p)->pValue = anyInt(random);
    else if (IS_KIND_OF(p, PropertyDWORD))
        *static_cast<PropertyDWORD*>(p)->pValue = static_cast<uint32_t>(anyInt(random));
    else if (IS_KIND_OF(p, PropertyFloat))
        *static_cast<PropertyFloat*>(p)->pValue = static_cast<float>(anyNumber(random));
    else if (IS_KIND_OF(p, PropertyDouble))
        *static_cast<PropertyDouble*>(p)->pValue = anyNumber(random);
    else if (IS_KIND_OF(p, PropertyBool))
        *static_cast<PropertyBool*>(p)->pValue ^= true;
    else if (IS_KIND_OF(p, PropertyEnumBase)) {
        // Any number, through the enumeration's own read of a file's bytes.
        Packet bytes(PACKET_NETWORK);
        int32_t v = anyInt(random);
        bytes.doInt(&v);
        bytes.rewindToRead();
        p->netSerializeProperty(&bytes);
    } else if (IS_KIND_OF(p, PropertyUString)) {
        static const char* texts[] = {"", "HINT", "%s%n%d", "LEVELTITLE0", "x"};
        *static_cast<PropertyUString*>(p)->pValue =
            random() % 3 == 0 ? UString(1000, 'A') : UString(texts[random() % std::size(texts)]);
    }
}

// The level with a few of its values changed, written again; empty when the level does not load.
std::string mutateValues(const uint8_t* data, size_t size, std::mt19937& random) {
    NetRole* previous = NetRole::current();
    auto scratch = std::make_unique<MyServer>("BramboXmasdemo", 1.11, "Player", 0, 4);
    scratch->connection = new NetConnection(NetAddress(0x7F000001u, 0));
    scratch->bOwnsConnection = true;
    scratch->bEditing = true;
    std::string out;
    if (scratch->loadLevel("./levels/mutated.lev", data, static_cast<int>(size)) && !scratch->objectMap.empty()) {
        NetRole::setCurrent(scratch.get());
        std::vector<QelBase*> objects;
        for (const auto& [id, object] : scratch->objectMap)
            objects.push_back(object);
        std::sort(objects.begin(), objects.end(), [](QelBase* a, QelBase* b) { return a->objectUID < b->objectUID; });
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int i = 0; i < changes; ++i) {
            std::unique_ptr<PropertyContainer> list(objects[random() % objects.size()]->getProperties());
            std::vector<const int32_t*> counts;
            collectArrayCounts(list.get(), counts);
            std::vector<Property*> values;
            collectValues(list.get(), counts, values);
            if (!values.empty())
                setValue(values[random() % values.size()], random);
        }
        std::unique_ptr<Packet> state(scratch->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
        out.assign(reinterpret_cast<const char*>(state->start), static_cast<size_t>(state->length));
    }
    NetRole::setCurrent(nullptr);
    scratch.reset();
    NetRole::setCurrent(previous);
    return out;
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    world();
    std::mt19937 random(seed);
    if (random() % 2 == 0) {
        const std::string changed = mutateValues(data, size, random);
        if (!changed.empty() && changed.size() <= maxSize) {
            memcpy(data, changed.data(), changed.size());
            return changed.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GameWorld& game = world();
    const levelreplay::Outcome outcome = levelreplay::replay("./levels/fuzz.lev", data, size, [&](double seconds) {
        game.clock.ticks += static_cast<uint32_t>(seconds * 1000.0);
    });
    if (!outcome.fault.empty()) {
        fprintf(stderr, "gamelevel: %s\n", outcome.fault.c_str());
        __builtin_trap();
    }
    return 0;
}
