#pragma once
// The layer drawn behind a level. Its camera blends the level's cameras and shakes with the
// game world's. The sky picture and the sleigh are not here yet.
#include "fx/ContextBlender.h"

class ContextBackground : public ContextBlender {
    U3_DECLARE_CLASS()
public:
    ContextBackground();
    ~ContextBackground() override;
};
