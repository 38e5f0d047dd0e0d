/*
 * Steps to the next node that is neither pending deletion nor, unless asked for, inactive.
 */
#include "BasicLinkIterator.h"

void BasicLinkIteratorBase::advance() {
    for (;;) {
        // upcoming was read before the caller worked on this node, so deleting it does not break
        // the walk.
        if ((flags & DELETE_PENDING) && currentLink && currentLink->pendingDelete) {
            currentLink->deleteMe();
            currentLink = nullptr;
        }
        currentLink = upcoming;
        if (!currentLink) {
            atEnd = 1;
            return;
        }
        upcoming = (flags & BACKWARDS) ? currentLink->prev : currentLink->next;
        if (!currentLink->pendingDelete && (!currentLink->inactive || (flags & WITH_INACTIVE)))
            return;
    }
}
