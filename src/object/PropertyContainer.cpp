#include "PropertyContainer.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyContainer, Property)
