// Every part of a reshaped object is drawn where the object's transform puts it. Each class of the
// class list is placed beside the pig in a1 once as it comes and four times reshaped as the
// designer reshapes it: scaled to 1.6 and to 0.6 (S held while dragging out or in), mirrored left
// to right (Ctrl+F) and upside down (Ctrl+G). Every picture a reshaped one draws sits where its
// transform puts the same picture of the one as it came: the picture's matrix is the reshaped
// object's transform, times the inverse of the other's, times the other's matrix for that picture.
// So it is in the editor, when play starts, and after two frames of play (a drawbridge has then
// raised its deck, a waterfall streams, a compass has found its target).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DesignerLevel.h"
#include "WorldTestHelpers.h"
#include "engine/KeyNumbers.h"
#include "engine/QelInput.h"
#include "game/editor/TestEnvironment.h"
#include "game/mechanisms/Waterfall.h"
#include "game/mechanisms/WaterfallParticle.h"
#include "game/world/EditorObject.h"
#include "game/world/GameController.h"
#include "game/world/MyServer.h"
#include "scene/Context.h"

namespace {

// The designer's reshapings, and the map of the world each is about the object's place.
struct PartsReshaping {
    const char* what;
    float x, y;
    // Ctrl and this key mirror; without one, S and a drag scale by x.
    int mirrorKey;
};
const PartsReshaping PARTS_RESHAPINGS[] = {
    {"scaled to 1.6", 1.6f, 1.6f, 0},
    {"scaled to 0.6", 0.6f, 0.6f, 0},
    {"mirrored left to right", -1.0f, 1.0f, key::DIK_F},
    {"mirrored upside down", 1.0f, -1.0f, key::DIK_G},
};

// The classes drawn from more than one picture, as they come or once pointed with A: parts,
// sub-pictures, a chain, a needle, a tube, a board, snow and lights, a stream, a row of sweets.
// The table checks that these, and only these, draw more than one.
const char* const DRAWN_FROM_PARTS[] = {
    "BasketA", "BasketB",     "BasketC",   "BasketD",   "Bear",      "Compass",  "Drawbridge", "Fence",
    "Frog",    "Hedgehog",    "Horse",     "House",     "HouseBack", "Pig",      "PigVisuals", "Piglet",
    "Rabbit",  "Springboard", "SweetPath", "Telescope", "Waterfall", "WoodSign",
};

// The classes whose parts the designer points at the pointer with A: a path's vertices (two make
// its first segment), a telescope's spot, a sign's board. Each is pointed at two points beside
// it, a reshaped one at where its reshaping puts them.
const char* const POINTED_WITH_A[] = {"BezierPath", "SweetPath", "Waterfall", "Telescope", "WoodSign"};
const V3 POINTED_AT[] = {V3(-120.0f, 100.0f, 0.0f), V3(160.0f, -60.0f, 0.0f)};

// When the object's pictures are looked at.
enum Moment { IN_THE_EDITOR, WHEN_PLAY_STARTS, IN_PLAY };
const char* const MOMENT_NAMES[] = {"in the editor", "when play starts", "after two frames of play"};

// The classes some of whose pictures the object's transform only places, from a moment on: a
// sweet path's row is of sweets upright at their own size, as they play; a compass, once played,
// turns its needle toward its target from wherever it stands.
struct PlacedOnly {
    const char* className;
    Moment from;
};
const PlacedOnly PLACED_ONLY[] = {{"SweetPath", IN_THE_EDITOR}, {"Compass", IN_PLAY}};

bool placedOnly(const std::string& name, Moment moment) {
    for (const PlacedOnly& rule : PLACED_ONLY)
        if (name == rule.className && moment >= rule.from)
            return true;
    return false;
}

bool listed(const std::string& name, const char* const* begin, const char* const* end) {
    return std::find_if(begin, end, [&name](const char* c) { return name == c; }) != end;
}

} // namespace

