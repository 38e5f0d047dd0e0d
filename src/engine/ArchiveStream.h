#pragma once
// A stored (uncompressed) archive entry read as a stream, straight from the mounted archive.
#include <memory>

#include "DataStream.h"

class ArchiveFile;

class ArchiveStream : public DataStream {
public:
    ArchiveStream(std::shared_ptr<const ArchiveFile> archive, int64_t offset, int32_t size);

    // Reads what remains of the entry, at most n bytes.
    int32_t read(void* buffer, int32_t n) override;

private:
    std::shared_ptr<const ArchiveFile> archive;
    int64_t offset;
    int32_t position = 0;
};
