/*
 * Checks file streams, atomic writes and in-memory streams and files, using real files in a
 * temporary folder where disk is involved. One side writes and the other reads: stream output is
 * read back through the test helper, and files made by the helper are loaded by MemoryFile.
 * Streams report failure through a flag or return value, while a missing file given to MemoryFile
 * is fatal.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/FileManager.h"
#include "engine/FileStream.h"
#include "engine/MemoryFile.h"
#include "engine/MemoryStream.h"
#include "FatalPath.h"
#include "TestSupport.h"

TEST(FileStream, ReadWriteAndFailure) {
    u3test::TempDir dir;
    std::string path = dir.file("a.bin");
    {
        // The inner scope destroys the stream before the file is read back, so the check sees what
        // is on disk after closing.
        FileStream out(path, FILESTREAM_WRITE);
        ASSERT_TRUE(out.bOk);
        EXPECT_EQ(out.size, 0);
        EXPECT_TRUE(out.write("abc", 3));
        EXPECT_TRUE(out.writeLine("de"));
    }
    EXPECT_EQ(u3test::readFile(path), "abcde\n");

    FileStream in(path, FILESTREAM_READ | FILESTREAM_WRITE); // reading wins
    ASSERT_TRUE(in.bOk);
    EXPECT_EQ(in.size, 6);
    char buf[16] = {};
    // From offset 2 of 6 bytes, 4 remain: a request for 16 returns 4, and the next returns 0 for
    // end of file.
    in.seek(2);
    EXPECT_EQ(in.read(buf, 16), 4);
    EXPECT_EQ(std::string(buf, 4), "cde\n");
    EXPECT_EQ(in.read(buf, 16), 0);

    FileStream missing(dir.file("none"), FILESTREAM_READ);
    EXPECT_FALSE(missing.bOk);
    EXPECT_EQ(missing.size, -1);
    // -1 marks a stream that never opened, distinct from the 0 returned at the end of an open one.
    EXPECT_EQ(missing.read(buf, 4), -1);
    EXPECT_FALSE(missing.write("x", 1));

    // Writing an existing file empties it first.
    { FileStream again(path, FILESTREAM_WRITE); }
    EXPECT_EQ(u3test::readFile(path), "");

    FileStream neither(path, 0);
    EXPECT_FALSE(neither.bOk);
    FileStream folder(dir.path(), FILESTREAM_READ);
    EXPECT_FALSE(folder.bOk);
}

TEST(FileStream, AtomicWriteKeepsOldFileOnFailure) {
    u3test::TempDir dir;
    std::string path = dir.file("p.dat");
    ASSERT_TRUE(writeFileAtomically(path, "new", 3));
    EXPECT_EQ(u3test::readFile(path), "new");
    EXPECT_FALSE(u3test::fileExists(path + ".tmp"));
    ASSERT_TRUE(writeFileAtomically(path, "newer", 5));
    EXPECT_EQ(u3test::readFile(path), "newer");
    // A folder that does not exist: reported, nothing written.
    EXPECT_FALSE(writeFileAtomically(dir.file("no/such/p.dat"), "x", 1));
    // The target cannot be replaced (it is a non-empty folder): the failure is reported and
    // no temporary file is left behind.
    std::string blocked = dir.file("blocked");
    mkdir(blocked.c_str(), 0755);
    u3test::writeFile(blocked + "/inside", "keep");
    EXPECT_FALSE(writeFileAtomically(blocked, "x", 1));
    EXPECT_FALSE(u3test::fileExists(blocked + ".tmp"));
    EXPECT_EQ(u3test::readFile(blocked + "/inside"), "keep");
}

TEST(MemoryStream, ReadsWhatRemains) {
    MemoryStream s(5);
    memcpy(s.data, "hello", 5);
    char buf[8] = {};
    EXPECT_EQ(s.read(buf, 3), 3);
    // Only 2 of the 5 bytes are left, so a request for 8 returns 2. Room for 5 remains in buf, so
    // this call relies on that limit.
    EXPECT_EQ(s.read(buf + 3, 8), 2);
    EXPECT_EQ(std::string(buf, 5), "hello");
    EXPECT_EQ(s.read(buf, 8), 0);
    MemoryStream empty(0);
    EXPECT_EQ(empty.read(buf, 8), 0);
}

TEST(MemoryFile, LoadsWholeFiles) {
    u3test::TempDir dir;
    FileManager fm(false);
    {
        MemoryFile none("");
        EXPECT_EQ(none.data, nullptr);
        EXPECT_EQ(none.size, 0);
    }
    u3test::writeFile(dir.file("empty"), "");
    MemoryFile empty(dir.file("empty"));
    EXPECT_EQ(empty.size, 0);
    std::string bytes(100000, '\0');
    // 7 and 256 share no factor, so the pattern runs through all 256 byte values, zero included,
    // before repeating.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    u3test::writeFile(dir.file("big"), bytes);
    MemoryFile big(dir.file("big"), &fm);
    ASSERT_EQ(big.size, 100000);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(big.data), big.size), bytes);
}

TEST(MemoryFileDeathTest, MissingFileIsFatal) {
    u3test::TempDir dir;
    FileManager fm(false);
    std::string path = dir.file("nothing.txt");
    EXPECT_FATAL(MemoryFile f(path), "File '" + path + "' does not exist.");
}
