#pragma once
// The engine's list of live objects belongs to the object library above this one. That library
// sets a MemoryFileList when it starts and lists each memory file made from then on as an object
// of the base class, so that a file that is never deleted shows in the leak report at shutdown.
#include "engine/Registered.h"

class MemoryFile;

class MemoryFileList : public Registered<MemoryFileList> {
public:
    // Lists the file; returns the list's entry for it.
    virtual void* added(MemoryFile* file) = 0;
    virtual void removed(void* entry) = 0;

protected:
    ~MemoryFileList() = default;
};
