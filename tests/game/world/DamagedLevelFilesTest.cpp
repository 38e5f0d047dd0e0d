// Damaged and crafted level files, kept in fuzz/inputs/gamelevel/ (what the level fuzz harness
// found, and what reviews found before it): each goes through what the game does with a level
// file, played as the level screen plays it and edited as the editor loads it. A file the game
// refuses names itself in the refusal; a file it takes runs, is shown, saved and loaded again;
// nothing hangs, stops the program or reads a value the file's classes cannot hold (the
// sanitizer build runs the same replay). Values the level's classes give a meaning of their own
// (an enumeration's number outside its names, say) load and play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "LevelReplay.h"
#include "WorldTestHelpers.h"
#include "app/Global.h"
#include "app/PlayerProfile.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/mechanisms/DangerArea.h"
#include "game/mechanisms/Fence.h"
#include "game/mechanisms/Waterfall.h"
#include "game/mechanisms/WoodSign.h"
#include "game/pig/Compass.h"
#include "game/pig/PigVisuals.h"
#include "game/screens/TriggerHint.h"
#include "game/world/A99Object.h"
#include "game/world/Hazard.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/LevelContents.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "game/world/PhysicsObject.h"
#include "game/world/RenderProxy.h"
#include "language/LevelTexts.h"
#include "object/LiveChildren.h"
#include "object/Packet.h"
#include "object/PropertyContainer.h"
#include "object/PropertyDouble.h"
#include "object/PropertyFloat.h"
#include "object/Resources.h"
#include "render/Quad.h"
#include "render/Renderable.h"

namespace fs = std::filesystem;

namespace {

const fs::path INPUTS = fs::path(U3_SOURCE_DIR) / "fuzz" / "inputs" / "gamelevel";

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DamagedLevelFiles : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        addDataSetStandIns();
    }

    levelreplay::Outcome replay(const fs::path& file) { return replay(file.stem().string(), readBytes(file)); }
    // As the game names a level file.
    levelreplay::Outcome replay(const std::string& name, const std::string& bytes) {
        return levelreplay::replay("./levels/" + name + ".lev", reinterpret_cast<const uint8_t*>(bytes.data()),
                                   bytes.size(), [this](double seconds) { clock.advanceSeconds(seconds); });
    }

    // A new level as the editor makes one (its terrain, pig, house and apple), changed as asked,
    // as a level file; restore undoes a change the level could not be torn down with.
    std::string newLevelFile(const std::function<void(GameController*)>& change = {},
                             const std::function<void(GameController*)>& restore = {}) {
        // The same seed for every file: the same ids and contents, so that files differ only in
        // what the change changes.
        srand(SEED);
        MyServer* made = newServer();
        made->bEditing = true;
        EXPECT_TRUE(made->loadState(nullptr));
        NetRole::setCurrent(made);
        if (change)
            change(static_cast<MyRootObject*>(made->root)->gameController);
        std::unique_ptr<Packet> state(made->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
        if (restore)
            restore(static_cast<MyRootObject*>(made->root)->gameController);
        NetRole::setCurrent(nullptr);
        delete made;
        NetRole::setCurrent(server);
        return std::string(reinterpret_cast<const char*>(state->start), static_cast<size_t>(state->length));
    }

    // Where two files that differ in one value differ: the one byte of that value (a small
    // number has a one-byte form).
    static size_t onlyDifference(const std::string& a, const std::string& b) {
        EXPECT_EQ(a.size(), b.size());
        std::vector<size_t> at;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i])
                at.push_back(i);
        EXPECT_EQ(at.size(), 1u);
        return at.empty() ? 0 : at[0];
    }

    // The shipped levels, as the archive holds them.
    std::vector<std::string> shippedLevels() {
        FileManager files;
        files.useWad(std::string(U3_GAME_DIR) + "/BramboXmasdemo.dat.levels");
        std::vector<std::string> levels;
        for (int n = 0; n < PlayerProfile::LEVEL_COUNT; ++n) {
            MemoryFile file(levelNumberToFile(n), &files);
            levels.emplace_back(reinterpret_cast<const char*>(file.data), static_cast<size_t>(file.size));
        }
        return levels;
    }
    // The level loaded as the editor loads it, each object passed to visit; the level as the
    // editor saves it afterwards.
    std::string visited(const std::string& level, const std::function<void(QelBase*)>& visit) {
        std::unique_ptr<MyServer> editing(newServer());
        editing->bEditing = true;
        UString error;
        EXPECT_TRUE(editing->loadLevel("./levels/numbers.lev", level.data(), static_cast<int>(level.size()), &error))
            << error.c_str();
        NetRole::setCurrent(editing.get());
        for (const auto& [id, object] : editing->objectMap)
            visit(object);
        std::unique_ptr<Packet> state(editing->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
        NetRole::setCurrent(nullptr);
        editing.reset();
        NetRole::setCurrent(server);
        return std::string(reinterpret_cast<const char*>(state->start), static_cast<size_t>(state->length));
    }

    static HullSegment* firstSegment(GameController* controller) {
        NetRole* role = NetRole::current();
        int32_t lowest = INT32_MAX;
        HullSegment* found = nullptr;
        for (const auto& [id, object] : role->objectMap)
            if (IS_KIND_OF(object, HullSegment) && id < lowest)
                lowest = id, found = static_cast<HullSegment*>(object);
        return found;
    }
};

TEST_F(DamagedLevelFiles, EachIsRefusedNamingItOrTakenWhole) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(INPUTS))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << "no inputs in " << INPUTS;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const levelreplay::Outcome outcome = replay(file);
        EXPECT_EQ(outcome.fault, "");
    }
}

