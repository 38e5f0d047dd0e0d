/*
 * Adds snow, or stays empty when ForegroundSnow::get gives null.
 */
#include "menu/screens/ContextPost.h"

#include "menu/screens/ForegroundSnow.h"

ContextPost::ContextPost() {
    if (ForegroundSnow* snow = ForegroundSnow::get())
        add(snow->newSnow(pCamera, 1.0f, 1.0f));
}

ContextPost::~ContextPost() {}
