/*
 * Empties the list through set(nullptr), whose unlinking of the first child ends the loop.
 */
#include "ReferenceList.h"

#include "ReferenceBase.h"

void ReferenceList::clearAll() {
    while (firstChild)
        static_cast<ReferenceBase*>(firstChild)->set(nullptr);
}
