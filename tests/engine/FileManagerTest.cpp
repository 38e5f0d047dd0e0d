#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <random>

#include "ArchiveFixture.h"
#include "FatalPath.h"
#include "TestSupport.h"
#include "engine/DataStream.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"

using namespace archive_fixture;

namespace {

std::string noise(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng());
    return s;
}

std::string load(FileManager& fm, const std::string& path) {
    MemoryFile f(path, &fm);
    return std::string(reinterpret_cast<const char*>(f.data), static_cast<size_t>(f.size));
}

// The working folder of a test holds loose files below "./" like the game's data folder.
class ArchiveTest : public testing::Test {
protected:
    u3test::ScopedAppData app;
    void put(const std::string& path, const std::string& bytes) {
        std::string dir = path.substr(0, path.rfind('/'));
        mkdir(dir.c_str(), 0755);
        u3test::writeFile(path, bytes);
    }
};

} // namespace

TEST_F(ArchiveTest, CreationModeWritesArchivesAnIndependentReaderUnderstands) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "Line of a very repetitive text file for the archive.\n";
    std::string random = noise(5000, 1);
    put("./gfx/text.ini", text);
    put("./gfx/noise.tga", random);
    put("./gfx/empty.txt", "");
    put("./levels/a1.lev", text + random);
    {
        FileManager creator(false, true, true);
        creator.useWad("./game.dat");
        EXPECT_EQ(load(creator, "./gfx/text.ini"), text);
        load(creator, "./gfx/noise.tga");
        load(creator, "./gfx/empty.txt");
        load(creator, "./gfx/text.ini"); // recorded once
        creator.bForceDisk = true;
        put("./gfx/notrecorded.txt", "x");
        load(creator, "./gfx/notrecorded.txt");
        creator.bForceDisk = false;
        creator.useWad("./game.dat.levels");
        load(creator, "./levels/a1.lev");
        EXPECT_EQ(creator.directory.size(), 4u);
    }
    std::vector<Entry> main = readArchive("./game.dat");
    std::vector<Entry> levels = readArchive("./game.dat.levels");
    std::map<std::string, Entry> byName;
    for (auto& e : main)
        byName[e.name] = e;
    ASSERT_EQ(main.size(), 3u);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].name, "./levels/a1.lev");
    EXPECT_EQ(levels[0].bytes, text + random);
    EXPECT_EQ(byName["./gfx/text.ini"].bytes, text);
    EXPECT_LT(byName["./gfx/text.ini"].storedSize, byName["./gfx/text.ini"].uncompressedSize);
    EXPECT_EQ(byName["./gfx/noise.tga"].bytes, random);
    EXPECT_EQ(byName["./gfx/noise.tga"].storedSize, 5000u); // not worth compressing
    EXPECT_EQ(byName["./gfx/empty.txt"].uncompressedSize, 0u);
    for (auto& e : main)
        EXPECT_TRUE(e.scrambled) << e.name;
    // Names never stand in the file in the clear.
    EXPECT_EQ(u3test::readFile("./game.dat").find("text.ini"), std::string::npos);

    // Mounted again, the archive gives the same bytes, and nothing else.
    FileManager reader;
    reader.useWad("./game.dat");
    reader.useWad("./game.dat.levels");
    EXPECT_EQ(load(reader, "./gfx/text.ini"), text);
    EXPECT_EQ(load(reader, "./gfx/noise.tga"), random);
    EXPECT_EQ(load(reader, "./gfx/empty.txt"), "");
    EXPECT_EQ(load(reader, "./levels/a1.lev"), text + random);
    EXPECT_TRUE(reader.exists("./game.dat"));
    EXPECT_FALSE(reader.exists("gfx/text.ini"));
    EXPECT_FALSE(reader.exists("./GFX/text.ini"));
    EXPECT_FALSE(reader.exists("./gfx/notrecorded.txt"));
    EXPECT_TRUE(reader.existsOnDisk("./gfx/notrecorded.txt"));
    // With the disk override the archives are ignored completely.
    reader.bForceDisk = true;
    EXPECT_FALSE(reader.exists("./game.dat.levels/none"));
    EXPECT_EQ(load(reader, "./gfx/notrecorded.txt"), "x");
    remove("./gfx/text.ini");
    EXPECT_FALSE(reader.exists("./gfx/text.ini"));
    reader.bForceDisk = false;
    EXPECT_EQ(load(reader, "./gfx/text.ini"), text);
}

