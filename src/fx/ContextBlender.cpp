/*
 * Swaps pCamera for a CameraBlender at construction; getBlender's unchecked cast relies on that
 * camera staying there.
 */
#include "fx/ContextBlender.h"

#include "fx/CameraBlender.h"

U3_IMPLEMENT_CLASS(ContextBlender, Context, BasicLink)

ContextBlender::ContextBlender() {
    delete pCamera;
    pCamera = new CameraBlender();
}

ContextBlender::~ContextBlender() = default;

CameraBlender* ContextBlender::getBlender() const { return static_cast<CameraBlender*>(pCamera); }
