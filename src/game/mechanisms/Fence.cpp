#include "game/mechanisms/Fence.h"

#include <algorithm>
#include <cmath>

#include "engine/Qel.h"
#include "game/mechanisms/RPC_Fence_construct.h"
#include "object/Packet.h"
#include "object/PropertyBool.h"
#include "object/PropertyEnum.h"
#include "object/PropertyFloat.h"
#include "object/PropertyInt.h"
#include "object/PropertyRPC.h"
#include "object/Resources.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "scene/Camera.h"
#include "scene/Context.h"

U3_IMPLEMENT_CLASS_ID(Fence, 0x052bf6a1u, BezierPath, BasicLink)

namespace {

// The skin of a frame of the picture, or null when the picture has no such frame.
Skin* frameOf(Texture* texture, int frame) {
    if (!texture || frame < 0 || frame >= static_cast<int>(texture->skins.size()))
        return nullptr;
    return texture->skins[frame];
}

} // namespace

Fence::Fence() { fenceTexture = findResource<Texture>("fence"); }

Fence::~Fence() = default;

void Fence::addPropertiesTo(QelBase* list) {
    BezierPath::addPropertiesTo(list);
    list->add(new PropertyFloat("boundingRadius", PROP_NOEDIT, &boundingRadius));
    list->add(new PropertyEnum<TypeEnum>("fenceType", 0, &fenceType, TYPE_COUNT));
    // The stakes are laid out in a list of their own each frame the fence is drawn.
    list->add(new PropertyInt("stakeCount", 0, &stakeCount, INT32_MIN, MAX_STAKES));
    list->add(new PropertyBool("bCrossbeams", 0, &bCrossbeams));
    list->add(new PropertyRPC<RPC_Fence_construct, Fence>("construct", PROP_CONSTRUCTOR, this));
}

void Fence::netSerialize(Packet* packet) {
    BezierPath::netSerialize(packet);
    // The style picks a frame of the picture and a row of the overlap table, which a style the
    // fence does not have would read past: one from a file or a peer is held to the four.
    if (!packet->bWriting)
        fenceType = static_cast<TypeEnum>(styleIndex());
}

int Fence::styleIndex() const { return std::clamp(static_cast<int>(fenceType), 0, TYPE_COUNT - 1); }

void Fence::local_construct() {
    EditorObject::local_construct();
    addVertex(V3(-128.0f, 0.0f, 0.0f));
    addVertex(V3(128.0f, 0.0f, 0.0f));
}

float Fence::stakeFraction(int i) const {
    // A single stake stands at the path's end.
    if (stakeCount <= 1)
        return 1.0f;
    return static_cast<float>(i) / static_cast<float>(stakeCount - 1);
}

Fence::Layout Fence::layout() {
    Layout out;
    // A fence on a path of no segments (one a level file holds unbuilt) stands nowhere yet.
    if (stakeCount < 1 || !hasSegments())
        return out;
    out.stakes.reserve(stakeCount);
    for (int i = 0; i < stakeCount; ++i) {
        Stake stake;
        stake.point = evaluate(stakeFraction(i), &stake.angle);
        out.stakes.push_back(stake);
    }
    if (!bCrossbeams)
        return out;
    const float overlap = BEAM_OVERLAP[styleIndex()];
    for (size_t i = 1; i < out.stakes.size(); ++i) {
        const V3 a = out.stakes[i - 1].point;
        const V3 b = out.stakes[i].point;
        const V3 d = b - a;
        Beam beam;
        beam.centre = (a + b) * 0.5f;
        beam.angle = std::atan2(d.y, d.x);
        beam.length = d.length() + overlap;
        out.beams.push_back(beam);
    }
    return out;
}

void Fence::onEdited() {
    BezierPath::onEdited();
    if (!hasSegments())
        return;
    float farthest = 0.0f;
    for (int i = 0; i < stakeCount; ++i)
        farthest = std::max(farthest, evaluate(stakeFraction(i), nullptr).length());
    boundingRadius = farthest + IMAGE_MARGIN;
}

bool Fence::isInView() {
    Context* screen = qel ? qel->currentContext : nullptr;
    if (!screen || !screen->pCamera)
        return true;
    const float x = xform.m[12], y = xform.m[13], z = xform.m[14];
    const ViewRect view = screen->pCamera->getViewRectAtDepth(z);
    const float r = boundingRadius;
    return x + r >= view.left && x - r <= view.right && y - r <= view.top && y + r >= view.bottom;
}

void Fence::renderObject() {
    if (!isInView())
        return;
    const Layout drawn = layout();
    // Positions are path-local: the sprite carries the fence's transform.
    Renderable sprite;
    sprite.bSkipVisibility = true;
    sprite.setPostXform(xform);
    if (Skin* beamSkin = frameOf(fenceTexture, styleIndex() + TYPE_COUNT)) {
        const float width = beamSkin->width > 0.0f ? beamSkin->width : 1.0f;
        for (const Beam& beam : drawn.beams) {
            V3 centre = beam.centre;
            V3 turn(0.0f, 0.0f, beam.angle);
            V3 stretch(beam.length / width, 1.0f, 1.0f);
            sprite.set(beamSkin, &centre, &turn, &stretch);
            sprite.draw();
        }
    }
    if (Skin* stakeSkin = frameOf(fenceTexture, styleIndex())) {
        V3 unscaled(1.0f, 1.0f, 1.0f);
        for (const Stake& stake : drawn.stakes) {
            V3 point = stake.point;
            V3 turn(0.0f, 0.0f, stake.angle);
            sprite.set(stakeSkin, &point, &turn, &unscaled);
            sprite.draw();
        }
    }
    BezierPath::renderObject();
}
