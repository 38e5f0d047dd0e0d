/*
 * Reads the program's files from disk or from mounted archives, and can write such archives.
 * useWad checks an archive's directory and puts its entries into one map keyed by path; open and
 * load look a path up there and read a stored entry as it is or inflate a compressed one. In
 * creation mode files come from disk, openDisk notes each new path under the current archive, and
 * the destructor writes the archives out. bForceDisk turns reading to the disk and stops the
 * recording while it is set.
 */
#include "FileManager.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Adler32.h"
#include "ArchiveFile.h"
#include "ArchiveStream.h"
#include "FileStream.h"
#include "Log.h"
#include "MemoryFile.h"
#include "MemoryStream.h"
#include "Platform.h"
#include "Qel.h"
#include "SealedFile.h"

static FileManager* lastMade = nullptr;

namespace {

int32_t readInt32(const uint8_t* p) {
    // Shifts read the little-endian format alike on any host, and the unsigned casts keep a high
    // top byte from overflowing a signed shift. The bytes 10 01 00 00 (hex) give 0x110 = 272.
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void writeInt32(uint8_t* p, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The name of a directory entry; scrambled fields start with a byte of 128 or more, plain ones
// with a smaller one, and both are accepted.
UString decodeNameField(const uint8_t* field) {
    char name[WAD_NAME_FIELD];
    bool scrambled = static_cast<signed char>(field[0]) < 0;
    for (int i = 0; i < WAD_NAME_FIELD; ++i)
        name[i] = static_cast<char>(scrambled ? field[i] ^ WAD_NAME_SCRAMBLE : field[i]);
    // strnlen stops at the field's end, so a field without a zero byte is not read past.
    return UString(name, strnlen(name, WAD_NAME_FIELD));
}

void encodeNameField(uint8_t* field, const UString& path) {
    if (path.size() >= WAD_NAME_FIELD)
        QEL_ERROR("Path '%s' is too long for an archive (at most %d bytes).", path.c_str(), WAD_NAME_FIELD - 1);
    // Fills the bytes behind the name, which a reader ignores as it stops at the name's closing
    // zero.
    for (int i = 0; i < WAD_NAME_FIELD; ++i)
        field[i] = static_cast<uint8_t>(rand() % 255);
    memcpy(field, path.c_str(), path.size() + 1);
    for (int i = 0; i < WAD_NAME_FIELD; ++i)
        field[i] ^= WAD_NAME_SCRAMBLE;
}

// The stored form of a file's bytes in an archive: compressed when that saves more than 5%.
bool compressWorthIt(const uint8_t* data, int32_t size, std::vector<uint8_t>& compressed) {
    // The reader refuses larger compressed entries; such a file is stored as it is.
    if (size > WAD_MAX_ENTRY_SIZE)
        return false;
    // compressBound is zlib's worst case, so the buffer cannot be too small; compress then sets
    // compressedSize to the real length.
    uLongf compressedSize = compressBound(static_cast<uLong>(size));
    compressed.resize(compressedSize);
    const Bytef* uncompressedData = data;
    uLong uncompressedSize = static_cast<uLong>(size);
    Bytef* pCompressed = compressed.data();
    if (compress(pCompressed, &compressedSize, uncompressedData, uncompressedSize) != Z_OK)
        qelFatalAssert("saveSubWad", __FILE__, __LINE__, "Assertion failed.",
                       "compress(pCompressed, &compressedSize, uncompressedData, uncompressedSize) == Z_OK");
    compressed.resize(compressedSize);
    // A file of 1000 bytes counts as compressed at 949 bytes or fewer. A true result thus means a
    // size different from the plain one, which matters because the reader knows compressed entries
    // by their differing sizes.
    return static_cast<double>(compressedSize) < 0.95 * static_cast<double>(size);
}

} // namespace

FileManager::FileManager(bool useWad_, bool createWad_, bool compressWad_)
    : bCreateWad(createWad_), bUseWad(useWad_), bCompressWad(compressWad_) {
    qelLog("FileManager", "Starting...");
    // The one directory holds either mounted entries or the files to be written, so the modes
    // exclude each other.
    if (bCreateWad && bUseWad)
        qelFatalAssert("FileManager", __FILE__, __LINE__, "Assertion failed.", "!bUseWad");
    lastMade = this;
    qelLog("FileManager", "Started.");
}

FileManager::~FileManager() {
    if (bCreateWad)
        saveAllWads();
    directory.clear();
    // A manager made later may have taken this place, and must keep it.
    if (lastMade == this)
        lastMade = nullptr;
}

FileManager* FileManager::get() {
    if (qel && qel->fileManager)
        return qel->fileManager;
    return lastMade;
}

void FileManager::useWad(const UString& archivePath) {
    // Set before the early return: in creation mode this call does no more than name the archive
    // under which openDisk records files.
    currentWad = archivePath;
    if (bCreateWad || !bUseWad)
        return;
    if (directory.count(archivePath))
        return;
    // The archive is looked for, opened and measured once here; its entries are read through
    // this one handle for as long as it stays mounted.
    verifyFileDisk(archivePath);
    auto archive = std::make_shared<const ArchiveFile>(archivePath);
    QEL_ASSERT(archive->isOpen());
    WadEntry self;
    self.name = archivePath;
    self.wadFile = archivePath;
    self.archive = archive;
    // The archive's own path goes into the directory as the mark that it is mounted; a second
    // useWad finds it and returns early.
    directory.emplace(archivePath, self);

    const int32_t archiveSize = archive->size;
    uint8_t header[WAD_HEADER_SIZE];
    if (archive->readAt(header, WAD_HEADER_SIZE, 0) != WAD_HEADER_SIZE)
        QEL_ERROR("Archive '%s' is damaged: too short for its header.", archivePath.c_str());
    int32_t wadVersion = readInt32(header);
    if (wadVersion != WAD_VERSION)
        qelFatalAssert("useWad", __FILE__, __LINE__, "Assertion failed.", "wadVersion==WAD_VERSION");
    int32_t count = readInt32(header + 4);
    // Worked out in 64 bits because count comes from the file: 100,000,000 entries of at least 92
    // bytes are over 9 billion bytes, too many for 32 bits.
    int64_t dataStart = WAD_HEADER_SIZE + int64_t(WAD_ENTRY_SIZE) * count;
    if (count < 0 || dataStart > archiveSize)
        QEL_ERROR("Archive '%s' is damaged: %d directory entries do not fit in %d bytes.", archivePath.c_str(), count,
                  archiveSize);
    // The whole directory in one read; it fits in the file, as just checked.
    const int32_t directoryBytes = static_cast<int32_t>(dataStart - WAD_HEADER_SIZE);
    std::vector<uint8_t> entries(static_cast<size_t>(directoryBytes));
    const int32_t got = directoryBytes > 0 ? archive->readAt(entries.data(), directoryBytes, WAD_HEADER_SIZE) : 0;
    bool verbose = qel && !qel->bDebugLock;
    for (int32_t i = 0; i < count; ++i) {
        if (int64_t(i + 1) * WAD_ENTRY_SIZE > got)
            QEL_ERROR("Archive '%s' is damaged: directory entry %d is cut short.", archivePath.c_str(), i);
        const uint8_t* raw = entries.data() + size_t(i) * WAD_ENTRY_SIZE;
        WadEntry e;
        e.name = decodeNameField(raw);
        e.wadFile = archivePath;
        e.archive = archive;
        // Offset, inflated size and stored size follow the name; saveSubWad writes the same
        // layout.
        e.offset = readInt32(raw + 80);
        e.uncompressedSize = readInt32(raw + 84);
        e.storedSize = readInt32(raw + 88);
        // Every block must lie inside the archive, so reading an entry never runs past it.
        if (e.offset < 0 || e.uncompressedSize < 0 || e.storedSize < 0 ||
            int64_t(e.offset) + e.storedSize > archiveSize)
            QEL_ERROR("Archive '%s' is damaged: entry '%s' (offset %d, %d/%d bytes) lies outside it.",
                      archivePath.c_str(), e.name.c_str(), e.offset, e.storedSize, e.uncompressedSize);
        // The size a compressed block inflates to is allocated when the entry is opened: it must
        // be one its stored bytes can give, and sane.
        bool compressed = e.storedSize != e.uncompressedSize;
        if (compressed && (e.uncompressedSize > WAD_MAX_ENTRY_SIZE ||
                           int64_t(e.uncompressedSize) > int64_t(e.storedSize) * WAD_MAX_INFLATION))
            QEL_ERROR("Archive '%s' is damaged: entry '%s' claims %d bytes from %d compressed bytes.",
                      archivePath.c_str(), e.name.c_str(), e.uncompressedSize, e.storedSize);
        if (verbose)
            qelLog("useWad", "%s WAD contents: %s @ %d (%d/%d bytes) %s", archivePath.c_str(), e.name.c_str(), e.offset,
                   e.storedSize, e.uncompressedSize, e.storedSize == e.uncompressedSize ? "OK" : "COMPRESSED");
        // emplace does not overwrite, so when a path occurs twice, in this archive or an earlier
        // mounted one, the entry put in first stays.
        directory.emplace(e.name, std::move(e));
    }
}

// Either way the stream is new and the caller must delete it, as load does through a unique_ptr.
DataStream* FileManager::open(const UString& path, int32_t* size) {
    if (!bUseWad || bForceDisk)
        return openDisk(path, size);
    return openWad(path, size);
}

FileStream* FileManager::openDisk(const UString& path, int32_t* size) {
    verifyFileDisk(path);
    FileStream* f = new FileStream(path, FILESTREAM_READ);
    QEL_ASSERT(f->bOk);
    if (size)
        *size = f->size;
    // Records the file for the archive last named with useWad. Its offset and final stored size
    // are worked out in saveSubWad, which sets bForceDisk while it reads so that nothing is
    // recorded then.
    if (bCreateWad && !bForceDisk) {
        if (directory.count(path)) {
            qelLog("openDisk", "Skipping already existing file '%s' in wad creation.", path.c_str());
        } else {
            WadEntry e;
            e.name = path;
            e.wadFile = currentWad;
            e.uncompressedSize = e.storedSize = f->size;
            directory.emplace(path, e);
        }
    }
    return f;
}

const WadEntry& FileManager::findEntry(const UString& path) const {
    auto it = directory.find(path);
    if (it == directory.end())
        verifyFileWad(path); // fatal
    // Entries recorded by openDisk carry no archive handle; those from a mounted archive do.
    QEL_ASSERT(it->second.archive);
    return it->second;
}

namespace {

// The two bytes before a zlib stream's deflate data: deflate with a window of at most 32 KB, no
// preset dictionary, and the check bits right.
bool zlibHeaderIsSound(const uint8_t* header) {
    // The common header 78 9C passes: method 8, window code 7 (2 to the power 7 + 8 is 32 KB), the
    // dictionary bit clear, and 0x789C = 30876 = 31 * 996.
    const unsigned method = header[0] & 0x0F, window = header[0] >> 4;
    const bool presetDictionary = (header[1] & 0x20) != 0;
    return method == Z_DEFLATED && window <= MAX_WBITS - 8 && !presetDictionary &&
           (unsigned(header[0]) << 8 | header[1]) % 31 == 0;
}

} // namespace

// Inflates an entry into destination, which must have room for e.uncompressedSize bytes. Failures
// inside the loop are kept in result and cutShort and raised after inflateEnd, so zlib's state is
// freed first.
void FileManager::inflateEntry(const WadEntry& e, uint8_t* destination) {
    // The stored bytes come from the archive a piece at a time into a buffer that stays in the
    // cache, and inflate straight into the destination. The stream's header and its closing
    // Adler-32 sum are checked here and its deflate data inflated raw (see Adler32.h).
    uint8_t piece[1 << 15];
    z_stream z = {};
    // Negative window bits mean raw deflate data: zlib then expects no header or trailer and takes
    // no sum itself.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        QEL_ERROR("Cannot inflate entry '%s' of archive '%s'.", e.name.c_str(), e.wadFile.c_str());
    z.next_out = destination;
    // inflate writes no more than this. A stream with more data never reaches Z_STREAM_END and is
    // refused below; one with less fails the size comparison at the end.
    z.avail_out = static_cast<uInt>(e.uncompressedSize);
    int64_t at = e.offset;
    int32_t left = e.storedSize;
    int result = Z_OK;
    bool headerRead = false, cutShort = false;
    Adler32 sum;
    while (result == Z_OK) {
        if (z.avail_in == 0) {
            // result stays Z_OK here, which the check after the loop refuses.
            if (left == 0)
                break; // the stored bytes end before the stream does
            const int32_t n = left < int32_t(sizeof piece) ? left : int32_t(sizeof piece);
            if (e.archive->readAt(piece, n, at) != n) {
                cutShort = true;
                break;
            }
            at += n;
            left -= n;
            z.next_in = piece;
            z.avail_in = static_cast<uInt>(n);
            if (!headerRead) {
                // The first piece holds the whole header: it is the whole block or 32 KB.
                if (n < 2 || !zlibHeaderIsSound(piece)) {
                    result = Z_DATA_ERROR;
                    break;
                }
                z.next_in += 2;
                z.avail_in -= 2;
                headerRead = true;
            }
        }
        // The sum covers the inflated bytes, so each round adds just what this call wrote.
        uint8_t* const from = z.next_out;
        result = inflate(&z, Z_NO_FLUSH);
        sum.update(from, static_cast<size_t>(z.next_out - from));
    }
    if (result == Z_STREAM_END) {
        // The sum follows the deflate data, big-endian, maybe partly in the next piece.
        uint8_t trailer[4] = {};
        // inflate leaves the input behind the stream's end unread. With 3 bytes left in the piece,
        // have is 3 and more is 1, read at the offset at, which already points past the piece.
        int32_t have = z.avail_in < 4 ? int32_t(z.avail_in) : 4;
        memcpy(trailer, z.next_in, size_t(have));
        const int32_t more = 4 - have < left ? 4 - have : left;
        if (more > 0 && e.archive->readAt(trailer + have, more, at) != more)
            cutShort = true;
        have += more;
        const uint32_t stored =
            uint32_t(trailer[0]) << 24 | uint32_t(trailer[1]) << 16 | uint32_t(trailer[2]) << 8 | uint32_t(trailer[3]);
        if (have < 4 || stored != sum.value)
            result = Z_DATA_ERROR;
    }
    const uLong uncompressedSize = z.total_out;
    inflateEnd(&z);
    if (cutShort)
        QEL_ERROR("Archive '%s' is damaged: entry '%s' is cut short.", e.wadFile.c_str(), e.name.c_str());
    // Catches a bad header, damaged data, a stream without an end and a wrong sum alike: each
    // leaves result at something else than Z_STREAM_END.
    if (result != Z_STREAM_END)
        qelFatalAssert("openWad", __FILE__, __LINE__, "Assertion failed.",
                       "uncompress(uncompressedData, &uncompressedSize, compressedData, compressedSize) == Z_OK");
    const uLong correctUncompressedSize = static_cast<uLong>(e.uncompressedSize);
    if (correctUncompressedSize != uncompressedSize)
        qelFatalAssert("openWad", __FILE__, __LINE__, "Assertion failed.", "correctUncompressedSize==uncompressedSize");
}

DataStream* FileManager::openWad(const UString& path, int32_t* size) {
    const WadEntry& e = findEntry(path);
    if (size)
        *size = e.uncompressedSize;
    // A stored entry is read from the archive bit by bit, and its stream shares ownership of the
    // handle, so it may outlive this manager. A compressed one is inflated whole at once and then
    // read from memory.
    if (e.storedSize == e.uncompressedSize)
        return new ArchiveStream(e.archive, e.offset, e.uncompressedSize);
    MemoryStream* stream = new MemoryStream(e.uncompressedSize);
    inflateEntry(e, stream->data);
    return stream;
}

// Returns the whole file in a new array that the caller frees with delete[]. size must not be
// null, unlike in open. An empty file gives a one-byte array and size 0.
uint8_t* FileManager::load(const UString& path, int32_t* size) {
    uint8_t* data = nullptr;
    int32_t length = 0, got = 0;
    if (!bUseWad || bForceDisk) {
        std::unique_ptr<DataStream> stream(openDisk(path, &length));
        if (length < 0)
            QEL_ERROR("File '%s' has an invalid size (%d bytes).", path.c_str(), length);
        data = new uint8_t[length > 0 ? length : 1];
        got = length > 0 ? stream->read(data, length) : 0;
    } else {
        const WadEntry& e = findEntry(path);
        length = e.uncompressedSize;
        data = new uint8_t[length > 0 ? length : 1];
        if (e.storedSize != e.uncompressedSize) {
            inflateEntry(e, data);
            got = length;
        } else {
            got = e.archive->readAt(data, length, e.offset);
        }
    }
    // Also true when the stream was not readable and gave -1.
    if (got != length) {
        delete[] data;
        QEL_ERROR("File '%s' is shorter than expected (read %d of %d bytes).", path.c_str(), got, length);
    }
    *size = length;
    return data;
}

// Makes the same choice between archive and disk as open, so the two look in the same place.
bool FileManager::exists(const UString& path) const {
    if (bUseWad && !bForceDisk)
        return inDirectory(path);
    return existsOnDisk(path);
}

bool FileManager::existsOnDisk(const UString& path) const { return fileExists(path); }

bool FileManager::inDirectory(const UString& path) const { return directory.count(path) != 0; }

void FileManager::verifyFile(const UString& path) const {
    if (bUseWad && !bForceDisk)
        verifyFileWad(path);
    else
        verifyFileDisk(path);
}

void FileManager::verifyFileWad(const UString& path) const {
    if (!inDirectory(path))
        QEL_ERROR("File '%s' does not exist.", path.c_str());
}

void FileManager::verifyFileDisk(const UString& path) const {
    if (!existsOnDisk(path))
        QEL_ERROR("File '%s' does not exist.", path.c_str());
}

// The file name is part of the key, so a sealed file that is renamed no longer matches its key.
// The folder is not, so it can move between folders.
int32_t FileManager::sealKey(const UString& fileName, const UString& keyText) {
    return static_cast<int32_t>(hashUString((fileName + keyText).c_str()));
}

bool FileManager::saveSealed(const UString& folder, const UString& fileName, const UString& keyText, const void* data,
                             int32_t length) {
    // No file is written and an older one of that name stays; loadSealed likewise accepts length 0
    // without looking.
    if (length == 0)
        return true; // nothing to keep
    if (length < 0)
        return false;
    SealedFile sealed;
    if (!sealed.seal(data, length, sealKey(fileName, keyText))) {
        qelLog("saveSealed", "WARNING: Could not seal '%s'.", fileName.c_str());
        return false;
    }
    return sealed.write(folder + "/" + fileName);
}

bool FileManager::loadSealed(const UString& folder, const UString& fileName, const UString& keyText, void* destination,
                             int32_t length, UString* refusal) {
    if (refusal)
        refusal->clear();
    if (length == 0)
        return true;
    if (length < 0)
        return false;
    SealedFile sealed;
    // The name and key text must be those used for saving. The size must match exactly because
    // length bytes are copied; on failure destination stays untouched.
    if (!sealed.read(folder + "/" + fileName, sealKey(fileName, keyText), length) || sealed.size != length) {
        if (refusal)
            *refusal = sealed.refusal;
        return false;
    }
    memcpy(destination, sealed.data, static_cast<size_t>(length));
    return true;
}

// Each pass writes the archive of the first entry and erases that archive's entries, so the
// directory shrinks until the loop ends.
void FileManager::saveAllWads() {
    while (!directory.empty())
        saveSubWad(directory.begin()->second.wadFile);
}

// Goes over the files twice: the first pass works out sizes and offsets and writes the directory,
// the second writes the data. Each pass reads and compresses the files anew, and both must get the
// same lengths, or the offsets would point to the wrong places.
void FileManager::saveSubWad(const UString& archive) {
    // A copy: the caller's string may belong to one of the entries erased at the end
    // (saveAllWads passes the name held by the first entry).
    const UString archivePath = archive;
    // The pointers into the directory stay valid because it is not changed until the loop at the
    // end.
    std::vector<const WadEntry*> entries;
    for (const auto& [path, entry] : directory)
        if (entry.wadFile == archivePath)
            entries.push_back(&entry);
    int32_t count = static_cast<int32_t>(entries.size());

    FileStream out(archivePath, FILESTREAM_WRITE);
    if (!out.bOk)
        QEL_ERROR("Could not create archive '%s'.", archivePath.c_str());
    uint8_t header[WAD_HEADER_SIZE];
    writeInt32(header, WAD_VERSION);
    writeInt32(header + 4, count);
    out.write(header, WAD_HEADER_SIZE);
    qelLog("saveSubWad", "Writing: WAD %s (%d entries).", archivePath.c_str(), count);

    // Blocks follow the directory without gaps: if the first file takes 100 bytes, the second
    // starts at offset + 100.
    int64_t offset = WAD_HEADER_SIZE + int64_t(WAD_ENTRY_SIZE) * count;
    std::vector<uint8_t> compressed;
    for (const WadEntry* e : entries) {
        uint8_t raw[WAD_ENTRY_SIZE];
        encodeNameField(raw, e->name);
        int32_t stored = e->uncompressedSize;
        if (bCompressWad) {
            bool oldForceDisk = bForceDisk;
            bForceDisk = true;
            MemoryFile file(e->name, this);
            bForceDisk = oldForceDisk;
            if (compressWorthIt(file.data, file.size, compressed))
                stored = static_cast<int32_t>(compressed.size());
            else
                qelLog("saveSubWad", "Compression NOT worth it for file %s", e->name.c_str());
        }
        // The directory holds offsets as signed 32-bit numbers, and ArchiveFile refuses a larger
        // file.
        if (offset + stored > INT32_MAX)
            QEL_ERROR("Archive '%s' would exceed 2 GB.", archivePath.c_str());
        writeInt32(raw + 80, static_cast<int32_t>(offset));
        writeInt32(raw + 84, e->uncompressedSize);
        writeInt32(raw + 88, stored);
        offset += stored;
        out.write(raw, WAD_ENTRY_SIZE);
    }

    bForceDisk = true;
    for (const WadEntry* e : entries) {
        qelLog("saveSubWad", "Writing: %s (%d bytes).", e->name.c_str(), e->uncompressedSize);
        MemoryFile file(e->name, this);
        // The directory pass recorded the size seen when the file was first opened.
        if (file.size != e->uncompressedSize)
            QEL_ERROR("File '%s' changed while its archive was written.", e->name.c_str());
        if (bCompressWad && compressWorthIt(file.data, file.size, compressed))
            out.write(compressed.data(), static_cast<int32_t>(compressed.size()));
        else
            out.write(file.data, file.size);
    }
    if (!out.close())
        QEL_ERROR("Could not write archive '%s'.", archivePath.c_str());

    // erase returns the next entry, so the loop never steps from an erased one.
    for (auto it = directory.begin(); it != directory.end();)
        it = it->second.wadFile == archivePath ? directory.erase(it) : std::next(it);
}
