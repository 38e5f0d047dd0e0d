#pragma once
// A whole file loaded into memory through the file manager (from the archives or the disk).
#include <cstdint>

#include "UString.h"

class FileManager;

class MemoryFile {
public:
    // An empty path loads nothing. Otherwise the file is read through the given file manager,
    // or the engine's when none is given; a missing or short file is fatal.
    explicit MemoryFile(const UString& path, FileManager* fileManager = nullptr);
    virtual ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    uint8_t* data = nullptr;
    int32_t size = 0;

private:
    // The file's entry in the MemoryFileList, if one was set when the file was made.
    void* listEntry = nullptr;
};
