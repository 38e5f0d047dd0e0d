/*
 * Drives all three components with one t, so they start and arrive together, and borrows the
 * curves of InterpolatedValue without its angle mode.
 */
#include "fx/InterpolatedVector.h"

#include "engine/Log.h"
#include "fx/InterpolatedValue.h"

InterpolatedVector::InterpolatedVector(int type_, float rate_, bool bClamp_)
    : rate(rate_), type(type_), bClamp(bClamp_) {}

InterpolatedVector::~InterpolatedVector() = default;

void InterpolatedVector::setTarget(V3 target) {
    from = value;
    to = target;
    t = 0.0f;
}

void InterpolatedVector::changeTarget(V3 target) { to = target; }

void InterpolatedVector::set(V3 v) {
    value = from = to = v;
    t = 0.0f;
}

void InterpolatedVector::tick(double, double dt) {
    t = static_cast<float>(t + rate * dt);
    // The two functions share a signature, so one pointer serves both cases. Clamping affects only
    // the copy of t passed in: with the field at 1.5 the curve is read at 1.
    auto curve = bClamp ? &InterpolatedValue::interpolateClamped : &InterpolatedValue::interpolate;
    value = V3(curve(type, from.x, to.x, t), curve(type, from.y, to.y, t), curve(type, from.z, to.z, t));
}

void InterpolatedVector::addPropertiesTo(QelBase* list) {
    QelBase::addPropertiesTo(list);
    QEL_ERROR("Unimplemented.");
}
