/*
 * Registers the one runtime class that PropertyEnum instantiations share.
 */
#include "PropertyEnumBase.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyEnumBase, Property)
