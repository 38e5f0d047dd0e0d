// Planted plants: the sprite is cut from its image by whole pixels, stands on the terrain and
// keeps its place above the ground through edits; the bending plant swings under a push (more
// at the tip than at the base), its base angle is dragged in the editor, and its strip is
// rebuilt only when the bend really moves.
#include <cmath>
#include <memory>

#include "FatalPath.h"
#include "HeadlessLevel.h"
#include "engine/Angles.h"
#include "engine/MemoryImageFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "fx/BendQuad.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/Vegetation.h"
#include "game/geometry/VegetationBend.h"
#include "object/Event.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {

constexpr float VEGETATION_EPS = 1e-3f;

class Plants : public u3test::HeadlessLevel {
protected:
    void SetUp() override {
        HeadlessLevel::SetUp();
        addPig();
        MemoryImageFile pixels(256, 256);
        texture = std::make_unique<Texture>(&pixels);
        image.pTexture = texture.get();
        image.pixelRect = ImageRect(0, 0, 100, 100);
        image.setUVFromPixelRect(texture.get());
        image.updateSize();
        resources->addResource("plant:0", &image);
    }
    void TearDown() override {
        HeadlessLevel::TearDown();
        texture.reset();
    }
    Terrain* addTerrain(int32_t n, int32_t w, V3 at = V3(0.0f, 0.0f, 0.0f)) {
        Terrain* terrain = new Terrain();
        server->registerObject(terrain, 0);
        controller->objectList->netAdd(terrain);
        terrain->setPosition(at);
        terrain->sendConstruct(n, w);
        terrain->netCallNetPostReplicate();
        return terrain;
    }
    template <class T>
    T* addPlant(Terrain* terrain) {
        T* p = new T();
        server->registerObject(p, 0);
        controller->objectList->netAdd(p);
        p->sendConstruct(&image);
        p->pTerrain.set(terrain);
        p->netCallNetPostReplicate();
        p->netCallNetPostReplicateGlobal();
        return p;
    }
    static float ground(Terrain* t, float x) {
        float top = 0.0f;
        t->getHeightAt(x, &top, nullptr, nullptr);
        return top;
    }

    std::unique_ptr<Texture> texture;
    Quad image;
};

} // namespace

TEST_F(Plants, TheSpriteIsCutByWholePixels) {
    const struct {
        float shrink[4];
        ImageRect cut;
    } cases[] = {
        {{0, 0, 0, 0}, ImageRect(0, 0, 100, 100)},
        // The right cut is a fraction of what the left cut left: 100 - 75 x 0.25 = 81.25.
        {{0.25f, 0, 0.25f, 0}, ImageRect(25, 0, 100, 81)},
        {{0, 0.25f, 0, 0.25f}, ImageRect(0, 25, 81, 100)},
        {{0.333f, 0.5f, 0.5f, 0.1f}, ImageRect(33, 50, 95, 66)},
    };
    for (const auto& c : cases) {
        Quad sprite;
        Vegetation::cutQuad(&sprite, &image, c.shrink);
        const ImageRect& r = sprite.pixelRect;
        EXPECT_EQ(r.left, c.cut.left);
        EXPECT_EQ(r.top, c.cut.top);
        EXPECT_EQ(r.bottom, c.cut.bottom);
        EXPECT_EQ(r.right, c.cut.right);
        EXPECT_EQ(sprite.pTexture, texture.get());
        EXPECT_NEAR(sprite.width, static_cast<float>(c.cut.width()), VEGETATION_EPS);
        EXPECT_NEAR(sprite.height, static_cast<float>(c.cut.height()), VEGETATION_EPS);
    }

    // A plant stands on its bottom centre.
    Vegetation* v = addPlant<Vegetation>(nullptr);
    v->rectShrink[0] = 0.25f;
    v->rectShrink[2] = 0.25f;
    v->onEdited();
    auto* sprite = static_cast<Quad*>(v->pSkin);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->pixelRect.right, 81);
    EXPECT_NEAR(sprite->origin.x, 0.0f, VEGETATION_EPS);
    EXPECT_NEAR(sprite->origin.y, -50.0f, VEGETATION_EPS);
}

