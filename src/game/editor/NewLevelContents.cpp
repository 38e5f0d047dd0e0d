/*
 * Builds the starting objects of a level and picks the ground frames for its season. add creates
 * each object, registers it with the current role, constructs it, runs its post-replicate calls
 * and then puts it into one of the controller's lists; dressGround later swaps the frames of
 * strips already in the object list. Both take their frames from one season table, so a strip can
 * be recognised by the frame it shows and moved to another season.
 */
#include "game/editor/NewLevelContents.h"

#include "engine/Log.h"
#include "game/geometry/Terrain.h"
#include "game/geometry/TerrainDeco.h"
#include "game/pig/Apple.h"
#include "game/pig/House.h"
#include "game/pig/Pig.h"
#include "game/pig/PigVisuals.h"
#include "game/world/A99Object.h"
#include "game/world/GameController.h"
#include "net/NetRole.h"
#include "object/BasicLink.h"
#include "object/Resources.h"
#include "render/Quad.h"
#include "render/Skin.h"

namespace {

// A strip along the terrain's top, cut from the named frame.
void addStrip(GameController* controller, NetRole* role, Terrain* terrain, const char* frame, int32_t segments,
              int32_t flags) {
    Quad* strip = findResource<Quad>(frame);
    TerrainDeco* deco = new TerrainDeco();
    role->registerObject(deco, 0);
    deco->sendConstruct(terrain, strip, segments, flags);
    deco->netCallNetPostReplicate();
    deco->netCallNetPostReplicateGlobal();
    controller->objectList->netAdd(deco);
}

// Indexed by season, with the fields in the order tufts, earth, edge that slotOf follows. The
// earth frame is the same in each row, so a change of season leaves that strip looking as it did.
const SeasonGround SEASON_GROUNDS[] = {
    {"deco-grass:0", "terrain-grassy:0", "ground-grass:0"},
    {"deco-grass-summer:0", "terrain-grassy:0", "ground-grass-summer:0"},
    {"deco-grass-autumn:0", "terrain-grassy:0", "ground-grass-autumn:0"},
    {"deco-snow:0", "terrain-grassy:0", "ground-snow:0"},
};

const char* slotOf(const SeasonGround& ground, int slot) {
    return slot == 0 ? ground.tufts : slot == 1 ? ground.earth : ground.edge;
}

// Which strip of a season's ground the frame shows (0 tufts, 1 earth, 2 edge), or -1 for none.
int groundSlotOf(Quad* frame) {
    // Searches the rows of all seasons, because a strip may still show the frame of a season other
    // than the controller's. The null test on frame keeps a strip without a frame from matching a
    // lookup that found nothing.
    for (const SeasonGround& ground : SEASON_GROUNDS)
        for (int slot = 0; slot < 3; ++slot)
            if (frame && static_cast<Skin*>(frame) == findResourceIfAny<Skin>(slotOf(ground, slot)))
                return slot;
    return -1;
}

// The calls that end every object's creation on every peer.
void postReplicate(QelBase* object) {
    object->netCallNetPostReplicate();
    object->netCallNetPostReplicateGlobal();
}

} // namespace

void NewLevelContents::sendLookConstruct(EditorObject* object, int lookType) {
    // An object that is no look itself gets only its proxy.
    if (IS_KIND_OF(object, PigVisuals))
        PigVisuals::sendConstruct(static_cast<PigVisuals*>(object), lookType);
    else
        object->sendConstruct();
}

const SeasonGround& NewLevelContents::groundOf(int season) {
    // SEASON_COUNT must not exceed the number of rows in the table, or a season that passes this
    // test would read beyond its end.
    return SEASON_GROUNDS[season >= 0 && season < GameController::SEASON_COUNT ? season : 0];
}

void NewLevelContents::dressGround(GameController* controller) {
    QEL_ASSERT(controller!=NULL && controller->objectList!=NULL);
    const SeasonGround& ground = groundOf(controller->season);
    for (BasicLink* node = controller->objectList->firstChild; node; node = node->next) {
        TerrainDeco* deco = dynamic_cast<TerrainDeco*>(static_cast<QelBase*>(node));
        // -1 covers both an object of another kind and a strip whose frame belongs to no season;
        // neither is touched.
        const int slot = deco ? groundSlotOf(deco->pSkinRefQuad) : -1;
        if (slot >= 0) {
            // The slot stays and the season changes: in season 3, a strip showing 'deco-grass:0'
            // is slot 0 and gets 'deco-snow:0'.
            deco->pSkinRefQuad = findResource<Quad>(slotOf(ground, slot));
            deco->onEdited();
        }
    }
}

void NewLevelContents::add(GameController* controller) {
    // The objects are registered with whichever role is current, so the server that is to hold
    // them must be current when this runs.
    NetRole* role = NetRole::current();
    QEL_ASSERT(role!=NULL && controller!=NULL);
    const SeasonGround& ground = groundOf(controller->season);

    A99Object* backdrop = new A99Object();
    role->registerObject(backdrop, 0);
    backdrop->sendConstruct();
    backdrop->set(findResource<Skin>(ground.earth), nullptr, nullptr, nullptr);
    postReplicate(backdrop);
    controller->objectList->netAdd(backdrop);

    Terrain* terrain = new Terrain();
    role->registerObject(terrain, 0);
    terrain->sendConstruct(512, 16);
    postReplicate(terrain);
    controller->objectList->netAdd(terrain);
    V3 origin(0.0f, 0.0f, 0.0f);
    terrain->set(nullptr, &origin, nullptr, nullptr);

    // Grass tufts on the ground, drawn behind the pig; the grassy edge and the earth below it in
    // front.
    addStrip(controller, role, terrain, ground.tufts, 64,
             TerrainDeco::FLAG_UP_NORMAL | TerrainDeco::FLAG_RISE | TerrainDeco::FLAG_FALL);

    Pig* pig = new Pig();
    role->registerObject(pig, 0);
    sendLookConstruct(pig, PigVisuals::TYPE_PIG);
    postReplicate(pig);
    controller->pigList->netAdd(pig);
    addStrip(controller, role, terrain, ground.earth, 512,
             TerrainDeco::FLAG_HANG | TerrainDeco::FLAG_UP_NORMAL | TerrainDeco::FLAG_FILL);
    addStrip(controller, role, terrain, ground.edge, 512, TerrainDeco::FLAG_HANG);

    House* house = new House();
    role->registerObject(house, 0);
    house->construct();
    postReplicate(house);
    controller->houseList->netAdd(house);

    Apple* apple = new Apple();
    role->registerObject(apple, 0);
    apple->sendConstruct();
    postReplicate(apple);
    controller->appleList->netAdd(apple);
}
