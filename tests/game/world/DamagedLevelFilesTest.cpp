// Damaged and crafted level files, kept in fuzz/inputs/gamelevel/ (what the level fuzz harness
// found, and what a review found before it): each goes through what the game does with a level
// file, played as the level screen plays it and edited as the editor loads it. A file the game
// refuses names itself in the refusal; a file it takes runs, is shown, saved and loaded again;
// nothing stops the program or reads a value the file's classes cannot hold (the sanitizer
// build runs the same replay).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "LevelReplay.h"
#include "game/geometry/Hull.h"
#include "game/geometry/HullSegment.h"
#include "game/geometry/HullVertex.h"
#include "game/geometry/Terrain.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/MyRootObject.h"
#include "game/world/MyServer.h"
#include "game/world/RenderProxy.h"
#include "object/Packet.h"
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

    // A joint type that is not one: two files differing only in one segment's joint differ in
    // its one byte, which the damaged file sets to 7.
    std::string joint = newLevelFile([](GameController* c) { firstSegment(c)->prevJoint = HullSegment::JOINT_CONVEX; });
    const size_t jointAt = onlyDifference(
        joint, newLevelFile([](GameController* c) { firstSegment(c)->prevJoint = HullSegment::JOINT_CONCAVE; }));
    joint[jointAt] = 0x07;
    // The HUD pointer at one of the plain lists: written null, the pointer is the single byte 0
    // where the level's own file names the HUD; the damaged file names the list there instead.
    int32_t listId = 0;
    const std::string withHud = newLevelFile([&](GameController* c) { listId = c->bgList->objectUID; });
    const std::string withoutHud = newLevelFile([](GameController* c) { c->contextHUD = nullptr; });
    const size_t hudAt = std::mismatch(withoutHud.begin(), withoutHud.end(), withHud.begin()).first - withoutHud.begin();
    ASSERT_LT(hudAt, withoutHud.size());
    ASSERT_EQ(withoutHud[hudAt], 0);
    const std::string screen = withoutHud.substr(0, hudAt) + idBytes(listId) + withoutHud.substr(hudAt + 1);

    // A level object scaled to nothing: the editor and the collision solver take the inverse
    // of its transform, which has none.
    const std::string flat = newLevelFile([](GameController* c) {
        static_cast<Renderable*>(static_cast<QelBase*>(c->appleList->firstChild))->scale.x = 0.0f;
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
        {"joint", joint, "'prevJoint' is 7, outside 0 to 2"},
        {"screen", screen, "'contextHUD' names an object of class 'QelBase'"},
        {"flat", flat, "has no inverse"},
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

// What a level runs on: its screens, its lists, its pig and its house.
TEST_F(DamagedLevelFiles, ALevelLackingWhatItRunsOnIsRefused) {
    const struct {
        const char* name;
        std::string file;
        bool edited;
        const char* reason;
    } cases[] = {
        {"nolist", newLevelFile([](GameController* c) { c->weatherList = nullptr; }), false,
         "the level lacks its weatherList"},
        {"nohud", newLevelFile([](GameController* c) { c->contextHUD = nullptr; }), false,
         "the level lacks one of its screens"},
        // Without its pig or house a level still opens in the editor, to have them put back.
        {"nopig", newLevelFile([](GameController* c) { c->pigList->netClear(); }), true,
         "the level has no pig"},
        {"nohouse", newLevelFile([](GameController* c) { c->houseList->netClear(); }), true,
         "the level has no house"},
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

} // namespace
