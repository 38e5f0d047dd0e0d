#pragma once
// A row of sweets spread along a path at equal fractions of its length. The path makes its
// sweets once, when the level has been loaded; they then belong to the level like any other
// sweet. The first sweet takes sweetType, the last sweetType + sweetTypeDelta and those between
// the types in between. In the editor keys 1 and 2 step the first type, Q and W the number of
// sweets, Z and X the difference, and the row is previewed at once.
#include "game/geometry/BezierPath.h"

class SweetPath : public BezierPath {
    U3_DECLARE_CLASS()
public:
    SweetPath();
    ~SweetPath() override;

    bool onEvent(Event* event) override;
    void netPostReplicateGlobal() override;
    void addPropertiesTo(QelBase* list) override;
    void renderObject() override;

    // Where sweet i of the row stands (a fraction of the path's length) and its type, clamped to
    // 0..15. A row of one stands at the path's start with sweetType.
    float sweetAlpha(int i) const;
    int sweetTypeAt(int i) const;

    // The most sweets a row makes; a file asking for more is refused and W stops there: each
    // sweet is a level object of its own, and a thousand are more than a level has room for.
    static constexpr int MAX_INSTANCES = 1000;

    int sweetInstances = 3;
    int sweetType = 0;
    int sweetTypeDelta = 0;

private:
    void makeSweets();
};
