#pragma once
// A pointer of the level controller to one of its object lists. A packet takes any plain object
// for it (the level's check then looks at the lists as a whole); the designer may set it only to
// what that check accepts there (LevelCheck::listFault), so that no sheet makes a level that can
// no longer be played or read. It keeps the pointer property's class descriptor, so files,
// packets and the sheet treat it as a plain pointer.
#include "object/PropertyPointer.h"

class GameController;

class PropertyLevelList : public PropertyPointer {
public:
    // The list numbered index in the order of GameController::listAt.
    PropertyLevelList(const UString& name, GameController* level, int index);
    UString refusal(const QelBase* object) const override;

private:
    GameController* level;
    int index;
};