// The first child of a level's list.
A99Object* firstChildOf(QelBase* list) { return static_cast<A99Object*>(static_cast<QelBase*>(list->firstChild)); }

// The unsigned variable-length form of an object id.
std::string idBytes(int32_t id) {
    std::string bytes;
    uint32_t v = static_cast<uint32_t>(id);
    for (; v >= 0x80; v >>= 7)
        bytes += static_cast<char>((v & 0x7F) | 0x80);
    return bytes + static_cast<char>(v);
}

// A file written by the game, with one value changed into one its class does not have, as a
// damaged or crafted file brings it: the game refuses it either way, naming the file and what
// is wrong, and keeps nothing of it.
TEST_F(DamagedLevelFiles, AValueItsClassCannotHoldIsRefusedNamingTheFile) {
    const std::string good = newLevelFile();
    const levelreplay::Outcome taken = replay("good", good);
    EXPECT_TRUE(taken.played && taken.edited) << taken.refusal;
    EXPECT_EQ(taken.fault, "");

    // The HUD pointer at one of the plain lists: written null, the pointer is the single byte 0
    // where the level's own file names the HUD; the damaged file names the list there instead.
    int32_t listId = 0;
    const std::string withHud = newLevelFile([&](GameController* c) { listId = c->bgList->objectUID; });
    const std::string withoutHud = newLevelFile([](GameController* c) { c->contextHUD = nullptr; });
    const size_t hudAt =
        std::mismatch(withoutHud.begin(), withoutHud.end(), withHud.begin()).first - withoutHud.begin();
    ASSERT_LT(hudAt, withoutHud.size());
    ASSERT_EQ(withoutHud[hudAt], 0);
    const std::string screen = withoutHud.substr(0, hudAt) + idBytes(listId) + withoutHud.substr(hudAt + 1);

    // The pig scaled to nothing: it keeps the inverse of its transform, which has none.
    const std::string flat = newLevelFile([](GameController* c) {
        static_cast<Renderable*>(static_cast<QelBase*>(c->pigList->firstChild))->scale.x = 0.0f;
    });

    // The root's player list, ticked on its own under an overlay, is the root itself.
    QelBase* players = nullptr;
    const std::string playersRoot = newLevelFile(
        [&](GameController*) {
            auto* game = static_cast<MyRootObject*>(NetRole::current()->root);
            players = game->playerInfoList;
            game->playerInfoList = game;
        },
        [&](GameController*) { static_cast<MyRootObject*>(NetRole::current()->root)->playerInfoList = players; });

    // A ground segment that names no hull: the pig's first contact takes the point into the
    // frame of the segment's hull.
    const std::string homeless = newLevelFile([](GameController* c) { firstSegment(c)->pHull = nullptr; });

    // The house without its hull, whose hull still names it: a collision with the hull takes
    // the point through the house's inverse, which only the owner of a hull keeps.
    const std::string bareHouse = newLevelFile([](GameController* c) {
        static_cast<A99Object*>(static_cast<QelBase*>(c->houseList->firstChild))->pHull = nullptr;
    });
    // The apple naming the house's hull as its own.
    const std::string borrowed = newLevelFile([](GameController* c) {
        static_cast<A99Object*>(static_cast<QelBase*>(c->appleList->firstChild))->pHull =
            static_cast<A99Object*>(static_cast<QelBase*>(c->houseList->firstChild))->pHull;
    });

    // A hull of something other than ground marked as ground's, whose segments a collision
    // would look up by position as if they were evenly spaced ground.
    const std::string ground = newLevelFile([](GameController* c) {
        for (BasicLink* node = c->hullList->firstChild; node; node = node->next) {
            Hull* hull = static_cast<Hull*>(node);
            if (!IS_KIND_OF(hull->pRef.get(), Terrain)) {
                hull->bEvenlySpaced = true;
                return;
            }
        }
        ADD_FAILURE() << "a new level has no hull but its ground's";
    });

    // Ground whose hull lacks the segment between its last two samples: a collision finds the
    // ground's segments by number.
    const std::string shortGround = newLevelFile([](GameController* c) {
        for (BasicLink* node = c->hullList->firstChild; node; node = node->next) {
            Hull* hull = static_cast<Hull*>(node);
            if (hull->bEvenlySpaced) {
                const V3 last = static_cast<HullVertex*>(static_cast<QelBase*>(hull->vertices.lastChild))->vertex;
                hull->deleteVertex(last.x, last.y, last.z);
                return;
            }
        }
        ADD_FAILURE() << "a new level has no ground";
    });

    // The pig drawn by the apple's proxy: whichever goes first, the other would reach into it.
    RenderProxy* pigProxy = nullptr;
    const std::string shared = newLevelFile(
        [&](GameController* c) {
            EditorObject* pig = static_cast<EditorObject*>(static_cast<QelBase*>(c->pigList->firstChild));
            pigProxy = pig->proxy;
            pig->proxy = static_cast<EditorObject*>(static_cast<QelBase*>(c->appleList->firstChild))->proxy;
        },
        [&](GameController* c) {
            static_cast<EditorObject*>(static_cast<QelBase*>(c->pigList->firstChild))->proxy = pigProxy;
        });

    const struct {
        const char* name;
        const std::string& file;
        const char* reason;
    } cases[] = {
        {"screen", screen, "'contextHUD' names an object of class 'QelBase', not a 'ContextHUD'"},
        {"flat", flat, "the transform of a 'Pig' has no inverse"},
        {"players", playersRoot, "'playerInfoList' names a 'MyRootObject', not a plain list"},
        {"homeless", homeless, "a hull's segment does not name the hull"},
        {"barehouse", bareHouse, "a level object and its hull do not name each other"},
        {"borrowed", borrowed, "a level object and its hull do not name each other"},
        {"ground", ground, "is marked as ground's"},
        {"short", shortGround, "has a hull of"},
        {"shared", shared, "a level object and the proxy that draws it do not name each other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = server->objectMap.size();
        const levelreplay::Outcome outcome = replay(c.name, c.file);
        EXPECT_FALSE(outcome.played);
        EXPECT_FALSE(outcome.edited);
        EXPECT_NE(outcome.refusal.find(std::string("Level file './levels/") + c.name + ".lev' refused"),
                  std::string::npos)
            << outcome.refusal;
        EXPECT_NE(outcome.refusal.find(c.reason), std::string::npos) << outcome.refusal;
        EXPECT_EQ(outcome.fault, "");
        EXPECT_EQ(server->objectMap.size(), before);
    }
}

// Objects nested one in the next, in a level file written by the game: from the level's object
// list down, or through the collision point that each moving object embeds. Deletion, tick and
// render walk the tree recursively, and 150,000 plain objects so nested loaded for minutes and
// then overflowed the stack when the level was deleted. A tree as deep as the limit (counted
// from the top of the tree, above the level) loads, plays, is edited and saved; one level more
// is refused naming the file, and so is a tree that goes on below an object of an embedded list,
// which no walk could measure; 150,000 are refused as soon as the limit is passed.
TEST_F(DamagedLevelFiles, ATreeDeeperThanTheLimitIsRefusedNamingTheFile) {
    int listDepth = 0;
    for (const QelBase* o = controller->objectList; o; o = o->parentObject())
        ++listDepth;
    constexpr int DEEPEST = QelBase::MAX_TREE_DEPTH;
    const char* const DEEPER = "child list nests objects deeper than 1000";
    const char* const BELOW = "child list nests objects below an object of an embedded list";
    const struct {
        const char* name;
        int objects;
        bool throughPoints;
        const char* reason;
    } cases[] = {
        {"deepest", DEEPEST - listDepth, false, nullptr},
        {"deeper", DEEPEST - listDepth + 1, false, DEEPER},
        {"nested", 150000, false, DEEPER},
        {"points", 3, true, BELOW},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QelBase*> chain;
        const std::string file = newLevelFile(
            [&](GameController* level) {
                QelBase* list = level->objectList;
                for (int i = 0; i < c.objects; ++i) {
                    PhysicsObject* moving = c.throughPoints ? new PhysicsObject() : nullptr;
                    QelBase* object = moving ? moving : new QelBase();
                    NetRole::current()->registerObject(object, 0);
                    list->add(object);
                    chain.push_back(object);
                    list = moving ? &moving->physPoint : object;
                }
            },
            // Unlinked, the writer's objects go one by one rather than down the chain.
            [&](GameController*) {
                for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                    (*it)->parent->remove(*it);
            });
        const size_t before = server->objectMap.size();
        const levelreplay::Outcome outcome = replay(c.name, file);
        EXPECT_EQ(outcome.fault, "");
        EXPECT_EQ(server->objectMap.size(), before);
        if (!c.reason) {
            EXPECT_TRUE(outcome.played && outcome.edited) << outcome.refusal;
            continue;
        }
        EXPECT_FALSE(outcome.played);
        EXPECT_FALSE(outcome.edited);
        EXPECT_EQ(outcome.refusal, "Level file './levels/" + std::string(c.name) + ".lev' refused: " + c.reason);
    }
}

// A level object of the class as the editor places one: with its proxy, in its list, at a place.
template <class T>
T* placed(QelBase* list, V3 at) {
    T* object = new T();
    NetRole::current()->registerObject(object, 0);
    list->netAdd(object);
    object->local_construct();
    object->setPosition(at);
    object->netPostReplicate();
    return object;
}

template <class T>
std::vector<T*> objectsOf(MyServer* role) {
    std::vector<T*> found;
    for (const auto& [id, object] : role->objectMap)
        if (IS_KIND_OF(object, T))
            found.push_back(static_cast<T*>(object));
    return found;
}

// Every list of a level, the controller's eighteen and the root's player list, is a plain list
// that the game screen (for the player list: the root) holds as its own, and no two pointers
// name one list. A list pointer that names the controller, the root, a screen or another list is
// refused in play and in the editor, naming the file and the pointer. The first two rows are the
// shipped first level with its speech bubbles' list turned by one byte edit into the controller
// and into the root: played, the first hint's bubble cleared the level's screens with the hint
// that showed it.
TEST_F(DamagedLevelFiles, AListPointerNamingAnythingButAPlainListOfItsOwnIsRefused) {
    struct Case {
        std::string name;
        std::string file;
        std::string reason;
    };
    std::vector<Case> cases;
    // The hints show, as they do for a new player.
    global->hst.bTutorial = 1;

    const std::string a1 = shippedLevels()[0];
    int32_t bubblesId = 0, controllerId = 0;
    const std::string withoutBubbles = visited(a1, [&](QelBase* object) {
        if (!IS_KIND_OF(object, GameController))
            return;
        GameController* c = static_cast<GameController*>(object);
        bubblesId = c->speechBubbleList->objectUID;
        controllerId = c->objectUID;
        c->speechBubbleList = nullptr;
    });
    // Written null, the pointer is the single byte 0 where the shipped file names the list.
    const size_t at =
        std::mismatch(withoutBubbles.begin(), withoutBubbles.end(), a1.begin()).first - withoutBubbles.begin();
    const std::string listBytes = idBytes(bubblesId);
    ASSERT_EQ(a1.substr(at, listBytes.size()), listBytes);
    for (const auto& [id, what] : {std::pair{controllerId, "GameController"}, std::pair{1, "MyRootObject"}})
        cases.push_back({std::string("a1-") + what, a1.substr(0, at) + idBytes(id) + a1.substr(at + listBytes.size()),
                         std::string("'speechBubbleList' names a '") + what + "', not a plain list"});

    // A new level with one pointer set to another object (and set back before the level goes).
    using Pointer = std::function<QelBase**(GameController*)>;
    using Object = std::function<QelBase*(GameController*)>;
    const auto pointing = [this](const Pointer& pointer, const Object& object) {
        QelBase* kept = nullptr;
        return newLevelFile(
            [&](GameController* c) {
                kept = *pointer(c);
                *pointer(c) = object(c);
            },
            [&](GameController* c) { *pointer(c) = kept; });
    };
    const Object theController = [](GameController* c) { return c; };
    const Object theRoot = [](GameController*) { return NetRole::current()->root; };
    const Pointer players = [](GameController*) {
        return &static_cast<MyRootObject*>(NetRole::current()->root)->playerInfoList;
    };
    const Pointer bubbles = [](GameController* c) { return &c->speechBubbleList; };

    // Each list pointer naming the controller, and the root.
    for (int i = 0; i < GameController::LIST_COUNT; ++i) {
        const std::string list = GameController::listName(i);
        const Pointer pointer = [i](GameController* c) { return c->listAt(i); };
        cases.push_back({list + "-controller", pointing(pointer, theController),
                         "'" + list + "' names a 'GameController', not a plain list"});
        cases.push_back(
            {list + "-root", pointing(pointer, theRoot), "'" + list + "' names a 'MyRootObject', not a plain list"});
    }
    // A screen, a list named twice, and lists held by another owner than the game expects.
    cases.push_back({"bubbles-hud", pointing(bubbles, [](GameController* c) { return c->contextHUD; }),
                     "'speechBubbleList' names a 'ContextHUD', not a plain list"});
    cases.push_back(
        {"apples-twice",
         pointing([](GameController* c) { return &c->appleList; }, [](GameController* c) { return c->bgList; }),
         "'appleList' names the same list as 'bgList'"});
    cases.push_back({"bubbles-players", pointing(bubbles, [&](GameController* c) { return *players(c); }),
                     "'speechBubbleList' names a list that is not the game screen's own"});
    cases.push_back({"players-controller", pointing(players, theController),
                     "'playerInfoList' names a 'GameController', not a plain list"});
    cases.push_back({"players-background", pointing(players, [](GameController* c) { return c->bgList; }),
                     "'playerInfoList' names a list that is not the root's own"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = server->objectMap.size();
        const levelreplay::Outcome outcome = replay(c.name, c.file);
        EXPECT_FALSE(outcome.played);
        EXPECT_FALSE(outcome.edited);
        EXPECT_EQ(outcome.refusal, "Level file './levels/" + c.name + ".lev' refused: " + c.reason);
        EXPECT_EQ(outcome.fault, "");
        EXPECT_EQ(server->objectMap.size(), before);
    }
}

// The speech bubbles' list holds only the one bubble a hint shows, which no file holds: a bubble
// clears the list when it shows, so a level object kept there (the first level's first hint, say)
// would go while it shows its bubble. A level file whose bubbles' list holds anything is refused.
TEST_F(DamagedLevelFiles, ALevelWhoseSpeechBubblesListHoldsAnythingIsRefused) {
    global->hst.bTutorial = 1;
    const std::string file = visited(shippedLevels()[0], [](QelBase* object) {
        if (!IS_KIND_OF(object, TriggerHint) || static_cast<TriggerHint*>(object)->hintTextID != "HINTMOVELEFTRIGHT")
            return;
        object->parentObject()->remove(object);
        GameController::current()->speechBubbleList->add(object);
    });
    const levelreplay::Outcome outcome = replay("hinted", file);
    EXPECT_FALSE(outcome.played);
    EXPECT_FALSE(outcome.edited);
    EXPECT_EQ(outcome.refusal,
              "Level file './levels/hinted.lev' refused: the level's speechBubbleList holds a 'TriggerHint'");
    EXPECT_EQ(outcome.fault, "");
}

// The replay plays a level as a player meets it: past the introduction into play, with the pig
// driven away from its start, and every overlay opened and closed again in turn. The shipped
// first level shows its hints in bubbles and opens the minimap, the statistics and the pause
// menu; with its first hint, where the pig starts, shown in a panel, that panel opens first.
TEST_F(DamagedLevelFiles, TheReplayPlaysTheLevelAndOpensEveryOverlay) {
    global->hst.bTutorial = 1;
    const std::string a1 = shippedLevels()[0];
    int panels = 0;
    const std::string withPanel = visited(a1, [&](QelBase* object) {
        if (IS_KIND_OF(object, TriggerHint) && static_cast<TriggerHint*>(object)->hintTextID == "HINTMOVELEFTRIGHT") {
            static_cast<TriggerHint*>(object)->bSpeechBubble = false;
            ++panels;
        }
    });
    ASSERT_EQ(panels, 1);
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> overlays;
    } cases[] = {
        {"a1", a1, {"OverlayMiniMap", "OverlayStats", "OverlayPauseMenu"}},
        {"panel", withPanel, {"OverlayHint", "OverlayMiniMap", "OverlayStats", "OverlayPauseMenu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const levelreplay::Outcome outcome = replay(c.name, c.file);
        EXPECT_TRUE(outcome.played && outcome.edited) << outcome.refusal;
        EXPECT_EQ(outcome.fault, "");
        EXPECT_GE(outcome.state, GameController::STATE_PLAYING);
        EXPECT_GT(outcome.pigMoved, 100.0f);
        EXPECT_EQ(outcome.overlays, c.overlays);
    }
}

// What a file may hold unbuilt, made without any construct call as older files may hold it, is
// taken as it comes: a ground of no samples, a strip of no pairs and a waterfall with no path;
// and a ground of one sample (no slope to work out, no hull) is the least a file may bring. Each
// is played and edited.
TEST_F(DamagedLevelFiles, UnbuiltObjectsAndAGroundOfOneSamplePlayAndEdit) {
    const auto fresh = [](QelBase* list, EditorObject* object, V3 at) {
        NetRole::current()->registerObject(object, 0);
        list->netAdd(object);
        object->setPosition(at);
        object->netPostReplicate();
        object->netPostReplicateGlobal();
        return object;
    };
    const std::string file = newLevelFile([&](GameController* c) {
        for (float x : {0.0f, 40.0f}) {
            fresh(c->objectList, new Terrain(), V3(x, 300.0f, 0.0f));
            fresh(c->objectList, new TerrainDeco(), V3(x, 320.0f, 0.0f));
            fresh(c->objectList, new Waterfall(), V3(x, 340.0f, 0.0f));
        }
        auto* single = static_cast<Terrain*>(fresh(c->objectList, new Terrain(), V3(80.0f, 300.0f, 0.0f)));
        single->segments = 1;
        single->segmentWidth = 16;
        for (int line = 0; line < 2; ++line) {
            single->heights[line] = new float[1]{250.0f * (1 - line)};
            single->normals[line] = new V3[1]{V3(0.0f, 1.0f, 0.0f)};
            single->headings[line] = new float[1]{0.0f};
        }
        auto* deco = static_cast<TerrainDeco*>(fresh(c->objectList, new TerrainDeco(), V3(80.0f, 300.0f, 0.0f)));
        deco->sendConstruct(single, findResource<Quad>("deco-grass:0"), 8, 28);
        deco->onEdited();
    });
    const levelreplay::Outcome outcome = replay("unbuilt", file);
    EXPECT_TRUE(outcome.played) << outcome.refusal;
    EXPECT_TRUE(outcome.edited) << outcome.refusal;
    EXPECT_EQ(outcome.fault, "");
}

// A strip lies along its ground as the ground is. A level file that holds its strips turned,
// scaled or mirrored (saved before the editor refused them, or crafted) is read with them unturned
// and unscaled, in the editor and in play, and the log names each strip so read: it is drawn pair
// for pair where the same strip stored plain is drawn, along its ground, and the editor saves it
// plain.
TEST_F(DamagedLevelFiles, AStripStoredTurnedScaledOrMirroredIsReadUnturnedAndUnscaled) {
    const V3 plain(1.0f, 1.0f, 1.0f), unturned(0.0f, 0.0f, 0.0f);
    const struct {
        const char* name;
        V3 rotation, scale;
    } cases[] = {
        {"turned", V3(0.0f, 0.0f, 0.6f), plain},
        {"scaled", unturned, V3(1.5f, 0.5f, 1.0f)},
        {"mirrored", unturned, V3(-1.0f, -1.0f, 1.0f)},
        {"turned-scaled-mirrored", V3(0.3f, -0.2f, 2.0f), V3(-2.0f, 0.7f, 3.0f)},
    };
    using Drawn = std::map<int32_t, std::vector<V3>>;
    // The level read as the editor (editing) or the level screen reads it and run a few frames:
    // where each strip is drawn, and the lines the log gained meanwhile.
    const auto read = [this](const std::string& name, const std::string& file, bool editing,
                             std::vector<std::string>* logged) {
        const size_t before = logLines().size();
        std::unique_ptr<MyServer> role(newServer());
        role->bEditing = editing;
        UString refusal;
        Drawn drawn;
        EXPECT_TRUE(role->loadLevel(("./levels/" + name + ".lev").c_str(), file.data(), static_cast<int>(file.size()),
                                    &refusal))
            << refusal.c_str();
        NetRole::setCurrent(role.get());
        for (int i = 0; i < 5; ++i) {
            ++engine->frameCounter;
            clock.advanceSeconds(FRAME);
            role->tick(0.0, FRAME);
        }
        NetRole::setCurrent(role.get());
        for (TerrainDeco* strip : objectsOf<TerrainDeco>(role.get())) {
            EXPECT_EQ(strip->rotation, V3(0.0f, 0.0f, 0.0f)) << strip->objectUID;
            EXPECT_EQ(strip->scale, V3(1.0f, 1.0f, 1.0f)) << strip->objectUID;
            drawn[strip->objectUID] = gametest::drawnPairs(strip);
        }
        NetRole::setCurrent(server);
        role.reset();
        const std::vector<std::string> lines = logLines();
        logged->assign(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
        return drawn;
    };
    const auto strips = [](const Drawn& drawn) {
        std::vector<int32_t> ids;
        for (const auto& [id, pairs] : drawn)
            ids.push_back(id);
        return ids;
    };
    const auto saidOf = [](const std::vector<std::string>& logged) {
        std::vector<int32_t> ids;
        static const std::regex said("TerrainDeco\\(\\): strip ([0-9]+) lies along its ground unturned and unscaled");
        std::smatch match;
        for (const std::string& line : logged)
            if (std::regex_match(line, match, said))
                ids.push_back(std::stoi(match[1].str()));
        std::sort(ids.begin(), ids.end());
        return ids;
    };

    const std::string plainFile = newLevelFile();
    const std::string plainSaved = visited(plainFile, [](QelBase*) {});
    std::vector<std::string> logged;
    const Drawn plainEdited = read("plain", plainFile, true, &logged);
    EXPECT_EQ(saidOf(logged), std::vector<int32_t>());
    const Drawn plainPlayed = read("plain", plainFile, false, &logged);
    EXPECT_EQ(saidOf(logged), std::vector<int32_t>());
    ASSERT_FALSE(plainEdited.empty());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = newLevelFile([&](GameController* level) {
            for (TerrainDeco* strip : liveChildren<TerrainDeco>(level->objectList)) {
                strip->rotation = c.rotation;
                strip->scale = c.scale;
            }
        });
        ASSERT_NE(file, plainFile);
        for (const auto& [editing, plainDrawn] : {std::pair{true, &plainEdited}, std::pair{false, &plainPlayed}}) {
            SCOPED_TRACE(editing ? "edited" : "played");
            const Drawn drawn = read(c.name, file, editing, &logged);
            ASSERT_EQ(strips(drawn), strips(*plainDrawn));
            EXPECT_EQ(saidOf(logged), strips(drawn));
            for (const auto& [id, pairs] : drawn)
                EXPECT_LT(gametest::farthestApart(pairs, plainDrawn->at(id)), 0.01f) << "strip " << id;
        }
        EXPECT_EQ(visited(file, [](QelBase*) {}), plainSaved);
        const levelreplay::Outcome outcome = replay(c.name, file);
        EXPECT_TRUE(outcome.played && outcome.edited) << outcome.refusal;
        EXPECT_EQ(outcome.fault, "");
    }
}

// The numbers a level file may hold beyond what the editor makes and the level's classes give a
// meaning of their own: the file loads and plays, and each does what its class says of it. The
// last row is a winter level with a house compass, which has hills and weather and a target.
TEST_F(DamagedLevelFiles, ValuesOutsideTheirNamesLoadAndPlay) {
    ASSERT_NE(global, nullptr);
    global->hst.detail = 1;
    const struct {
        int season, compass;
        bool seasonal;
    } cases[] = {{7, 5, false}, {-1, 4, false}, {GameController::SEASON_WINTER, Compass::COMPASS_HOUSE, true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "season " << row.season << ", compass " << row.compass);
        const V3 pond(600.0f, 400.0f, 0.0f);
        const std::string file = newLevelFile([&](GameController* c) {
            c->season = static_cast<GameController::SeasonEnum>(row.season);
            c->weatherIntensity = 1.0f;
            firstSegment(c)->prevJoint = static_cast<HullSegment::JointType>(7);
            for (BasicLink* node = c->hullList->firstChild; node; node = node->next)
                static_cast<Hull*>(static_cast<QelBase*>(node))->hullType = static_cast<Hull::TypeEnum>(5);
            static_cast<A99Object*>(static_cast<QelBase*>(c->appleList->firstChild))->material =
                static_cast<A99Object::MaterialEnum>(6);
            static_cast<PigVisuals*>(static_cast<QelBase*>(c->pigList->firstChild))->type =
                static_cast<PigVisuals::TypeEnum>(9);
            placed<Compass>(c->cargoList, V3(-200.0f, 400.0f, 0.0f))->compassType =
                static_cast<Compass::TypeEnum>(row.compass);
            placed<DangerArea>(c->dangerAreaList, pond)->areaType = DangerArea::AREA_WATER;
            placed<DangerArea>(c->dangerAreaList, pond)->areaType = static_cast<DangerArea::TypeEnum>(6);
            placed<WoodSign>(c->objectList, V3(300.0f, 400.0f, 0.0f))->type = static_cast<WoodSign::TypeEnum>(9);
            placed<Fence>(c->objectList, V3(100.0f, 400.0f, 0.0f))->fenceType = static_cast<Fence::TypeEnum>(9);
        });
        const levelreplay::Outcome outcome = replay("outside", file);
        EXPECT_TRUE(outcome.played) << outcome.refusal;
        EXPECT_TRUE(outcome.edited) << outcome.refusal;
        EXPECT_EQ(outcome.fault, "");

        // Played: what each value does.
        std::unique_ptr<MyServer> played(newServer());
        played->bEditing = false;
        UString refusal;
        ASSERT_TRUE(played->loadLevel("./levels/outside.lev", file.data(), static_cast<int>(file.size()), &refusal))
            << refusal.c_str();
        NetRole::setCurrent(played.get());
        GameController* c = static_cast<MyRootObject*>(played->root)->gameController;
        for (int i = 0; i < 10; ++i) {
            ++engine->frameCounter;
            clock.advanceSeconds(FRAME);
            played->tick(0.0, FRAME);
        }
        NetRole::setCurrent(played.get());
        EXPECT_EQ(static_cast<int>(c->season), row.season);
        EXPECT_EQ(c->bgList->firstChild != nullptr, row.seasonal) << "hills";
        EXPECT_EQ(c->weatherList->firstChild != nullptr, row.seasonal) << "weather";
        const std::vector<Compass*> compasses = objectsOf<Compass>(played.get());
        ASSERT_EQ(compasses.size(), 1u);
        EXPECT_EQ(static_cast<int>(compasses[0]->compassType), row.compass);
        EXPECT_EQ(compasses[0]->findTarget() != nullptr, row.seasonal) << "a target";
        const std::vector<DangerArea*> areas = objectsOf<DangerArea>(played.get());
        ASSERT_EQ(areas.size(), 2u);
        A99Object* probe = areas[0];
        const Hazard* chosen = probe->findDangerAreaAt(pond);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->hazardType(), 6) << "the area of type 6 takes the water's place";
        const std::vector<Fence*> fences = objectsOf<Fence>(played.get());
        ASSERT_EQ(fences.size(), 1u);
        EXPECT_EQ(fences[0]->fenceType, Fence::TYPE_3) << "a style held to the four there are";
        EXPECT_EQ(static_cast<int>(objectsOf<WoodSign>(played.get())[0]->type), 9);
        NetRole::setCurrent(server);
        played.reset();
    }
}

// Every float and double that a level file holds for the objects of one class set to a number
// that is not finite, in the first shipped level that has the class, one class at a time: the
// level loads, keeps the numbers as the file has them (but the editor's camera, which is brought
// onto the level), and plays and edits. No class refuses them: where such a number would hang or
// stop the program (a walker's gait, a geyser's or a rabbit's rhythm of no time, the far hills'
// tiles, a plant's cut, a crawler's frame) the class copes with it instead, and the sanitizer
// build checks that nothing converts one to an int.
class NonFiniteNumbers : public DamagedLevelFiles, public testing::WithParamInterface<double> {
protected:
    // Each float and double a level file holds of the properties, depth first; not those it
    // holds in the 16-bit form, which has no infinity and no number that is not one.
    static void eachNumber(Property* list, const std::function<void(Property*)>& number) {
        for (BasicLink* node = list->firstChild; node; node = node->next) {
            Property* p = static_cast<Property*>(node);
            if (!(p->flags & (PROP_NOTNET | PROP_NOTMEMORY | PROP_FAST)) &&
                (IS_KIND_OF(p, PropertyFloat) || IS_KIND_OF(p, PropertyDouble)))
                number(p);
            eachNumber(p, number);
        }
    }
    static double valueOf(Property* p) {
        return IS_KIND_OF(p, PropertyFloat) ? *static_cast<PropertyFloat*>(p)->pValue
                                            : *static_cast<PropertyDouble*>(p)->pValue;
    }
    static std::string className(QelBase* object) { return object->getRuntimeClass()->typeName.c_str(); }
};

TEST_P(NonFiniteNumbers, ALevelKeepsThemAndPlays) {
    const double value = GetParam();
    const std::vector<std::string> levels = shippedLevels();
    std::map<std::string, size_t> firstLevel;
    for (size_t n = 0; n < levels.size(); ++n)
        visited(levels[n], [&](QelBase* object) { firstLevel.emplace(className(object), n); });
    ASSERT_GT(firstLevel.size(), 40u);
    size_t kept = 0, numbers = 0;
    for (const auto& [name, level] : firstLevel) {
        SCOPED_TRACE(name + " in level " + std::to_string(level));
        // The level with the class's numbers set (each to the value, or each to a plain number
        // of its own when plain), or read back from a level.
        using Numbers = std::map<std::pair<int32_t, int>, double>;
        constexpr double PLAIN = 1000.0;
        auto withNumbers = [&, name = name](const std::string& from, bool plain, Numbers* read) {
            return visited(from, [&](QelBase* object) {
                if (className(object) != name)
                    return;
                std::unique_ptr<PropertyContainer> properties(object->getProperties());
                int ordinal = 0;
                eachNumber(properties.get(), [&](Property* p) {
                    const double set = plain ? PLAIN + ordinal : value;
                    if (read)
                        (*read)[{object->objectUID, ordinal}] = valueOf(p);
                    else if (IS_KIND_OF(p, PropertyFloat))
                        *static_cast<PropertyFloat*>(p)->pValue = static_cast<float>(set);
                    else
                        *static_cast<PropertyDouble*>(p)->pValue = set;
                    ++ordinal;
                });
            });
        };
        const std::string file = withNumbers(levels[level], false, nullptr);
        // Kept as read wherever the class keeps a plain number as read (an apple sets its own
        // carrying point whatever the file holds, a rotator its turn from its two angles).
        Numbers plain, read;
        withNumbers(withNumbers(levels[level], true, nullptr), false, &plain);
        withNumbers(file, false, &read);
        ASSERT_EQ(read.size(), plain.size());
        numbers += read.size();
        for (const auto& [at, number] : read) {
            if (name == "Editor") {
                EXPECT_TRUE(std::isfinite(number)) << "the editor's camera, number " << at.second << ", is " << number;
                continue;
            }
            if (plain[at] != PLAIN + at.second)
                continue;
            ++kept;
            EXPECT_TRUE(std::isnan(value) ? std::isnan(number) : number == value)
                << "object " << at.first << ", number " << at.second << " is " << number;
        }
        const levelreplay::Outcome outcome = replay("numbers", file);
        EXPECT_TRUE(outcome.played && outcome.edited) << outcome.refusal;
        EXPECT_EQ(outcome.fault, "");
    }
    // Nearly every number is one a class keeps as read.
    EXPECT_GT(kept * 10, numbers * 9) << kept << " of " << numbers;
}

INSTANTIATE_TEST_SUITE_P(, NonFiniteNumbers,
                         testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity()),
                         [](const testing::TestParamInfo<double>& info) {
                             return std::isnan(info.param) ? std::string("NotANumber")
                                    : info.param > 0       ? "Infinity"
                                                           : "MinusInfinity";
                         });

// What a level runs on: its screens, its lists, its pig and its house.
TEST_F(DamagedLevelFiles, ALevelLackingWhatItRunsOnIsRefused) {
    // The house's hull, or its proxy, in no list, and no list to put it in as the house is read.
    const auto withoutList = [this](QelBase* GameController::*list, const std::function<QelBase*(A99Object*)>& part) {
        QelBase* kept = nullptr;
        return newLevelFile(
            [&](GameController* c) {
                kept = c->*list;
                kept->remove(part(firstChildOf(c->houseList)));
                c->*list = nullptr;
            },
            [&](GameController* c) {
                c->*list = kept;
                kept->add(part(firstChildOf(c->houseList)));
            });
    };
    const struct {
        const char* name;
        std::string file;
        bool edited;
        const char* reason;
    } cases[] = {
        {"nolist", newLevelFile([](GameController* c) { c->weatherList = nullptr; }), false,
         "the level lacks its weatherList"},
        {"nohulllist", withoutList(&GameController::hullList, [](A99Object* house) { return house->pHull; }), false,
         "the level lacks its hullList"},
        {"noproxylist", withoutList(&GameController::proxyList, [](A99Object* house) { return house->proxy; }), false,
         "the level lacks its proxyList"},
        {"nohud", newLevelFile([](GameController* c) { c->contextHUD = nullptr; }), false,
         "the level lacks one of its screens"},
        // Without its pig or house a level still opens in the editor, to have them put back.
        {"nopig", newLevelFile([](GameController* c) { c->pigList->netClear(); }), true, "the level has no pig"},
        {"nohouse", newLevelFile([](GameController* c) { c->houseList->netClear(); }), true, "the level has no house"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const levelreplay::Outcome outcome = replay(c.name, c.file);
        EXPECT_FALSE(outcome.played);
        EXPECT_EQ(outcome.edited, c.edited);
        EXPECT_NE(outcome.refusal.find(c.reason), std::string::npos) << outcome.refusal;
        EXPECT_EQ(outcome.fault, "");
    }
}

// A piglet asks for its house when it is played, and a level without its house or pig is refused
// for play only once it is read whole: a level with a piglet whose pig or house list is emptied,
// gone, or names something else is refused naming the file (the editor opens the ones that only
// lack their pig or house, or hold another thing first, for the designer to put them back).
TEST_F(DamagedLevelFiles, APigletsLevelWhosePigOrHouseListNamesSomethingElseIsRefusedNamingTheFile) {
    using Change = std::function<void(GameController*)>;
    const auto withPiglet = [this](const Change& change, const Change& restore = {}) {
        return newLevelFile(
            [&](GameController* c) {
                EditorObject* piglet =
                    GameController::contents->newPiglet(NetRole::current(), PigVisuals::TYPE_PIGLET_A);
                piglet->netPostReplicate();
                piglet->netPostReplicateGlobal();
                piglet->homeList->netAdd(piglet);
                piglet->setPosition(firstChildOf(c->houseList)->position + V3(-120.0f, 0.0f, 0.0f));
                change(c);
            },
            restore);
    };
    // A list pointer set to what the second function names, and back before the level goes.
    using Pointer = QelBase* GameController::*;
    const auto pointing = [&](Pointer list, const std::function<QelBase*(GameController*)>& object) {
        QelBase* kept = nullptr;
        return withPiglet(
            [&](GameController* c) {
                kept = c->*list;
                c->*list = object ? object(c) : nullptr;
            },
            [&](GameController* c) { c->*list = kept; });
    };
    // The first object of one list moved to the front of another.
    const auto moving = [&](Pointer from, Pointer to) {
        return withPiglet([from, to](GameController* c) {
            QelBase* moved = firstChildOf(c->*from);
            (c->*from)->remove(moved);
            (c->*to)->addFirst(moved);
        });
    };
    const struct {
        std::string name;
        std::string file;
        bool edited;
        std::string reason;
    } cases[] = {
        {"piglet-without-house", withPiglet([](GameController* c) { c->houseList->netClear(); }), true,
         "the level has no house"},
        {"piglet-without-pig", withPiglet([](GameController* c) { c->pigList->netClear(); }), true,
         "the level has no pig"},
        {"piglet-house-list-nothing", pointing(&GameController::houseList, {}), false, "the level lacks its houseList"},
        {"piglet-pig-list-nothing", pointing(&GameController::pigList, {}), false, "the level lacks its pigList"},
        {"piglet-house-list-controller", pointing(&GameController::houseList, [](GameController* c) { return c; }),
         false, "'houseList' names a 'GameController', not a plain list"},
        {"piglet-house-list-house",
         pointing(&GameController::houseList, [](GameController* c) { return firstChildOf(c->houseList); }), false,
         "'houseList' names a 'House', not a plain list"},
        {"piglet-pig-list-piglet",
         pointing(&GameController::pigList, [](GameController* c) { return firstChildOf(c->pigletList); }), false,
         "'pigList' names a 'Piglet', not a plain list"},
        {"piglet-house-list-piglets",
         pointing(&GameController::houseList, [](GameController* c) { return c->pigletList; }), false,
         "'houseList' names the same list as 'pigletList'"},
        {"piglet-pig-list-houses", pointing(&GameController::pigList, [](GameController* c) { return c->houseList; }),
         false, "'houseList' names the same list as 'pigList'"},
        {"piglet-first-in-house-list", moving(&GameController::pigletList, &GameController::houseList), true,
         "the level's house is a 'Piglet'"},
        {"list-first-in-house-list", withPiglet([](GameController* c) {
             QelBase* list = new QelBase();
             NetRole::current()->registerObject(list, 0);
             c->houseList->addFirst(list);
         }),
         true, "the level's house is a 'QelBase'"},
        {"house-first-in-pig-list", moving(&GameController::houseList, &GameController::pigList), true,
         "the level's pig is a 'House'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const levelreplay::Outcome outcome = replay(c.name, c.file);
        EXPECT_FALSE(outcome.played);
        EXPECT_EQ(outcome.edited, c.edited);
        EXPECT_EQ(outcome.refusal, "Level file './levels/" + c.name + ".lev' refused: " + c.reason);
        EXPECT_EQ(outcome.fault, "");
    }
}

} // namespace
