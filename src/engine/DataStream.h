#pragma once
// A readable stream of raw bytes.
#include <cstdint>

class DataStream {
public:
    virtual ~DataStream() = default;
    // Reads up to n bytes into buffer; returns the count read, or -1 when the stream is not
    // readable.
    virtual int32_t read(void* buffer, int32_t n) = 0;

    int32_t size = 0; // bytes the stream holds
};
