#include "PropertySubObject.h"

U3_IMPLEMENT_CLASS_NOFACTORY(PropertySubObject, Property)
