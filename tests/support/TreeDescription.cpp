/*
 * Turns an object tree into text by a depth-first walk, so that two trees can be compared as
 * strings. Each object writes its own line, then its properties, then its children, so a
 * difference in child order shows up as well. The caller's filter is passed down unchanged through
 * the whole walk.
 */
#include "TreeDescription.h"

#include <functional>
#include <memory>

#include "object/PropertyContainer.h"
#include "object/PropertyPointer.h"
#include "object/QelBase.h"
#include "object/RuntimeClass.h"

namespace u3test {

namespace {

// The root's path is empty; a child with id 7 gets "/7", and its own child with id 9 gets "/7/9".
void describe(QelBase* object, const std::string& path, bool (*leaveOut)(const Property*), std::string& out) {
    out += path + " " + object->getRuntimeClass()->name + " id=" + std::to_string(object->objectUID) + "\n";
    std::unique_ptr<PropertyContainer> properties(object->getProperties());
    std::function<void(Property*, const std::string&)> values = [&](Property* list, const std::string& at) {
        for (BasicLink* node = list->firstChild; node; node = node->next) {
            Property* p = static_cast<Property*>(node);
            const std::string name = at + "/" + p->name;
            // Skipping before the recursive call drops the nested properties too.
            if (leaveOut(p))
                continue;
            // An id is comparable between trees where an address is not; a null pointer is written
            // as 0.
            if (IS_KIND_OF(p, PropertyPointer)) {
                QelBase* target = static_cast<PropertyPointer*>(p)->get();
                out += "  " + name + " -> " + std::to_string(target ? target->objectUID : 0) + "\n";
            } else {
                out += "  " + name + " = " + p->value2string() + "\n";
            }
            values(p, name);
        }
    };
    values(properties.get(), "");
    for (BasicLink* node = object->firstChild; node; node = node->next) {
        QelBase* child = static_cast<QelBase*>(node);
        describe(child, path + "/" + std::to_string(child->objectUID), leaveOut, out);
    }
}

} // namespace

std::string describeTree(QelBase* object, bool (*leaveOut)(const Property*)) {
    std::string out;
    if (object)
        describe(object, "", leaveOut, out);
    return out;
}

} // namespace u3test
