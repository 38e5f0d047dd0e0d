#include "game/geometry/BezierPath.h"

#include <cmath>

#include "engine/Log.h"
#include "game/geometry/BezierSegment.h"
#include "object/PropertyBool.h"
#include "object/PropertyFloat.h"

U3_IMPLEMENT_CLASS_ID(BezierPath, 0x1da9d98eu, A99Object, BasicLink)

BezierPath::BezierPath() = default;

BezierPath::~BezierPath() = default;

void BezierPath::addPropertiesTo(QelBase* list) {
    A99Object::addPropertiesTo(list);
    list->add(new PropertyBool("bLooping", 0, &bLooping));
    list->add(new PropertyFloat("totalLength", 0, &totalLength));
}

V3 BezierPath::evaluateL(float length, float* angleOut) {
    QEL_ASSERT(segments.firstChild != nullptr);
    if (bLooping)
        length = std::fmod(length, totalLength);
    else if (length < 0.0f)
        length = 0.0f;
    else if (length > totalLength)
        length = totalLength;

    BezierSegment* chosen = nullptr;
    BezierSegment* last = nullptr;
    float alpha = 1.0f;
    float sum = 0.0f;
    for (BasicLink* node = segments.firstChild; node; node = node->next) {
        BezierSegment* s = static_cast<BezierSegment*>(node);
        last = s;
        sum += s->length;
        if (length < sum) {
            chosen = s;
            alpha = 1.0f - (sum - length) / s->length;
            break;
        }
    }
    if (!chosen) {
        chosen = last;
        alpha = 1.0f;
    }
    if (angleOut)
        *angleOut = chosen->getAngle(alpha);
    return chosen->getPoint(alpha);
}

V3 BezierPath::evaluate(float alpha, float* angleOut) { return evaluateL(alpha * totalLength, angleOut); }
