/*
 * Supplies the application base with its first context and class registrations.
 */
#pragma once
// The game's application object.
#include "app/Global.h"

class MyGlobal : public Global {
public:
    MyGlobal();
    ~MyGlobal() override;
    void pushFirstContexts() override;
    void registerClasses() override;
};