class ReshapedParts : public gametest::DesignerLevel, public ::testing::WithParamInterface<const char*> {
protected:
    void reshape(EditorObject* object, const PartsReshaping& how) {
        if (how.mirrorKey) {
            pressKey(object, how.mirrorKey, QelInput::MOD_CTRL);
            return;
        }
        pressKey(object, key::DIK_S);
        dragOver(object, object->local2world(V3(20.0f, 20.0f, 0.0f)),
                 object->local2world(V3(20.0f * how.x, 20.0f * how.y, 0.0f)), {key::DIK_S});
    }
    // A pressed with the pointer at each point beside the object, mapped as it is reshaped.
    void pointWithA(EditorObject* object, float x, float y) {
        for (const V3& at : POINTED_AT) {
            level()->contextGame->mouseWorldPos = object->position + V3(x * at.x, y * at.y, 0.0f);
            pressKey(object, key::DIK_A);
        }
    }
    // A waterfall's particles take their places across its band by a cosmetic draw each: the
    // reshaped ones are given those of the one as it came, and placed again.
    void sameStream(int32_t asItCame, const std::vector<int32_t>& reshaped) {
        auto* plain = dynamic_cast<Waterfall*>(objectWithId(asItCame));
        if (!plain)
            return;
        for (int32_t id : reshaped) {
            auto* object = dynamic_cast<Waterfall*>(objectWithId(id));
            ASSERT_NE(object, nullptr);
            BasicLink* from = plain->particles.firstChild;
            for (BasicLink* node = object->particles.firstChild; node && from; node = node->next, from = from->next) {
                auto* particle = static_cast<WaterfallParticle*>(node);
                particle->lateral = static_cast<WaterfallParticle*>(from)->lateral;
                particle->place();
            }
        }
    }
    // Every picture of each reshaped object against the same picture of the one as it came; the
    // number of pictures the latter draws.
    size_t expectPartsFollow(Moment moment, int32_t asItCame, const std::vector<int32_t>& reshaped) {
        SCOPED_TRACE(MOMENT_NAMES[moment]);
        const bool placeOnly = placedOnly(GetParam(), moment);
        EditorObject* plain = objectWithId(asItCame);
        if (!plain) {
            ADD_FAILURE() << "the object as it came is gone";
            return 0;
        }
        const Drawing unreshaped = drawingOf(plain);
        for (size_t i = 0; i < reshaped.size(); ++i) {
            SCOPED_TRACE(PARTS_RESHAPINGS[i].what);
            EditorObject* object = objectWithId(reshaped[i]);
            if (!object) {
                ADD_FAILURE() << "the reshaped object is gone";
                continue;
            }
            const Drawing drawn = drawingOf(object);
            if (drawn.pictures != unreshaped.pictures) {
                ADD_FAILURE() << "draws " << drawn.pictures.size() << " pictures, the one as it came "
                              << unreshaped.pictures.size();
                continue;
            }
            for (size_t part = 0; part < drawn.pictures.size(); ++part)
                EXPECT_TRUE(gametest::placedAlike(
                    drawn.matrices[part],
                    gametest::whereReshapedPuts(object->xform, plain->xform, unreshaped.matrices[part]), placeOnly))
                    << drawn.pictures[part] << " (picture " << part << ")";
        }
        return unreshaped.pictures.size();
    }
};

TEST_P(ReshapedParts, AreDrawnWhereTheObjectsTransformPutsThem) {
    const std::string name = GetParam();
    const bool pointed = listed(name, std::begin(POINTED_WITH_A), std::end(POINTED_WITH_A));
    const size_t lines = consoleLines().size();
    // A winter level, where the house has snow on its roof.
    level()->season = GameController::SEASON_WINTER;
    EditorObject* plain = place(name);
    ASSERT_NE(plain, nullptr) << said(lines);
    if (pointed)
        pointWithA(plain, 1.0f, 1.0f);
    const int32_t asItCame = plain->objectUID;
    std::vector<int32_t> reshaped;
    for (const PartsReshaping& how : PARTS_RESHAPINGS) {
        EditorObject* object = place(name);
        ASSERT_NE(object, nullptr) << said(lines);
        // Each to a place of its own, on either side of the one as it came and in view with it.
        const float side = reshaped.size() % 2 ? -1.0f : 1.0f;
        dragOver(object, object->position,
                 object->position + V3(side * 300.0f * static_cast<float>(reshaped.size() / 2 + 1), 0.0f, 0.0f));
        reshape(object, how);
        if (pointed)
            pointWithA(object, how.x, how.y);
        reshaped.push_back(object->objectUID);
    }
    size_t pictures = expectPartsFollow(IN_THE_EDITOR, asItCame, reshaped);

    // Into play: the level is read anew, and nothing of it has ticked yet.
    step(FRAME, {key::DIK_GRAVE});
    ASSERT_FALSE(env->server->bEditing) << said(lines);
    pictures = std::max(pictures, expectPartsFollow(WHEN_PLAY_STARTS, asItCame, reshaped));
    // The first frame finds the view, the second draws what is in it.
    step(FRAME);
    step(FRAME);
    sameStream(asItCame, reshaped);
    pictures = std::max(pictures, expectPartsFollow(IN_PLAY, asItCame, reshaped));

    EXPECT_EQ(pictures > 1, listed(name, std::begin(DRAWN_FROM_PARTS), std::end(DRAWN_FROM_PARTS)))
        << "draws at most " << pictures << " pictures";
    EXPECT_EQ(said(lines).find("Could not"), std::string::npos) << said(lines);
}

INSTANTIATE_TEST_SUITE_P(, ReshapedParts, ::testing::ValuesIn(gametest::DESIGNER_CLASSES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
