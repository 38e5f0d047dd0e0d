/*
 * Runs a table of named cases over sweets and the paths that lay them out in rows. Every case gets
 * a fresh level from the same fixture, which supplies the pictures, sound and font and records the
 * notes that are played. A sweet is registered, given its fields and then told of the replication,
 * which is when it takes its type; a path makes its row in netPostReplicateGlobal, which a case
 * calls itself. The cases then drive keys, ticks and collection directly and read back fields,
 * lists and draws.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "SoundPlays.h"
#include "app/Global.h"
#include "audio/Sound.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "fx/EffectGlint.h"
#include "fx/EffectRisingText.h"
#include "game/MyGlobal.h"
#include "game/pig/Sweet.h"
#include "game/pig/SweetPath.h"
#include "game/world/GameController.h"
#include "game/world/RenderProxy.h"
#include "object/Event.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/Camera.h"
#include "scene/Context.h"

namespace {

// Points at the notes of the running fixture. The hook passed to the sound recorder captures
// nothing, so it reaches them through this pointer, which is set in SetUp and null again after
// TearDown.
std::vector<float>* heardNotes = nullptr;

// A level with the sweets' sixteen frames, their sound and font, the camera at the origin and an
// application object for the detail setting. Public, so the table's cases can reach it.
class Sweets : public u3test::HeadlessLevel {
public:
    void SetUp() override {
        HeadlessLevel::SetUp();
        application = std::make_unique<MyGlobal>();
        global = application.get();
        global->hst.detail = 1;
        // A texture comes with its whole picture as the first skin: fifteen more make the
        // sixteen frames.
        frames = std::make_unique<Texture>(16, 16, 0);
        // Starts at 1 because skin 0 is already there, which makes the index of a skin equal to
        // the type it pictures.
        for (int i = 1; i < Sweet::TYPE_COUNT; ++i) {
            Quad* frame = new Quad();
            frame->pTexture = frames.get();
            frame->setSize(24.0f, 24.0f);
            frames->skins.push_back(frame);
        }
        resources->addResource("sweets", frames.get());
        addSound("sweetPickup");
        addFont("fontSmallOutline");
        addSkin("glint:0");
        controller->contextGame->pCamera->lookAt = V3(0.0f, 0.0f, 0.0f);
        addPig(V3(0.0f, -500.0f, 0.0f));
        heardNotes = &notes;
        plays = std::make_unique<u3test::SoundPlays>([](Sound*, float ratio) { heardNotes->push_back(ratio); });
    }
    // The order matters: the recorder goes first, so no note can arrive once heardNotes is null,
    // and the application object goes last, so the level is torn down while global still points at
    // it.
    void TearDown() override {
        plays.reset();
        heardNotes = nullptr;
        HeadlessLevel::TearDown();
        global = nullptr;
        application.reset();
    }

    // The type is written before netPostReplicate, which turns it into value, colour and picture.
    // Position and rest position are set alike, since the bobbing is measured from the rest
    // position.
    Sweet* addSweet(V3 at, int type) {
        Sweet* sweet = new Sweet();
        server->registerObject(sweet, 0);
        sweet->local_construct();
        sweet->refPosition = at;
        sweet->setPosition(at);
        sweet->type = type;
        sweet->netPostReplicate();
        controller->sweetList->netAdd(sweet);
        return sweet;
    }
    // A straight path from (100, 50) to (300, 50), its row not yet made.
    SweetPath* addPath(int instances, int type, int delta, bool withSegments = true) {
        SweetPath* path = new SweetPath();
        server->registerObject(path, 0);
        path->local_construct();
        path->setPosition(V3(100.0f, 50.0f, 0.0f));
        if (withSegments) {
            path->addVertex(V3(0.0f, 0.0f, 0.0f));
            path->addVertex(V3(200.0f, 0.0f, 0.0f));
        }
        path->onEdited();
        // As a level file brings them.
        EXPECT_TRUE(readAsFileBrings(path, "sweetInstances", instances));
        EXPECT_TRUE(readAsFileBrings(path, "sweetType", type));
        EXPECT_TRUE(readAsFileBrings(path, "sweetTypeDelta", delta));
        controller->objectList->netAdd(path);
        return path;
    }
    // Lists the sweets in the order of the level's list, which the cases match by index to the
    // expected types. The cast is unchecked, so the list must hold nothing but sweets.
    std::vector<Sweet*> sweets() const {
        std::vector<Sweet*> out;
        for (QelBase* o : children(controller->sweetList))
            out.push_back(static_cast<Sweet*>(o));
        return out;
    }
    template <class T>
    std::vector<T*> effects() const {
        std::vector<T*> out;
        for (QelBase* o : children(controller->fgEffectsList))
            if (T* e = dynamic_cast<T*>(o))
                out.push_back(e);
        return out;
    }

    using HeadlessLevel::children;
    using HeadlessLevel::controller;
    using HeadlessLevel::draws;
    using HeadlessLevel::pressKey;
    using HeadlessLevel::setEditing;

    std::unique_ptr<Global> application;
    std::unique_ptr<Texture> frames;
    std::vector<float> notes;
    std::unique_ptr<u3test::SoundPlays> plays;
};

struct SweetCase {
    const char* name;
    std::function<void(Sweets&)> run;
};

const SweetCase sweetCases[] = {
    {"TypesAreClampedToTheFramesAndGiveTheirPictureValueAndColour",
     [](Sweets& f) {
         struct Row {
             int asked, type, value;
             UColor colour;
         };
         const Row rows[] = {
             {-3, 0, 100, UColor(255, 148, 33, 255)},     {0, 0, 100, UColor(255, 148, 33, 255)},
             {7, 7, 3000, UColor(0, 128, 255, 255)},      {11, 11, 10000, UColor(205, 97, 77, 255)},
             {15, 15, 50000, UColor(255, 255, 255, 255)}, {20, 15, 50000, UColor(255, 255, 255, 255)},
         };
         Sweet* sweet = f.addSweet(V3(0.0f, 0.0f, 0.0f), 0);
         for (const Row& row : rows) {
             sweet->setType(row.asked);
             EXPECT_EQ(sweet->type, row.type) << row.asked;
             EXPECT_EQ(sweet->value, row.value) << row.asked;
             EXPECT_EQ(sweet->colour, row.colour) << row.asked;
             EXPECT_EQ(sweet->pSkin, f.frames->skins[row.type]) << row.asked;
         }
         // A sweet read with a type takes it when it joins the level.
         Sweet* read = f.addSweet(V3(0.0f, 0.0f, 0.0f), 4);
         EXPECT_EQ(read->value, 1000);
         EXPECT_EQ(read->homeList, f.controller->sweetList);
     }},
    {"KeysOneAndTwoStepTheTypeAndStopAtTheEnds",
     [](Sweets& f) {
         Sweet* sweet = f.addSweet(V3(0.0f, 0.0f, 0.0f), 0);
         // The key counts as handled even at the end of the range, where the type stays as it is.
         EXPECT_TRUE(f.pressKey(sweet, key::DIK_1));
         EXPECT_EQ(sweet->type, 0);
         EXPECT_TRUE(f.pressKey(sweet, key::DIK_2));
         EXPECT_EQ(sweet->type, 1);
         EXPECT_EQ(sweet->value, 200);
         // Not with a modifier held.
         f.pressKey(sweet, key::DIK_2, QelInput::MOD_SHIFT);
         EXPECT_EQ(sweet->type, 1);
         sweet->setType(15);
         EXPECT_TRUE(f.pressKey(sweet, key::DIK_2));
         EXPECT_EQ(sweet->type, 15);
         EXPECT_TRUE(f.pressKey(sweet, key::DIK_1));
         EXPECT_EQ(sweet->type, 14);
     }},
    {"PathKeysStepTheRow",
     [](Sweets& f) {
         SweetPath* path = f.addPath(3, 15, 0);
         struct Row {
             int key, instances, type, delta;
         };
         // The rows build on each other: each starts from what the one before left. Type 15 stays
         // at 15 on the first key and falls to 14 on the second, then the count goes to 4 and back
         // to 3.
         const Row rows[] = {
             {key::DIK_2, 3, 15, 0},  {key::DIK_1, 3, 14, 0}, {key::DIK_W, 4, 14, 0}, {key::DIK_Q, 3, 14, 0},
             {key::DIK_Z, 3, 14, -1}, {key::DIK_X, 3, 14, 0}, {key::DIK_X, 3, 14, 1},
         };
         for (const Row& row : rows) {
             EXPECT_TRUE(f.pressKey(path, row.key));
             EXPECT_EQ(path->sweetInstances, row.instances);
             EXPECT_EQ(path->sweetType, row.type);
             EXPECT_EQ(path->sweetTypeDelta, row.delta);
         }
         path->sweetType = 0;
         path->sweetInstances = 0;
         f.pressKey(path, key::DIK_1);
         f.pressKey(path, key::DIK_Q);
         EXPECT_EQ(path->sweetType, 0);
         EXPECT_EQ(path->sweetInstances, 0);
         // From a level's far values each key steps within what the value holds.
         const struct {
             // A plain step would overflow here: INT32_MAX + 1 and INT32_MIN - 1 do not fit an
             // int. The type lands on the nearest valid one, 15 or 0, whereas the delta stays
             // where it is.
             int type, delta, typeKey, deltaKey, steppedType, steppedDelta;
         } far[] = {
             {INT32_MAX, INT32_MIN, key::DIK_2, key::DIK_Z, 15, INT32_MIN},
             {INT32_MIN, INT32_MAX, key::DIK_1, key::DIK_X, 0, INT32_MAX},
         };
         for (const auto& c : far) {
             path->sweetType = c.type;
             path->sweetTypeDelta = c.delta;
             f.pressKey(path, c.typeKey);
             f.pressKey(path, c.deltaKey);
             EXPECT_EQ(path->sweetType, c.steppedType);
             EXPECT_EQ(path->sweetTypeDelta, c.steppedDelta);
         }
         // Making no sweets now: the row is made at the next load.
         EXPECT_TRUE(f.sweets().empty());
     }},
    {"PathsMakeTheirRowOnceAtLoad",
     [](Sweets& f) {
         struct Row {
             int instances, type, delta;
             bool segments;
             std::vector<int> types;
             std::vector<float> xs;
         };
         // Sweet i of n is expected at i / (n - 1) of the way, with that share of the delta added
         // to the type. For 3 from 0 by 15 the middle one gets 7.5, rounded to 8, at x 200. For 2
         // from 5 by -10 the last gets -5, held to 0. A single sweet, for which n - 1 would be 0,
         // stands at the start with the type unchanged.
         const Row rows[] = {
             {3, 0, 15, true, {0, 8, 15}, {100.0f, 200.0f, 300.0f}},
             {2, 5, -10, true, {5, 0}, {100.0f, 300.0f}},
             {0, 3, 0, true, {}, {}},
             {3, 3, 0, false, {}, {}},
             {1, 6, 9, true, {6}, {100.0f}},
             {2, 14, 5, true, {14, 15}, {100.0f, 300.0f}},
             // What a level file may hold beyond what the editor makes: fewer than no sweets
             // make none, and each sweet's type is held to the types there are.
             {-2, 3, 0, true, {}, {}},
             {2, -3, 0, true, {0, 0}, {100.0f, 300.0f}},
             {2, 20, -40, true, {15, 0}, {100.0f, 300.0f}},
             {2, INT32_MAX, INT32_MAX, true, {15, 15}, {100.0f, 300.0f}},
         };
         for (const Row& row : rows) {
             SCOPED_TRACE(testing::Message() << row.instances << " sweets from " << row.type << " by " << row.delta);
             // Clears away the row of the case before; the counts below hold only if marked sweets
             // no longer turn up in sweets().
             for (Sweet* s : f.sweets())
                 s->pendingDelete = true;
             SweetPath* path = f.addPath(row.instances, row.type, row.delta, row.segments);
             path->netPostReplicateGlobal();
             std::vector<int> types;
             for (Sweet* s : f.sweets())
                 types.push_back(s->type);
             EXPECT_EQ(types, row.types);
             // Stops here on a wrong count, because the loops below index sweets() by the expected
             // positions.
             ASSERT_EQ(f.sweets().size(), row.xs.size());
             // At equal fractions of the path's length, in the world, drawn right after the path.
             std::set<RenderProxy*> afterPath;
             // Collects the proxies that directly follow the path's own, one for each expected
             // sweet. They go into a set, so the order among the sweets does not matter, only that
             // nothing else comes in between.
             RenderProxy* p = path->proxy;
             for (size_t i = 0; i < row.xs.size(); ++i) {
                 p = static_cast<RenderProxy*>(p->next);
                 afterPath.insert(p);
             }
             for (size_t i = 0; i < row.xs.size(); ++i) {
                 Sweet* s = f.sweets()[i];
                 EXPECT_NEAR(s->refPosition.x, row.xs[i], 0.5f);
                 EXPECT_NEAR(s->refPosition.y, 50.0f, 0.5f);
                 EXPECT_EQ(s->value, [&] {
                     int v = 0;
                     UColor c;
                     Sweet::typeInfo(row.types[i], &v, &c);
                     return v;
                 }());
                 EXPECT_TRUE(afterPath.count(s->proxy)) << i;
             }
         }
         // In the editor a path makes nothing.
         for (Sweet* s : f.sweets())
             s->pendingDelete = true;
         f.setEditing(true);
         f.addPath(3, 0, 0)->netPostReplicateGlobal();
         EXPECT_TRUE(f.sweets().empty());
     }},
    {"CollectingScoresCountsShowsTheValueAndPlaysTheTypesNote",
     [](Sweets& f) {
         struct Row {
             int type, detail, glints;
             float ratio;
         };
         // The note is the type's distance from type 8, which plays at ratio 1: type 0 gives -8,
         // type 15 gives 7. Detail 0 shows no glint, while 1 and 2 show one.
         const Row rows[] = {
             {8, 1, 1, 1.0f},
             {0, 2, 1, Sound::noteRatio(-8)},
             {15, 1, 1, Sound::noteRatio(7)},
             {3, 0, 0, Sound::noteRatio(-5)},
         };
         int score = 0;
         for (const Row& row : rows) {
             SCOPED_TRACE(testing::Message() << "type " << row.type << " detail " << row.detail);
             // Removes the effects of the row before, so the counts below are for this sweet
             // alone.
             for (QelBase* e : f.children(f.controller->fgEffectsList))
                 e->pendingDelete = true;
             f.notes.clear();
             global->hst.detail = row.detail;
             Sweet* sweet = f.addSweet(V3(40.0f, 30.0f, 0.0f), row.type);
             sweet->collect(nullptr);
             // The score runs on across the rows, so the expected sum does too. The sweet can
             // still be read after collect because it is only marked for deletion.
             score += sweet->value;
             EXPECT_EQ(f.controller->levelStats.score, score);
             EXPECT_TRUE(sweet->pendingDelete);
             ASSERT_EQ(f.effects<EffectRisingText>().size(), 1u);
             EffectRisingText* text = f.effects<EffectRisingText>()[0];
             EXPECT_EQ(std::string(text->text.c_str()), std::to_string(sweet->value));
             EXPECT_EQ(text->color, sweet->colour);
             EXPECT_FLOAT_EQ(text->velocity.y, 64.0f);
             EXPECT_EQ(f.effects<EffectGlint>().size(), static_cast<size_t>(row.glints));
             ASSERT_EQ(f.notes.size(), 1u);
             EXPECT_NEAR(f.notes[0], row.ratio, 1e-5f);
         }
         EXPECT_EQ(f.controller->levelStats.sweetsGot, 4);
     }},
    {"TheSweetBobsOnlyOnScreen",
     [](Sweets& f) {
         // At x 64 the phase is 64 / 64 = 1, the 1 in the expected cosine. At time 0.5 that gives
         // 10 + 4 * cos(3), about 6.04.
         Sweet* near = f.addSweet(V3(64.0f, 10.0f, 0.0f), 0);
         Sweet* far = f.addSweet(V3(50000.0f, 10.0f, 0.0f), 0);
         for (double t : {0.5, 1.25}) {
             near->tick(t, 0.05);
             far->tick(t, 0.05);
             EXPECT_FLOAT_EQ(near->position.y, 10.0f + 4.0f * std::cos(4.0f * static_cast<float>(t) + 1.0f));
             EXPECT_FLOAT_EQ(near->position.x, 64.0f);
             EXPECT_TRUE(near->bOnScreen);
             EXPECT_FALSE(far->bOnScreen);
             EXPECT_FLOAT_EQ(far->position.y, 10.0f);
         }
         // It stays where it last was when it leaves the screen.
         f.controller->contextGame->pCamera->lookAt = V3(-50000.0f, 0.0f, 0.0f);
         // The view now lies far from the sweet; tick must leave the height alone instead of
         // returning it to 10.
         const float last = near->position.y;
         near->tick(2.0, 0.05);
         EXPECT_FLOAT_EQ(near->position.y, last);
     }},
    {"ThePathPreviewsItsRowInTheEditor",
     [](Sweets& f) {
         SweetPath* path = f.addPath(3, 0, 15);
         // Counts the draws that use the sweets' texture, so whatever else the path draws for
         // itself is left out.
         auto previewed = [&] {
             f.draws.clear();
             path->renderObject();
             int n = 0;
             for (const auto& draw : f.draws.draws)
                 n += draw.texture == f.frames.get();
             return n;
         };
         EXPECT_EQ(previewed(), 0);
         f.setEditing(true);
         EXPECT_EQ(previewed(), 3);
         // W adds one sweet to the row, and the preview follows at once without a reload.
         f.pressKey(path, key::DIK_W);
         EXPECT_EQ(previewed(), 4);
         path->bHidden = true;
         EXPECT_EQ(previewed(), 0);
     }},
    {"AnEditedSweetRestsWhereItWasPut",
     [](Sweets& f) {
         Sweet* sweet = f.addSweet(V3(0.0f, 0.0f, 0.0f), 2);
         sweet->setPosition(V3(120.0f, 80.0f, 0.0f));
         // onEdited makes the place it was moved to its rest position, about which tick bobs: at x
         // 120 and time 0 the phase is 1.875, so y is about 80 - 1.2 = 78.8.
         sweet->onEdited();
         EXPECT_EQ(sweet->refPosition, V3(120.0f, 80.0f, 0.0f));
         sweet->tick(0.0, 0.05);
         EXPECT_FLOAT_EQ(sweet->position.y, 80.0f + 4.0f * std::cos(120.0f / 64.0f));
     }},
};

// Named by the case in the test's listing.
void PrintTo(const SweetCase& c, std::ostream* os) { *os << c.name; }

class SweetCases : public Sweets, public testing::WithParamInterface<SweetCase> {};

TEST_P(SweetCases, Case) { GetParam().run(*this); }

// The name of a case becomes part of the test's name, so a new case needs one that is unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, SweetCases, testing::ValuesIn(sweetCases),
                         [](const testing::TestParamInfo<SweetCase>& info) { return std::string(info.param.name); });

} // namespace
