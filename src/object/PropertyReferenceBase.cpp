#include "PropertyReferenceBase.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertyReferenceBase, PropertyPointer)
