/*
 * Implements the runtime class of the non-template base under array properties.
 */
#include "PropertyArrayBase.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyArrayBase, Property)
