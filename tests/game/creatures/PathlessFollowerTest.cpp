// A creature or platform that follows a path keeps the place it was given while it has none to
// follow (no path, or a path of no segments, one not yet drawn): played, it stands where it was
// put, as a level file brings it or as the editor moved it, faces as the editor draws it, and does
// there what its kind does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "engine/Matrix.h"
#include "game/creatures/Bear.h"
#include "game/creatures/Bee.h"
#include "game/creatures/Butterfly.h"
#include "game/creatures/FishA.h"
#include "game/creatures/FishB.h"
#include "game/creatures/Hedgehog.h"
#include "game/creatures/Snail.h"
#include "game/creatures/Worm.h"
#include "game/geometry/BezierPath.h"
#include "game/mechanisms/Platform.h"
#include "game/pig/Pig.h"

namespace {

using gametest::CreatureLevel;

struct Follower {
    const char* name;
    std::function<PathFollower*()> make;
};

const Follower FOLLOWERS[] = {
    {"Bear", [] { return new Bear(); }},           {"Bee", [] { return new Bee(); }},
    {"Butterfly", [] { return new Butterfly(); }}, {"FishA", [] { return new FishA(); }},
    {"FishB", [] { return new FishB(); }},         {"Hedgehog", [] { return new Hedgehog(); }},
    {"Snail", [] { return new Snail(); }},         {"Worm", [] { return new Worm(); }},
    {"Platform", [] { return new Platform(); }},
};

enum class NoPath { NONE, NO_SEGMENTS };
enum class Put { BY_THE_FILE, BY_THE_EDITOR };

class PathlessFollowers : public CreatureLevel {
protected:
    // The follower at `at`: given its place before it is replicated, as a level file brings it,
    // or replicated first and then moved there, as the editor moves it.
    PathFollower* put(const Follower& kind, NoPath noPath, Put how, V3 at) {
        PathFollower* follower = kind.make();
        if (noPath == NoPath::NO_SEGMENTS) {
            auto* empty = new BezierPath();
            empty->position = at + V3(-300.0f, 200.0f, 0.0f);
            controller->objectList->addLast(empty);
            follower->pPath.set(empty);
        }
        if (how == Put::BY_THE_FILE)
            follower->position = at;
        place(follower);
        if (how == Put::BY_THE_EDITOR)
            follower->setPosition(at);
        return follower;
    }
};

TEST_F(PathlessFollowers, StandWhereTheyWerePutAndStayThere) {
    const V3 at(1500.0f, 300.0f, 0.0f);
    for (const Follower& kind : FOLLOWERS)
        for (const NoPath noPath : {NoPath::NONE, NoPath::NO_SEGMENTS})
            for (const Put how : {Put::BY_THE_FILE, Put::BY_THE_EDITOR}) {
                SCOPED_TRACE(std::string(kind.name) + (noPath == NoPath::NONE ? ", no path" : ", no segments") +
                             (how == Put::BY_THE_FILE ? ", as a file brings it" : ", moved by the editor"));
                PathFollower* follower = put(kind, noPath, how, at);
                const V3 turned = follower->rotation;
                // Two seconds at each frame length a player's machine may run at, one after another.
                for (const double dt : {1.0 / 20, 1.0 / 60, 1.0 / 125})
                    for (int i = 0; i < static_cast<int>(2.0 / dt); ++i) {
                        tickAll({follower}, dt);
                        ASSERT_NEAR(follower->position.x, at.x, 1e-3f) << "frame " << i << " of " << dt << " s";
                        ASSERT_NEAR(follower->position.y, at.y, 1e-3f) << "frame " << i << " of " << dt << " s";
                    }
                if (kind.name == std::string("Platform")) {
                    EXPECT_EQ(follower->rotation.z, turned.z) << "a platform keeps its turn";
                }
                controller->objectList->remove(follower);
                follower->deleteMe();
            }
}

// Without a path there is no heading to face along: played, each creature stands as the editor
// draws it, its picture as it stands, whichever way its pathDir points (a butterfly's is 0 as it
// comes, a level file may hold -1) and whatever gait it stands at.
TEST_F(PathlessFollowers, FaceInPlayAsTheEditorDrawsThem) {
    const V3 at(1500.0f, 300.0f, 0.0f);
    for (const Follower& kind : FOLLOWERS)
        for (const int pathDir : {0, 1, -1}) {
            SCOPED_TRACE(std::string(kind.name) + ", pathDir " + std::to_string(pathDir));
            PathFollower* follower = kind.make();
            follower->pathDir = pathDir;
            follower->position = at;
            place(follower);
            const Matrix drawn = follower->xform;
            for (int i = 0; i < 30; ++i)
                tickAll({follower}, 1.0 / 60);
            for (const int k : {0, 1, 4, 5})
                EXPECT_NEAR(follower->xform.m[k], drawn.m[k], 1e-5f) << "axis element " << k;
            controller->objectList->remove(follower);
            follower->deleteMe();
        }
}

// In place it does what its kind does: a bee on the pig knocks it over and stays.
TEST_F(PathlessFollowers, DoWhatTheirKindDoesWhereTheyStand) {
    Bee* bee = new Bee();
    bee->position = pig->position;
    place(bee);
    tickAll({bee});
    tickAll({bee});
    EXPECT_EQ(pig->state, Pig::STATE_FAINTED);
    EXPECT_EQ(bee->position, pig->position);
}

} // namespace
