/*
 * Limits reads to the size bytes that start at offset in the archive, and moves its position by
 * what was really read.
 */
#include "ArchiveStream.h"

#include "ArchiveFile.h"

ArchiveStream::ArchiveStream(std::shared_ptr<const ArchiveFile> archive_, int64_t offset_, int32_t size_)
    : archive(std::move(archive_)), offset(offset_) {
    size = size_;
}

int32_t ArchiveStream::read(void* buffer, int32_t n) {
    int32_t count = n < size - position ? n : size - position;
    if (count <= 0)
        return 0;
    int32_t got = archive->readAt(buffer, count, offset + position);
    position += got;
    return got;
}