// Both kinds keep their height above the ground and their x offset from the terrain.
TEST_F(Plants, PlantsFollowTheGround) {
    Terrain* t = addTerrain(64, 16);
    Vegetation* still = addPlant<Vegetation>(t);
    VegetationBend* bend = addPlant<VegetationBend>(t);
    for (A99Object* plant : {static_cast<A99Object*>(still), static_cast<A99Object*>(bend)}) {
        SCOPED_TRACE(plant->getRuntimeClass()->name.c_str());
        const float x = 100.0f;
        plant->setPosition(V3(x, ground(t, x) + 20.0f, 3.0f));
        const float hover = IS_KIND_OF(plant, Vegetation) ? still->terrainHoverY : bend->terrainHoverY;
        const float deltaX = IS_KIND_OF(plant, Vegetation) ? still->terrainDeltaX : bend->terrainDeltaX;
        EXPECT_NEAR(hover, 20.0f, VEGETATION_EPS);
        EXPECT_NEAR(deltaX, 100.0f, VEGETATION_EPS);

        // The terrain rises by 10 and moves 40 to the right: the plant goes with it, and stands
        // at its offset above the ground where it stands now, in one edit.
        t->setPosition(V3(40.0f, 10.0f, 0.0f));
        plant->onEdited();
        EXPECT_NEAR(plant->position.x, 140.0f, VEGETATION_EPS);
        EXPECT_NEAR(plant->position.y, ground(t, 140.0f) + 20.0f, VEGETATION_EPS);
        EXPECT_FLOAT_EQ(plant->position.z, 3.0f);

        // A terrain edit under the plant lifts it too.
        const int32_t i = t->getSegmentIndex(140.0f);
        const float before = plant->position.y;
        for (int32_t j = i - 1; j <= i + 2; ++j)
            t->setHeight(j, t->heights[0][j] + 10.0f, Terrain::KEEP_HEIGHT);
        plant->onEdited();
        EXPECT_NEAR(plant->position.y, before + 10.0f, VEGETATION_EPS);
        t->setPosition(V3(0.0f, 0.0f, 0.0f));
        for (int32_t j = i - 1; j <= i + 2; ++j)
            t->setHeight(j, t->heights[0][j] - 10.0f, Terrain::KEEP_HEIGHT);
    }

    // Without a terrain a plant stays where it is put.
    Vegetation* loose = addPlant<Vegetation>(nullptr);
    loose->setPosition(V3(5.0f, 600.0f, 0.0f));
    loose->onEdited();
    EXPECT_FLOAT_EQ(loose->position.x, 5.0f);
    EXPECT_FLOAT_EQ(loose->position.y, 600.0f);
}

// The pig presses the hull at its collision point towards the point one unit below; the
// across-the-lever part of that push, scaled by the lever's length, bends the plant.
TEST_F(Plants, APushBendsMostAtTheTip) {
    VegetationBend* p = addPlant<VegetationBend>(nullptr);
    p->baseBendAngle = 0.6f;
    p->onEdited();
    BendQuad* strip = p->strip();
    ASSERT_NE(strip, nullptr);
    // Laid rotated: the 100-pixel image's height runs along the strip.
    EXPECT_NEAR(strip->width, 100.0f, VEGETATION_EPS);
    const float w = strip->width;
    auto pushAt = [&](float along) {
        const V3 at = p->local2world(V3(-w / 2.0f + along, 0.0f, 0.0f));
        p->spring.force = V3(0.0f, 0.0f, 0.0f);
        p->applyForceToHull(nullptr, at, at - V3(0.0f, 1.0f, 0.0f));
        return p->spring.force.y;
    };
    const float base = pushAt(0.5f);
    const float middle = pushAt(w / 2.0f);
    const float tip = pushAt(w);
    EXPECT_LT(std::fabs(base), 0.02f);
    EXPECT_GT(std::fabs(middle), 10.0f * std::fabs(base));
    EXPECT_GT(std::fabs(tip), std::fabs(middle));

    // The push swings the spring and the strip follows in the tick.
    p->spring.force.y = tip;
    frame();
    EXPECT_NE(p->spring.position.y, 0.0f);
    EXPECT_NEAR(strip->bend, 0.6f + p->spring.position.y, 1e-4f);
    // And swings back to rest.
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_NEAR(p->spring.position.y, 0.0f, 1e-3f);
}

TEST_F(Plants, TheStripIsRebuiltOnlyWhenTheBendMoves) {
    VegetationBend* p = addPlant<VegetationBend>(nullptr);
    BendQuad* strip = p->strip();
    ASSERT_NE(strip, nullptr);
    p->spring.k = 0.0f;
    p->spring.damping = 0.0f;

    p->spring.position.y = 0.0009f;
    frame();
    EXPECT_FLOAT_EQ(strip->bend, 0.0f);
    p->spring.position.y = 0.0011f;
    frame();
    EXPECT_NEAR(strip->bend, 0.0011f, 1e-6f);
    const int writes = engine->stats[STAT_VBUFFER_WRITES];
    p->spring.position.y = 0.0011f + 0.0009f;
    frame();
    EXPECT_NEAR(strip->bend, 0.0011f, 1e-6f);
    EXPECT_EQ(engine->stats[STAT_VBUFFER_WRITES], writes);

    // In the editor the plant holds still.
    setEditing(true);
    p->spring.position.y = 0.5f;
    frame();
    EXPECT_NEAR(strip->bend, 0.0011f, 1e-6f);
}

