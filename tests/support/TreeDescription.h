#pragma once
// An object tree as text, for comparing two trees in tests: one line per object (its path of
// ids, class and id), one per property (pointers as the ids of their targets, nested
// properties by their path), then the children in order; empty for null.
#include <string>

class Property;
class QelBase;

namespace u3test {

// `leaveOut` names the properties that the comparison ignores (and their nested ones).
std::string describeTree(QelBase* object, bool (*leaveOut)(const Property* property));

} // namespace u3test