// Archive paths too long for the string's inline buffer live on the heap: writing one archive
// must not lose track of its name while it drops the archive's entries from the directory, or
// the remaining entries are written again as an archive of their own, replacing the first.
TEST_F(ArchiveTest, CreationModeKeepsEveryEntryOfArchivesWithLongNames) {
    const std::vector<std::string> archives = {"./a-long-archive-name.dat", "./another-long-archive-name.dat"};
    std::map<std::string, std::vector<std::string>> files;
    {
        FileManager creator(false, true, false);
        for (size_t a = 0; a < archives.size(); ++a) {
            creator.useWad(archives[a]);
            for (int i = 0; i < 3; ++i) {
                std::string path = "./files" + std::to_string(a) + "/entry" + std::to_string(i) + ".txt";
                put(path, path + " contents");
                load(creator, path);
                files[archives[a]].push_back(path);
            }
        }
    }
    for (const std::string& archive : archives) {
        SCOPED_TRACE(archive);
        std::vector<Entry> entries = readArchive(archive);
        std::vector<std::string> names;
        for (const Entry& e : entries) {
            names.push_back(e.name);
            EXPECT_EQ(e.bytes, e.name + " contents");
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, files[archive]);
    }
}

TEST_F(ArchiveTest, FirstMountedArchiveWinsAndNamesDecodeBothWays) {
    RawEntry plain{"./a.txt", "first"};
    plain.scramble = false;
    plain.filler = 0;
    RawEntry scrambled{"./b.txt", "bee"};
    scrambled.filler = 0xEE; // non-zero filler after the name
    RawEntry packed{"./c.txt", zlibCompress(std::string(1000, 'c'))};
    packed.uncompressedSize = 1000;
    writeArchive("./one.dat", {plain, scrambled, packed});
    writeArchive("./two.dat", {RawEntry{"./a.txt", "second"}, RawEntry{"./d.txt", ""}});
    FileManager fm;
    fm.useWad("./one.dat");
    fm.useWad("./two.dat");
    fm.useWad("./one.dat"); // a second mount changes nothing
    EXPECT_EQ(load(fm, "./a.txt"), "first");
    EXPECT_EQ(load(fm, "./b.txt"), "bee");
    EXPECT_EQ(load(fm, "./c.txt"), std::string(1000, 'c'));
    int32_t size = -1;
    DataStream* s = fm.open("./d.txt", &size);
    EXPECT_EQ(size, 0);
    delete s;
    EXPECT_EQ(fm.currentWad, "./one.dat");
}

