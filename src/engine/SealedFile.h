#pragma once
// The sealed container of the player's files: an identification header, a keyed MD5 digest
// over the payload length and the zlib-compressed payload. Damaged, edited or foreign files
// are refused, never half loaded.
//
//   0   32  edition name, NUL-padded        (written, not checked)
//   32  16  version text, NUL-padded        (written, not checked)
//   48  16  keyedDigest(key, bytes 64..end)
//   64   4  payload length L (int32, little-endian)
//   68   n  zlib stream of the L bytes
#include <cstdint>

#include "UString.h"

class SealedFile {
public:
    SealedFile() = default;
    virtual ~SealedFile();
    SealedFile(const SealedFile&) = delete;
    SealedFile& operator=(const SealedFile&) = delete;

    // Builds the container from the payload; false (and no data) for an empty payload or
    // when compression fails.
    bool seal(const void* payload, int32_t length, int32_t key);
    // Checks and unpacks a container. With expectedLength >= 0 a container announcing any
    // other length is refused before anything is allocated. False leaves no data.
    bool unseal(const void* container, int32_t containerSize, int32_t key, int32_t expectedLength = -1);
    // Writes the held container so that the old file survives a failed write; false (and a
    // "WARNING: " log line) when it could not be written, false without a line when there is
    // nothing to write.
    bool write(const UString& path) const;
    // Reads the whole file from disk and unseals it.
    bool read(const UString& path, int32_t key, int32_t expectedLength = -1);

    uint8_t* data = nullptr;
    int32_t size = 0;
    // Why the last unseal or read refused its container, in words for a log line ("its digest
    // does not match its contents"); empty after a success, and after a read that found no file.
    UString refusal;

    enum { HEADER_SIZE = 64, EDITION_FIELD = 32, VERSION_FIELD = 16 };

private:
    void clear();
    // Notes why the container is refused; false.
    bool refuse(const UString& why);
};
