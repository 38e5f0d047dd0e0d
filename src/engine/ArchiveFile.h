#pragma once
// A data archive held open for as long as it is mounted: the file is opened, measured and
// checked once, and every entry is then read at its own offset without a shared position, so
// the streams of several entries read from it side by side.
#include <cstdint>

#include "UString.h"

class ArchiveFile {
public:
    // Opens the file for reading; check isOpen().
    explicit ArchiveFile(const UString& path);
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    bool isOpen() const { return descriptor >= 0; }
    // Reads up to n bytes from offset into buffer; returns the count read (less at the end of
    // the file or on an error).
    int32_t readAt(void* buffer, int32_t n, int64_t offset) const;

    UString path;
    int32_t size = -1; // bytes; -1 when the file is not open or too large

private:
    int descriptor = -1;
};