TEST_F(ArchiveTest, DamagedArchivesStopWithTheirName) {
    struct Case {
        const char* name;
        std::vector<RawEntry> entries;
        int32_t version = 2;
        std::optional<int32_t> count;
        std::string open; // entry opened after mounting, if any
        std::string message; // expected fatal text
    };
    RawEntry outside{"./x", "abc"};
    outside.offset = 1000;
    RawEntry negative{"./x", "abc"};
    negative.offset = -4;
    RawEntry negativeSize{"./x", "abc"};
    negativeSize.storedSize = -1;
    negativeSize.uncompressedSize = -1;
    RawEntry tooLong{"./x", "abc"};
    tooLong.storedSize = 4;
    tooLong.uncompressedSize = 4;
    RawEntry wrongLength{"./x", zlibCompress(std::string(50, 'z'))};
    wrongLength.uncompressedSize = 60;
    RawEntry notZlib{"./x", "not a zlib stream at all"};
    notZlib.uncompressedSize = 100;
    // Eight stored bytes cannot inflate to 2 GB, nor 1 MB of them to 300 MB.
    RawEntry hugeClaim, overMaximum;
    hugeClaim.name = overMaximum.name = "./x";
    hugeClaim.stored = zlibCompress("");
    hugeClaim.uncompressedSize = INT32_MAX;
    overMaximum.stored = std::string(1 << 20, 'c');
    overMaximum.uncompressedSize = 300 << 20;
    // The stream's two header bytes and its closing sum are checked as zlib checks them.
    const std::string fifty = zlibCompress(std::string(50, 'z'));
    auto withHeader = [&](uint8_t cmf, uint8_t flg) {
        RawEntry r{"./x", fifty};
        r.stored[0] = static_cast<char>(cmf);
        r.stored[1] = static_cast<char>(flg);
        r.uncompressedSize = 50;
        return r;
    };
    RawEntry wrongSum{"./x", fifty};
    wrongSum.stored.back() = static_cast<char>(wrongSum.stored.back() ^ 1);
    wrongSum.uncompressedSize = 50;
    RawEntry sumCut{"./x", fifty.substr(0, fifty.size() - 2)};
    sumCut.uncompressedSize = 50;
    RawEntry oneByte{"./x", fifty.substr(0, 1)};
    oneByte.uncompressedSize = 50;
    const std::string inflates = "Statement: uncompress\\(uncompressedData";
    std::vector<Case> cases = {
        {"wrong sum", {wrongSum}, 2, std::nullopt, "./x", inflates},
        {"sum cut short", {sumCut}, 2, std::nullopt, "./x", inflates},
        {"only one header byte", {oneByte}, 2, std::nullopt, "./x", inflates},
        {"header check bits", {withHeader(0x78, 0x9D)}, 2, std::nullopt, "./x", inflates},
        {"preset dictionary", {withHeader(0x78, 0x20)}, 2, std::nullopt, "./x", inflates},
        {"window over 32 KB", {withHeader(0x88, 0x1C)}, 2, std::nullopt, "./x", inflates},
        {"not deflate", {withHeader(0x77, 0x09)}, 2, std::nullopt, "./x", inflates},
        {"offset outside", {outside}, 2, std::nullopt, "", "Archive './bad.dat' is damaged: entry './x'"},
        {"negative offset", {negative}, 2, std::nullopt, "", "Archive './bad.dat' is damaged: entry './x'"},
        {"negative size", {negativeSize}, 2, std::nullopt, "", "Archive './bad.dat' is damaged: entry './x'"},
        {"block past the end", {tooLong}, 2, std::nullopt, "", "Archive './bad.dat' is damaged: entry './x'"},
        {"directory past the end", {RawEntry{"./x", "abc"}}, 2, 5, "", "Archive './bad.dat' is damaged"},
        {"negative count", {}, 2, -1000, "", "Archive './bad.dat' is damaged"},
        {"version", {}, 3, std::nullopt, "", "Statement: wadVersion==WAD_VERSION"},
        {"inflated length",
         {wrongLength},
         2,
         std::nullopt,
         "./x",
         "Statement: correctUncompressedSize==uncompressedSize"},
        {"bad stream", {notZlib}, 2, std::nullopt, "./x", "Statement: uncompress\\(uncompressedData"},
        {"claim beyond the data",
         {hugeClaim},
         2,
         std::nullopt,
         "",
         "Archive './bad.dat' is damaged: entry './x' claims 2147483647 bytes from 8 compressed bytes"},
        {"claim beyond the maximum",
         {overMaximum},
         2,
         std::nullopt,
         "",
         "Archive './bad.dat' is damaged: entry './x' claims 314572800 bytes"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeArchive("./bad.dat", c.entries, c.version, c.count);
        EXPECT_FATAL(
            {
                FileManager fm;
                fm.useWad("./bad.dat");
                if (!c.open.empty())
                    load(fm, c.open);
            },
            c.message);
    }
    u3test::writeFile("./short.dat", "\x02\x00");
    EXPECT_FATAL(
        {
            FileManager fm;
            fm.useWad("./short.dat");
        },
        "Archive './short.dat' is damaged");
    EXPECT_FATAL(
        {
            FileManager fm;
            fm.useWad("./missing.dat");
        },
        "File './missing.dat' does not exist.(.|\n)*verifyFileDisk");
}

TEST_F(ArchiveTest, FatalCases) {
    put("./on/disk.txt", "here");
    writeArchive("./a.dat", {RawEntry{"./in/archive.txt", "x"}});
    // On disk, but in no archive: archive mode never falls back to the disk.
    EXPECT_FATAL(
        {
            FileManager fm;
            fm.useWad("./a.dat");
            load(fm, "./on/disk.txt");
        },
        "File './on/disk.txt' does not exist.(.|\n)*Function: verifyFileWad");
    EXPECT_FATAL(FileManager fm(true, true), "Statement: !bUseWad(.|\n)*Function: FileManager");
    // A path the name field cannot hold is refused when the archive is written.
    std::string longName = "./" + std::string(80, 'n');
    put(longName, "long");
    EXPECT_FATAL(
        {
            FileManager fm(false, true);
            fm.useWad("./long.dat");
            load(fm, longName);
            fm.saveAllWads();
        },
        "too long for an archive");
}

TEST_F(ArchiveTest, SealedFilesThroughTheFileManager) {
    FileManager fm;
    std::string folder = app.dataPath();
    char block[300];
    for (int i = 0; i < 300; ++i)
        block[i] = static_cast<char>(i);
    char back[300] = {};
    EXPECT_TRUE(fm.loadSealed(folder, "none.pro", "key", back, 0)); // nothing asked, disk untouched
    EXPECT_FALSE(fm.loadSealed(folder, "none.pro", "key", back, 300));
    ASSERT_TRUE(fm.saveSealed(folder, "a.pro", "key", block, 300));
    EXPECT_FALSE(u3test::fileExists(folder + "/a.pro.tmp"));
    ASSERT_TRUE(fm.loadSealed(folder, "a.pro", "key", back, 300));
    EXPECT_EQ(memcmp(block, back, 300), 0);

    char untouched[200];
    memset(untouched, 7, sizeof untouched);
    // Another length, another key text, another file name (the key depends on it): refused,
    // and the destination keeps what it held.
    EXPECT_FALSE(fm.loadSealed(folder, "a.pro", "key", untouched, 200));
    rename((folder + "/a.pro").c_str(), (folder + "/b.pro").c_str());
    EXPECT_FALSE(fm.loadSealed(folder, "b.pro", "key", back, 300));
    rename((folder + "/b.pro").c_str(), (folder + "/a.pro").c_str());
    EXPECT_FALSE(fm.loadSealed(folder, "a.pro", "other", back, 300));
    for (char c : untouched)
        EXPECT_EQ(c, 7);

    EXPECT_FALSE(fm.saveSealed(folder + "/missing-folder", "a.pro", "key", block, 300));
    EXPECT_TRUE(fm.saveSealed(folder, "zero.pro", "key", block, 0)); // nothing to keep
    EXPECT_FALSE(u3test::fileExists(folder + "/zero.pro"));
}

// The zlib stream of `size` bytes: 'a', zeros, then 'z', made a megabyte at a time.
static std::string deflateLargest(size_t size) {
    z_stream z = {};
    EXPECT_EQ(deflateInit(&z, 1), Z_OK);
    std::string out;
    std::vector<uint8_t> piece(1 << 20);
    std::vector<uint8_t> chunk(1 << 16);
    for (size_t done = 0; done < size;) {
        const size_t n = std::min(piece.size(), size - done);
        std::fill(piece.begin(), piece.end(), 0);
        if (done == 0)
            piece[0] = 'a';
        if (done + n == size)
            piece[n - 1] = 'z';
        done += n;
        z.next_in = piece.data();
        z.avail_in = static_cast<uInt>(n);
        const int flush = done == size ? Z_FINISH : Z_NO_FLUSH;
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            deflate(&z, flush);
            out.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// The sizes at both ends: empty entries (stored, and a compressed stream of nothing) and a
// compressed entry of the largest size the reader accepts, each read into its memory file and
// through a stream.
TEST_F(ArchiveTest, EntriesOfSizeZeroAndOfTheLargestSize) {
    RawEntry emptyStored{"./empty.txt", ""};
    RawEntry emptyCompressed{"./empty.z", zlibCompress("")};
    emptyCompressed.uncompressedSize = 0;
    RawEntry big{"./big.bin", deflateLargest(WAD_MAX_ENTRY_SIZE)};
    big.uncompressedSize = WAD_MAX_ENTRY_SIZE;
    writeArchive("./ends.dat", {emptyStored, emptyCompressed, big, RawEntry{"./after.txt", "after"}});
    FileManager fm;
    fm.useWad("./ends.dat");
    for (const char* name : {"./empty.txt", "./empty.z"}) {
        SCOPED_TRACE(name);
        MemoryFile f(name, &fm);
        EXPECT_EQ(f.size, 0);
        EXPECT_NE(f.data, nullptr);
        int32_t size = -1;
        std::unique_ptr<DataStream> s(fm.open(name, &size));
        EXPECT_EQ(size, 0);
        char byte;
        EXPECT_EQ(s->read(&byte, 1), 0);
    }
    {
        MemoryFile f("./big.bin", &fm);
        ASSERT_EQ(f.size, WAD_MAX_ENTRY_SIZE);
        EXPECT_EQ(f.data[0], 'a');
        EXPECT_EQ(f.data[f.size - 1], 'z');
        const std::vector<uint8_t> zeros(1 << 20, 0);
        bool allZero = true;
        for (int32_t at = 1; at < f.size - 1; at += int32_t(zeros.size()))
            allZero =
                allZero && memcmp(f.data + at, zeros.data(), std::min<size_t>(zeros.size(), f.size - 1 - at)) == 0;
        EXPECT_TRUE(allZero);
    }
    EXPECT_EQ(load(fm, "./after.txt"), "after");
}

// Entries of one mounted archive read side by side through their streams, piece by piece: the
// archive is opened once, but no stream moves another's position.
TEST_F(ArchiveTest, StreamsOfOneArchiveReadSideBySide) {
    const std::string a = noise(3000, 2), b = noise(2000, 3), c = noise(4000, 4);
    RawEntry packed{"./c.bin", zlibCompress(c)};
    packed.uncompressedSize = 4000;
    writeArchive("./side.dat", {RawEntry{"./a.bin", a}, RawEntry{"./b.bin", b}, packed});
    FileManager fm;
    fm.useWad("./side.dat");
    int32_t sizes[3] = {};
    std::unique_ptr<DataStream> streams[3] = {std::unique_ptr<DataStream>(fm.open("./a.bin", &sizes[0])),
                                              std::unique_ptr<DataStream>(fm.open("./b.bin", &sizes[1])),
                                              std::unique_ptr<DataStream>(fm.open("./c.bin", &sizes[2]))};
    EXPECT_EQ(sizes[0], 3000);
    EXPECT_EQ(sizes[1], 2000);
    EXPECT_EQ(sizes[2], 4000);
    std::string got[3];
    for (bool more = true; more;) {
        more = false;
        for (int i = 0; i < 3; ++i) {
            char piece[700];
            int32_t n = streams[i]->read(piece, sizeof piece);
            if (n > 0) {
                got[i].append(piece, static_cast<size_t>(n));
                more = true;
            }
        }
    }
    EXPECT_EQ(got[0], a);
    EXPECT_EQ(got[1], b);
    EXPECT_EQ(got[2], c);
    // A stream outlives the file manager that opened it.
    int32_t size = 0;
    std::unique_ptr<DataStream> late;
    {
        FileManager other;
        other.useWad("./side.dat");
        late.reset(other.open("./b.bin", &size));
    }
    std::string rest(static_cast<size_t>(size), '\0');
    EXPECT_EQ(late->read(rest.data(), size), size);
    EXPECT_EQ(rest, b);
}

// An archive cut short after it was mounted: reading an entry that now passes its end stops
// with the entry's name instead of returning part of it.
TEST_F(ArchiveTest, ArchiveCutShortAfterMountingIsFatal) {
    std::string text(5000, 't');
    RawEntry packed{"./packed.txt", zlibCompress(text)};
    packed.uncompressedSize = 5000;
    const std::string tail = noise(500, 5);
    writeArchive("./cut.dat", {packed, RawEntry{"./stored.bin", tail}});
    const std::string whole = u3test::readFile("./cut.dat");
    EXPECT_FATAL(
        {
            FileManager fm;
            fm.useWad("./cut.dat");
            u3test::writeFile("./cut.dat", whole.substr(0, whole.size() - 10));
            load(fm, "./stored.bin");
        },
        "File './stored.bin' is shorter than expected");
    u3test::writeFile("./cut.dat", whole);
    EXPECT_FATAL(
        {
            FileManager fm;
            fm.useWad("./cut.dat");
            u3test::writeFile("./cut.dat", whole.substr(0, 8 + 2 * 92 + 5));
            load(fm, "./packed.txt");
        },
        "Archive './cut.dat' is damaged: entry './packed.txt' is cut short");
}

namespace {

// A zlib stream of stored deflate blocks: its size follows the data's byte for byte.
std::string zlibStored(const std::string& bytes) {
    uLongf len = compressBound(bytes.size());
    std::string out(len, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
              0);
    out.resize(len);
    return out;
}

} // namespace

// The reader takes an entry's stored bytes 32 KB at a time; the stream's closing sum may lie in
// the first piece, across both, or wholly in the second. Each way it is read and checked, and
// an archive cut inside the sum after mounting stops as cut short.
TEST_F(ArchiveTest, TheClosingSumAcrossTwoPiecesOfAnEntry) {
    constexpr size_t kPiece = 32768;
    for (size_t inFirst = 0; inFirst <= 4; ++inFirst) {
        SCOPED_TRACE(inFirst);
        const size_t target = kPiece + 4 - inFirst;
        std::string text, stored;
        for (size_t n = target - 64; n < target && stored.size() != target; ++n) {
            text = noise(n, 7);
            stored = zlibStored(text);
        }
        ASSERT_EQ(stored.size(), target);
        RawEntry packed{"./p.bin", stored};
        packed.uncompressedSize = static_cast<int32_t>(text.size());
        RawEntry bad = packed;
        bad.name = "./bad.bin";
        bad.stored.back() = static_cast<char>(bad.stored.back() ^ 0x10);
        writeArchive("./sum.dat", {packed, bad});
        FileManager fm;
        fm.useWad("./sum.dat");
        EXPECT_EQ(load(fm, "./p.bin"), text);
        EXPECT_FATAL(load(fm, "./bad.bin"), "Statement: uncompress\\(uncompressedData");
        if (inFirst == 2) {
            const std::string whole = u3test::readFile("./sum.dat");
            EXPECT_FATAL(
                {
                    u3test::writeFile("./sum.dat", whole.substr(0, whole.size() - bad.stored.size() - 1));
                    load(fm, "./p.bin");
                },
                "Archive './sum.dat' is damaged: entry './p.bin' is cut short");
        }
    }
}
