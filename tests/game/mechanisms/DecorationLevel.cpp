/*
 * Builds a headless level whose decoration pictures log their draws instead of painting. Drawing
 * an object appends the frame and its world matrix to one shared static list, and the small
 * helpers turn such an entry into a point, an angle or a scale. The list is emptied on set-up and
 * tear-down, so draws do not carry over between tests.
 */
#include "DecorationLevel.h"

#include <cmath>

#include "engine/ResourceManager.h"
#include "game/geometry/BezierPath.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/Texture.h"

namespace gametest {

std::vector<LoggedFrame::Draw> LoggedFrame::drawn;

// The matrix is stored by value, so moving the object later does not alter the entry.
void LoggedFrame::draw(Renderable* r) { drawn.push_back({this, r->xform}); }

V3 worldPoint(const LoggedFrame::Draw& d, V3 p) { return transformPoint(p, d.xform); }

// The first two matrix elements are the local x axis in world space.
float worldAngle(const LoggedFrame::Draw& d) { return std::atan2(d.xform.m[1], d.xform.m[0]); }

float worldScaleX(const LoggedFrame::Draw& d) { return std::hypot(d.xform.m[0], d.xform.m[1]); }

void DecorationLevel::SetUp() {
    HeadlessLevel::SetUp();
    LoggedFrame::drawn.clear();
    // The fence: four stakes, then four wider beams.
    fence = addFrames("fence", {{32, 64}, {32, 64}, {32, 64}, {32, 64}, {64, 16}, {64, 16}, {64, 16}, {64, 16}});
    splash = addFrames("splash", {{16, 16}, {16, 16}, {16, 16}, {16, 16}, {16, 16}});
    woodsign = addFrames("woodsign", {{16, 96}, {64, 40}, {64, 40}, {64, 40}, {64, 40}});
    // The post stands below the sign's position, its top there.
    woodsign->skins[0]->setOrigin(8);
    ladder = addFrames("ladder", {{32, 64}}, 32, 64);
    addSound("waterfall");
}

void DecorationLevel::TearDown() {
    // The level goes before the textures, since its resources point at them.
    HeadlessLevel::TearDown();
    textures.clear();
    // The entries hold raw frame pointers, so they must not outlive the test.
    LoggedFrame::drawn.clear();
}

Texture* DecorationLevel::addFrames(const std::string& name, const std::vector<std::pair<float, float>>& sizes,
                                    int texWidth, int texHeight) {
    auto texture = std::make_unique<Texture>(texWidth, texHeight, 0);
    texture->width = texWidth;
    texture->height = texHeight;
    // Only the listed frames: not the whole-texture frame a new texture starts with.
    for (Skin* skin : texture->skins)
        delete skin;
    texture->skins.clear();
    for (size_t i = 0; i < sizes.size(); ++i) {
        LoggedFrame* frame = new LoggedFrame();
        frame->pTexture = texture.get();
        frame->width = sizes[i].first;
        frame->height = sizes[i].second;
        texture->skins.push_back(frame);
        // The same frame is reachable by its own name and through the texture's list.
        resources->addResource(UString((name + ":" + std::to_string(i)).c_str()), frame);
    }
    resources->addResource(UString(name.c_str()), texture.get());
    textures.push_back(std::move(texture));
    return textures.back().get();
}

int DecorationLevel::frameIndex(Texture* texture, LoggedFrame* frame) {
    for (size_t i = 0; i < texture->skins.size(); ++i)
        if (texture->skins[i] == frame)
            return static_cast<int>(i);
    return -1;
}

void DecorationLevel::layStraight(BezierPath* path, V3 from, V3 to) {
    // The path must be constructed before it can take vertices.
    path->local_construct();
    path->addVertex(from);
    path->addVertex(to);
}

} // namespace gametest
