/*
 * Owns a byte buffer of fixed size and hands it out in order, with position marking the next
 * unread byte.
 */
#include "MemoryStream.h"

#include <cstring>

MemoryStream::MemoryStream(int32_t size_) {
    size = size_ > 0 ? size_ : 0;
    // At least one byte, even for an empty stream.
    data = new uint8_t[size > 0 ? size : 1];
}

MemoryStream::~MemoryStream() { delete[] data; }

int32_t MemoryStream::read(void* buffer, int32_t n) {
    int32_t count = n < size - position ? n : size - position;
    if (count <= 0)
        return 0;
    memcpy(buffer, data + position, static_cast<size_t>(count));
    position += count;
    return count;
}
