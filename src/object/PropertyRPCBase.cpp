/*
 * Registers the runtime class of remote call properties as a PropertyContainer.
 */
#include "PropertyRPCBase.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyRPCBase, PropertyContainer)
