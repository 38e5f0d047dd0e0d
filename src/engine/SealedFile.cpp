/*
 * Packs a payload into a compressed container with a keyed digest, and checks and unpacks such
 * containers. seal leaves the finished container in data, while unseal and read leave the bare
 * payload there, so write belongs after seal. Each of these three starts by clearing the previous
 * result.
 */
#include "SealedFile.h"

#include <zlib.h>

#include <cstring>

#include "Config.h"
#include "FileStream.h"
#include "MD5Context.h"
#include "Platform.h"

// Header texts of every container this program writes.

SealedFile::~SealedFile() { clear(); }

void SealedFile::clear() {
    delete[] data;
    data = nullptr;
    size = 0;
    refusal.clear();
}

// The old data is freed before the payload is read, so the payload must not point into this
// object's own data.
bool SealedFile::seal(const void* payload, int32_t length, int32_t key) {
    clear();
    if (length <= 0)
        return false;
    uLongf compressedSize = compressBound(static_cast<uLong>(length));
    uint8_t* block = new uint8_t[4 + compressedSize];
    if (compress(block + 4, &compressedSize, static_cast<const Bytef*>(payload), static_cast<uLong>(length)) != Z_OK) {
        delete[] block;
        return false;
    }
    uint32_t l = static_cast<uint32_t>(length);
    // Written byte by byte to be little-endian on any machine: a length of 300 becomes 44, 1, 0,
    // 0.
    for (int i = 0; i < 4; ++i)
        block[i] = static_cast<uint8_t>(l >> (8 * i));
    // compress has replaced the upper bound with the real size, so only the bytes used are
    // counted.
    int32_t blockSize = static_cast<int32_t>(4 + compressedSize);

    size = HEADER_SIZE + blockSize;
    data = new uint8_t[size];
    // Zeroing first pads both text fields, and copying one byte less than each field holds keeps a
    // closing NUL even for a long text.
    memset(data, 0, HEADER_SIZE);
    strncpy(reinterpret_cast<char*>(data), Config::getEditionName(), EDITION_FIELD - 1);
    strncpy(reinterpret_cast<char*>(data) + EDITION_FIELD, Config::getVersion(), VERSION_FIELD - 1);
    keyedDigest(data + 48, key, block, blockSize);
    memcpy(data + HEADER_SIZE, block, static_cast<size_t>(blockSize));
    delete[] block;
    return true;
}

bool SealedFile::unseal(const void* container, int32_t containerSize, int32_t key, int32_t expectedLength) {
    clear();
    const uint8_t* bytes = static_cast<const uint8_t*>(container);
    int32_t m = containerSize - HEADER_SIZE;
    if (m <= 0)
        return refuse(containerSize <= 0 ? "it is empty" : "it ends inside its header");
    // The digest is checked before the length field is read, so a damaged length is refused
    // without being used.
    uint8_t digest[16];
    keyedDigest(digest, key, bytes + HEADER_SIZE, m);
    if (!digestsEqual(digest, bytes + 48))
        return refuse("its digest does not match its contents");
    if (m <= 3)
        return refuse("it ends inside its length field");
    int32_t length = static_cast<int32_t>(uint32_t(bytes[64]) | uint32_t(bytes[65]) << 8 | uint32_t(bytes[66]) << 16 |
                                          uint32_t(bytes[67]) << 24);
    if (length <= 0)
        return refuse(formatString("it announces %d bytes", length));
    if (expectedLength >= 0 && length != expectedLength)
        return refuse(formatString("it holds %d bytes where %d are expected", length, expectedLength));
    // zlib cannot expand n bytes to more than about 1032 n, so a larger claim is damage and
    // must not turn into a huge allocation.
    int64_t streamSize = m - 4;
    // The 64-bit product cannot overflow. A stream of 100 bytes may announce at most 100 * 1040 +
    // 64 = 104064 bytes.
    if (static_cast<int64_t>(length) > streamSize * 1040 + 64)
        return refuse(formatString("%lld compressed bytes cannot hold the %d bytes it announces",
                                   static_cast<long long>(streamSize), length));
    uint8_t* out = new uint8_t[length];
    uLongf produced = static_cast<uLongf>(length);
    int result = uncompress(out, &produced, bytes + 68, static_cast<uLong>(streamSize));
    // A stream may unpack without error and still be shorter than announced, so the produced size
    // is compared too.
    if (result != Z_OK || produced != static_cast<uLongf>(length)) {
        delete[] out;
        return refuse(result != Z_OK ? "its contents do not unpack"
                                     : formatString("it unpacks to %lu bytes where it announces %d",
                                                    static_cast<unsigned long>(produced), length));
    }
    data = out;
    size = length;
    return true;
}

bool SealedFile::refuse(const UString& why) {
    refusal = why;
    return false;
}

bool SealedFile::write(const UString& path) const {
    if (!data || size <= 0)
        return false;
    return writeFileAtomically(path, data, size);
}

bool SealedFile::read(const UString& path, int32_t key, int32_t expectedLength) {
    clear();
    FileStream f(path, FILESTREAM_READ);
    // A missing file returns false with an empty refusal, which lets a caller tell it from a file
    // that was refused.
    if (!f.bOk)
        return pathExists(path) ? refuse("it cannot be opened for reading") : false;
    if (f.size <= 0)
        return refuse("it is empty");
    // A container of a known payload length cannot be longer than its header and the
    // largest stream zlib makes of that many bytes; a longer file is not read at all.
    if (expectedLength >= 0 &&
        static_cast<uint64_t>(f.size) > HEADER_SIZE + 4 + compressBound(static_cast<uLong>(expectedLength)))
        return refuse(
            formatString("it is %d bytes long, more than a container of %d bytes can be", f.size, expectedLength));
    uint8_t* bytes = new uint8_t[f.size];
    int32_t got = f.read(bytes, f.size);
    // unseal unpacks into a buffer of its own, so the file's bytes can be freed whatever the
    // outcome.
    bool ok = got == f.size ? unseal(bytes, f.size, key, expectedLength) : refuse("it cannot be read to its end");
    delete[] bytes;
    return ok;
}
