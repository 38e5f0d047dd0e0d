#include "menu/screens/ContextPost.h"

QelBase* (*ContextPost::makeSnow)(Camera* camera, float areaScale, float density) = nullptr;

ContextPost::ContextPost() {
    if (makeSnow)
        add(makeSnow(pCamera, 1.0f, 1.0f));
}

ContextPost::~ContextPost() {}
