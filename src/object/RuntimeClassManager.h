#pragma once
// The class registry: every RuntimeClass that the libraries' registration functions registered
// at start-up, and after the one sort the array of all classes in name order, whose positions
// number classes on the wire.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/UString.h"

class RuntimeClass;

class RuntimeClassManager {
public:
    static RuntimeClassManager* getInstance();

    // Puts the descriptor in front of the chain; a descriptor already registered stays where it
    // is, so a registration function may run more than once.
    void registerClass(RuntimeClass* c);
    // Registers each descriptor of a library's list in turn.
    void registerClasses(std::initializer_list<RuntimeClass*> classes);
    // Takes a descriptor out of the chain and the array (a descriptor that goes away at exit).
    void unregisterClass(RuntimeClass* c);

    // Fills classArray in ascending name order (bytes compared unsigned, a prefix first), sets
    // each class's index and sets bBadClasses when two classes share a name.
    void sortClasses();

    RuntimeClass* findById(uint32_t id) const;
    RuntimeClass* findByName(const UString& name) const;
    // The class at a position of the sorted array; null outside it.
    RuntimeClass* findByIndex(int32_t index) const;

    // One line per sorted class: "%d (%08x): %s" with index, id and name.
    std::vector<UString> describeClasses() const;
    // Sorts the registry, stops when a name is registered twice, and lists the classes on the
    // console unless the engine's debug lock is on. Called once at start-up.
    void startUp();

    bool bBadClasses = false;
    std::vector<RuntimeClass*> classArray;
    RuntimeClass* head = nullptr;

private:
    RuntimeClassManager() = default;
};
