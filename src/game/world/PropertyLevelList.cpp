/*
 * Judges an object offered for a level list in two stages: the plain pointer property's rules
 * first, then the level check for the list at this index.
 */
#include "game/world/PropertyLevelList.h"

#include "game/world/GameController.h"
#include "game/world/LevelCheck.h"

PropertyLevelList::PropertyLevelList(const UString& name, GameController* level, int index)
    : PropertyPointer(name, PROP_REQUIRED, level->listAt(index), QelBase::classDescriptor()), level(level),
      index(index) {}

UString PropertyLevelList::refusal(const QelBase* object) const {
    if (UString fault = PropertyPointer::refusal(object); !fault.empty())
        return fault;
    // Reached only when the base finds no fault, so the base's text wins where both would refuse.
    return LevelCheck::listFault(level, index, object, GameController::LIST_COUNT);
}
