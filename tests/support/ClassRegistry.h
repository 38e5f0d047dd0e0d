#pragma once
// The class registry for test programs, built as the program builds it: the libraries'
// registration functions, lowest library first, then the sort that numbers the classes on the
// wire. Header only: each test program names the functions of the libraries it links.
#include <initializer_list>

#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"

namespace u3test {

// Registers the classes of the given libraries (their registration functions, lowest first),
// then the test's own descriptors, and sorts the registry. Calling it again, as every fixture's
// set-up does, registers nothing twice.
inline void registerClasses(std::initializer_list<void (*)()> libraries,
                            std::initializer_list<RuntimeClass*> testClasses = {}) {
    for (void (*registerLibrary)() : libraries)
        registerLibrary();
    RuntimeClassManager* registry = RuntimeClassManager::getInstance();
    registry->registerClasses(testClasses);
    registry->sortClasses();
}

} // namespace u3test
