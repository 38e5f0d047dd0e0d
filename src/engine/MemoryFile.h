#pragma once
// A whole file loaded into memory through the file manager (from the archives or the disk).
#include <cstdint>

#include "UString.h"

class FileManager;

class MemoryFile {
public:
    // The engine's list of live objects belongs to the object library above this one; that
    // library fills these hooks when it starts and lists each memory file as an object of the
    // base class, so a file that is never deleted shows in the leak report at shutdown.
    struct ListHooks {
        // Lists the file; returns the list's entry for it.
        void* (*added)(MemoryFile* file);
        void (*removed)(void* entry);
    };
    static inline ListHooks listHooks{nullptr, nullptr};

    // An empty path loads nothing. Otherwise the file is read through the given file manager,
    // or the engine's when none is given; a missing or short file is fatal.
    explicit MemoryFile(const UString& path, FileManager* fileManager = nullptr);
    virtual ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    uint8_t* data = nullptr;
    int32_t size = 0;

private:
    void* listEntry = nullptr;
};
