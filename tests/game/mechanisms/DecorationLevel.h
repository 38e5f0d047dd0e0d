#pragma once
// The headless level with the pictures and sound of the decorations (fences, waterfalls,
// ladders, signs) as stand-ins whose frames log every draw with the drawing object's world
// matrix, so a test sees which frame went where.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessLevel.h"
#include "engine/Matrix.h"
#include "render/Quad.h"

class BezierPath;

namespace gametest {

// A frame that records its draws instead of drawing.
class LoggedFrame : public Quad {
public:
    struct Draw {
        LoggedFrame* frame;
        Matrix xform;
    };
    void draw(Renderable* r) override;
    static std::vector<Draw> drawn;
};

// A world point of a draw: the drawn object's local point through its world matrix.
V3 worldPoint(const LoggedFrame::Draw& d, V3 local = V3(0.0f, 0.0f, 0.0f));
// The direction the draw's x axis points in, radians.
float worldAngle(const LoggedFrame::Draw& d);
// The length of the draw's x axis: its scale along x.
float worldScaleX(const LoggedFrame::Draw& d);

class DecorationLevel : public u3test::HeadlessLevel {
protected:
    void SetUp() override;
    void TearDown() override;

    // A picture of frames of the sizes (width, height), registered under name and
    // "name:<index>"; the texture is texWidth x texHeight.
    Texture* addFrames(const std::string& name, const std::vector<std::pair<float, float>>& sizes, int texWidth = 16,
                       int texHeight = 16);
    // The index of a frame of the picture, or -1.
    static int frameIndex(Texture* texture, LoggedFrame* frame);
    // A registered level object in the object list, given its proxy and replicated.
    template <class T>
    T* place(T* object) {
        server->registerObject(object, 0);
        controller->objectList->netAdd(object);
        return object;
    }
    // A path from (-128, 0) to (128, 0), straight, with its proxy.
    void layStraight(BezierPath* path, V3 from = V3(-128.0f, 0.0f, 0.0f), V3 to = V3(128.0f, 0.0f, 0.0f));

    Texture* fence = nullptr;
    Texture* splash = nullptr;
    Texture* woodsign = nullptr;
    Texture* ladder = nullptr;
    std::vector<std::unique_ptr<Texture>> textures;
};

} // namespace gametest
