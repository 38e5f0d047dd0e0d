#pragma once
// The one way the engine reads its data files.
//
// Archive mode (the normal one): every data file comes out of packed archives whose
// directories are merged into one, keyed by the exact path; a path in no archive is fatal.
// bForceDisk sends reads and existence checks to the disk instead (configuration and crash
// files). Creation mode reads from the disk, records every file opened under the current
// archive and writes all recorded archives when the manager is destroyed.
//
// Archive file, little-endian: int32 version (2), int32 entry count N, N directory entries of
// 92 bytes (80-byte scrambled name field, int32 offset, int32 uncompressed size, int32 stored
// size), then the data blocks in directory order without gaps. A block whose stored size
// differs from its uncompressed size is a zlib stream.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "UString.h"

class ArchiveFile;
class DataStream;
class FileStream;

struct WadEntry {
    UString name;
    UString wadFile;
    int32_t offset = 0;
    int32_t uncompressedSize = 0;
    int32_t storedSize = 0;
    // The mounted archive the entry is read from, opened once for all its entries; null for the
    // entries recorded in creation mode.
    std::shared_ptr<const ArchiveFile> archive;
};

enum {
    WAD_VERSION = 2,
    WAD_NAME_FIELD = 80,
    WAD_ENTRY_SIZE = 92,
    WAD_HEADER_SIZE = 8,
    // Every byte of a written name field is XORed with this; its top bit marks the field.
    WAD_NAME_SCRAMBLE = 0xA7,
    // A zlib stream inflates to at most 1032 times its size (a deflate code of a few bits
    // repeats 258 bytes).
    WAD_MAX_INFLATION = 1032,
    // The largest file a compressed entry may hold.
    WAD_MAX_ENTRY_SIZE = 256 << 20
};

class FileManager {
public:
    // Archive mode by default; creation mode needs archive mode off.
    explicit FileManager(bool useWad = true, bool createWad = false, bool compressWad = false);
    virtual ~FileManager();
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // The engine's file manager, or, without an engine object, the one made last (tools and
    // tests run without the engine).
    static FileManager* get();

    void useWad(const UString& archivePath);
    // The caller owns the stream and reads exactly *size bytes from it.
    DataStream* open(const UString& path, int32_t* size);
    // The whole file in a new buffer of *size bytes (never less than one byte allocated), which
    // the caller owns and frees with delete[]; a compressed archive entry is inflated straight
    // into it. A missing or short file is fatal.
    uint8_t* load(const UString& path, int32_t* size);
    FileStream* openDisk(const UString& path, int32_t* size = nullptr);
    DataStream* openWad(const UString& path, int32_t* size = nullptr);

    bool exists(const UString& path) const;
    bool existsOnDisk(const UString& path) const;
    bool inDirectory(const UString& path) const;
    void verifyFile(const UString& path) const;
    void verifyFileWad(const UString& path) const;
    void verifyFileDisk(const UString& path) const;

    // The player's sealed files, read and written on disk as folder + "/" + fileName, keyed
    // by a hash of fileName followed by keyText. saveSealed writes nothing for an empty block
    // and returns false (with a "WARNING: " log line) when the file could not be written, the
    // old file then staying as it was; loadSealed leaves destination
    // untouched unless an intact container of exactly length bytes was read. When a file is
    // there but refused, refusal (if given) receives why; it is left empty when there is none.
    bool saveSealed(const UString& folder, const UString& fileName, const UString& keyText, const void* data,
                    int32_t length);
    bool loadSealed(const UString& folder, const UString& fileName, const UString& keyText, void* destination,
                    int32_t length, UString* refusal = nullptr);

    void saveAllWads();
    void saveSubWad(const UString& archivePath);

    bool bForceDisk = false;
    bool bCreateWad = false;
    std::unordered_map<UString, WadEntry, UStringHash> directory;
    UString currentWad;
    bool bUseWad = true;
    bool bCompressWad = false;

private:
    static int32_t sealKey(const UString& fileName, const UString& keyText);
    // The directory entry of a path in the mounted archives; fatal when there is none.
    const WadEntry& findEntry(const UString& path) const;
    // Inflates a compressed entry into destination, which holds its uncompressed size.
    static void inflateEntry(const WadEntry& e, uint8_t* destination);
};
