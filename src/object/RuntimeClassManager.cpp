/*
 * Keeps the registered class descriptors in a chain linked through their own next fields, and
 * builds from it an array sorted by name. Registration and the lookups by id and name work on the
 * chain; lookup by index and the listing need the array, so they find nothing until startUp has
 * run sortClasses.
 */
#include "RuntimeClassManager.h"

#include <algorithm>

#include "RuntimeClass.h"
#include "engine/Log.h"
#include "engine/Qel.h"

RuntimeClassManager* RuntimeClassManager::getInstance() {
    static RuntimeClassManager instance;
    return &instance;
}

void RuntimeClassManager::registerClass(RuntimeClass* c) {
    for (RuntimeClass* r = head; r; r = r->next)
        if (r == c)
            return;
    c->next = head;
    head = c;
}

void RuntimeClassManager::registerClasses(std::initializer_list<RuntimeClass*> classes) {
    for (RuntimeClass* c : classes)
        registerClass(c);
}

void RuntimeClassManager::unregisterClass(RuntimeClass* c) {
    // link points at the pointer that leads to the current descriptor, either head or a next
    // field, so removing the first one needs no case of its own.
    for (RuntimeClass** link = &head; *link; link = &(*link)->next) {
        if (*link == c) {
            *link = c->next;
            c->next = nullptr;
            break;
        }
    }
    classArray.erase(std::remove(classArray.begin(), classArray.end(), c), classArray.end());
}

void RuntimeClassManager::sortClasses() {
    classArray.clear();
    for (RuntimeClass* c = head; c; c = c->next)
        classArray.push_back(c);
    // Selection sort: each scan keeps the first of equal names and meets every pair of equal
    // names once, which is how duplicates are found.
    const size_t n = classArray.size();
    // Written as a + 1 < n because n is unsigned: with no classes n - 1 would wrap round to a huge
    // number. Names C, A, B become A, C, B after the first pass and A, B, C after the second.
    for (size_t a = 0; a + 1 < n; ++a) {
        size_t smallest = a;
        for (size_t b = a + 1; b < n; ++b) {
            int order = classArray[b]->name.compare(classArray[smallest]->name);
            if (order == 0)
                bBadClasses = true;
            else if (order < 0)
                smallest = b;
        }
        std::swap(classArray[a], classArray[smallest]);
    }
    // Numbered only after the sort, so an index depends on the set of names and not on the order
    // of registration.
    for (size_t i = 0; i < n; ++i)
        classArray[i]->index = static_cast<int32_t>(i);
}

RuntimeClass* RuntimeClassManager::findById(uint32_t id) const {
    // registerClass puts new descriptors in front, so if two share an id the one registered last
    // is found.
    for (RuntimeClass* c = head; c; c = c->next)
        if (c->id == id)
            return c;
    return nullptr;
}

RuntimeClass* RuntimeClassManager::findByName(const UString& name) const {
    for (RuntimeClass* c = head; c; c = c->next)
        if (c->name == name)
            return c;
    return nullptr;
}

RuntimeClass* RuntimeClassManager::findByIndex(int32_t index) const {
    // A class has index -1 before the first sort, and that gives null here.
    if (index < 0 || static_cast<size_t>(index) >= classArray.size())
        return nullptr;
    return classArray[index];
}

std::vector<UString> RuntimeClassManager::describeClasses() const {
    std::vector<UString> lines;
    for (RuntimeClass* c : classArray)
        lines.push_back(formatString("%d (%08x): %s", c->index, c->id, c->name.c_str()));
    return lines;
}

void RuntimeClassManager::startUp() {
    RuntimeClassManager* m = this;
    m->sortClasses();
    QEL_ASSERT(!m->bBadClasses);
    if (qel && !qel->bDebugLock)
        for (const UString& line : describeClasses())
            qelConsole("%s", line.c_str());
}
