#pragma once
// Archive reading and writing for tests, written from the file format alone and sharing no
// code with the file manager: version 2, entry count, 92-byte entries (80-byte name field,
// scrambled when its first byte is 128 or more; offset, uncompressed size, stored size), then
// the data blocks, zlib-compressed when the stored size differs.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace archive_fixture {

// The scramble byte the program writes with.
constexpr uint8_t kScramble = 0xA7;

inline uint32_t le32(const std::string& s, size_t at) {
    if (at + 4 > s.size())
        throw std::runtime_error("short archive");
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
           uint32_t(uint8_t(s[at + 3])) << 24;
}

inline void put32(std::string& s, int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>(u >> (8 * i)));
}

struct Entry {
    std::string name;
    uint32_t offset = 0, uncompressedSize = 0, storedSize = 0;
    bool scrambled = false;
    std::string bytes; // inflated contents
};

// Lists an archive and inflates every entry; throws when the file breaks the format.
inline std::vector<Entry> readArchive(const std::string& path) {
    std::string f = u3test::readFile(path);
    if (le32(f, 0) != 2)
        throw std::runtime_error("not version 2");
    uint32_t n = le32(f, 4);
    std::vector<Entry> out;
    size_t expectedOffset = 8 + 92 * size_t(n);
    for (uint32_t i = 0; i < n; ++i) {
        size_t at = 8 + 92 * size_t(i);
        Entry e;
        char field[80];
        memcpy(field, f.data() + at, 80);
        e.scrambled = uint8_t(field[0]) >= 128;
        if (e.scrambled)
            for (char& c : field)
                c = static_cast<char>(uint8_t(c) ^ kScramble);
        e.name.assign(field, strnlen(field, 80));
        e.offset = le32(f, at + 80);
        e.uncompressedSize = le32(f, at + 84);
        e.storedSize = le32(f, at + 88);
        if (e.offset != expectedOffset || e.offset + size_t(e.storedSize) > f.size())
            throw std::runtime_error("blocks not packed in order: " + e.name);
        expectedOffset += e.storedSize;
        std::string stored = f.substr(e.offset, e.storedSize);
        if (e.storedSize == e.uncompressedSize) {
            e.bytes = stored;
        } else {
            e.bytes.resize(e.uncompressedSize);
            uLongf len = e.uncompressedSize;
            if (uncompress(reinterpret_cast<Bytef*>(e.bytes.data()), &len,
                           reinterpret_cast<const Bytef*>(stored.data()), stored.size()) != Z_OK ||
                len != e.uncompressedSize)
                throw std::runtime_error("bad zlib stream: " + e.name);
        }
        out.push_back(e);
    }
    if (expectedOffset != f.size())
        throw std::runtime_error("trailing bytes");
    return out;
}

// One entry of a hand-made archive; fields left empty are computed.
struct RawEntry {
    std::string name;
    std::string stored; // the block as it lies in the file
    std::optional<int32_t> uncompressedSize{}, offset{}, storedSize{};
    bool scramble = true;
    uint8_t filler = 0x5A; // name field bytes after the NUL, before scrambling
};

inline std::string zlibCompress(const std::string& bytes) {
    uLongf len = compressBound(bytes.size());
    std::string out(len, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    out.resize(len);
    return out;
}

inline void writeArchive(const std::string& path, const std::vector<RawEntry>& entries, int32_t version = 2,
                         std::optional<int32_t> count = std::nullopt) {
    std::string f;
    put32(f, version);
    put32(f, count.value_or(static_cast<int32_t>(entries.size())));
    int32_t offset = 8 + 92 * static_cast<int32_t>(entries.size());
    std::string data;
    for (const RawEntry& e : entries) {
        std::string field(80, static_cast<char>(e.filler));
        memcpy(field.data(), e.name.c_str(), e.name.size() + 1);
        if (e.scramble)
            for (char& c : field)
                c = static_cast<char>(uint8_t(c) ^ kScramble);
        f += field;
        int32_t stored = static_cast<int32_t>(e.stored.size());
        put32(f, e.offset.value_or(offset));
        put32(f, e.uncompressedSize.value_or(stored));
        put32(f, e.storedSize.value_or(stored));
        offset += stored;
        data += e.stored;
    }
    u3test::writeFile(path, f + data);
}

} // namespace archive_fixture
