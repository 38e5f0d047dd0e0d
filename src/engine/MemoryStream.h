#pragma once
// A readable stream over an owned buffer, which its owner fills directly.
#include "DataStream.h"

class MemoryStream : public DataStream {
public:
    explicit MemoryStream(int32_t size); // the bytes are not cleared
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // Copies what remains, at most n bytes.
    int32_t read(void* buffer, int32_t n) override;

    uint8_t* data = nullptr;
    int32_t position = 0;
};