TEST_F(Plants, DraggingTheBendPastHalfATurnWrapsIt) {
    VegetationBend* p = addPlant<VegetationBend>(nullptr);
    p->setPosition(V3(100.0f, 50.0f, 0.0f));
    setEditing(true);
    p->baseBendAngle = 3.0f;
    // The mouse turns 0.3 about the plant.
    setMouse(V3(100.0f + 40.0f, 50.0f, 0.0f),
             V3(100.0f + 40.0f * std::cos(0.3f), 50.0f + 40.0f * std::sin(0.3f), 0.0f));
    EXPECT_TRUE(send(p, EVENT_DRAG, {key::DIK_B}));
    EXPECT_NEAR(p->baseBendAngle, 3.3f - 2.0f * PI, 1e-4f);
    // The edit rebuilt the strip with the new angle.
    EXPECT_NEAR(p->strip()->bend, 3.3f - 2.0f * PI, 1e-4f);
    EXPECT_FLOAT_EQ(p->position.x, 100.0f);

    // Without B (or with a modifier) a drag is the editor's move.
    const float angle = p->baseBendAngle;
    send(p, EVENT_DRAG, {key::DIK_B}, QelInput::MOD_CTRL);
    EXPECT_FLOAT_EQ(p->baseBendAngle, angle);
}

TEST_F(Plants, DefaultsAndTheBrowser) {
    VegetationBend* p = addPlant<VegetationBend>(nullptr);
    EXPECT_FLOAT_EQ(p->spring.mass, 0.01f);
    EXPECT_FLOAT_EQ(p->spring.k, 2.0f);
    EXPECT_FLOAT_EQ(p->spring.damping, 10.0f);
    EXPECT_EQ(p->bendSegments, 8);
    EXPECT_TRUE(p->bRotate90);
    EXPECT_FLOAT_EQ(p->rotation.z, 1.5707964f);
    EXPECT_FLOAT_EQ(p->collisionSensitivity, 0.5f);
    EXPECT_EQ(p->material, A99Object::MATERIAL_LEAVES);
    EXPECT_EQ(p->strip()->segments, 8);
    // Fewer than one column pair is taken as one; the strip keeps its least of two.
    p->bendSegments = -3;
    p->onEdited();
    EXPECT_EQ(p->strip()->segments, 2);

    for (EditorObject* o : {static_cast<EditorObject*>(p), static_cast<EditorObject*>(addPlant<Vegetation>(nullptr))}) {
        QelBase** field = nullptr;
        RuntimeClass* resourceClass = nullptr;
        ASSERT_TRUE(o->getBrowsableResource(&field, &resourceClass));
        EXPECT_EQ(*field, &image);
        EXPECT_EQ(resourceClass, Quad::classDescriptor());
    }
}

TEST_F(Plants, APlantWithoutItsImageDrawsNothingAndSaysSo) {
    Vegetation* v = addPlant<Vegetation>(nullptr);
    VegetationBend* b = addPlant<VegetationBend>(nullptr);
    v->pRefQuad = nullptr;
    b->pRefQuad = nullptr;
    v->onEdited();
    v->onEdited();
    b->onEdited();
    frame();
    EXPECT_EQ(v->pSkin, nullptr);
    EXPECT_EQ(b->pSkin, nullptr);
    int said = 0;
    for (const std::string& line : logLines())
        said += line.find("has no image") != std::string::npos;
    EXPECT_EQ(said, 2);
    // The image back, the sprite shows again.
    v->pRefQuad = &image;
    v->onEdited();
    EXPECT_NE(v->pSkin, nullptr);
}

TEST_F(Plants, ConstructRefusesANullImage) {
    auto* v = new Vegetation();
    server->registerObject(v, 0);
    EXPECT_FATAL(v->local_construct(nullptr), "Statement: pRefQuad!=NULL.*Function: local_construct");
    auto* b = new VegetationBend();
    server->registerObject(b, 0);
    EXPECT_FATAL(b->local_construct(nullptr), "Statement: pRefQuad!=NULL.*Function: local_construct");
}
