/*
 * Runs the archive builder as a separate program on small folders and reads its output back with
 * the fixture's archive reader, comparing names, bytes and stored sizes. Bad input is judged by
 * the exit code and, for a missing file, by the printed message. The last test takes the game's
 * own archive, compares it with the files it was packed from, then mounts it and loads the same
 * entries through FileManager.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "ArchiveFixture.h"
#include "FatalPath.h"
#include "TestSupport.h"
#include "engine/FileManager.h"
#include "engine/MemoryFile.h"
#include "engine/MemoryImageFile.h"

using namespace archive_fixture;

namespace {

// Keyed by name, so a repeated name would collapse to its last entry; the sizes checked below
// count distinct names.
std::map<std::string, std::string> contents(const std::vector<Entry>& entries) {
    std::map<std::string, std::string> m;
    for (const Entry& e : entries)
        m[e.name] = e.bytes;
    return m;
}

// Runs the archive builder; returns its exit code and keeps what it printed.
int runWadPack(const std::string& args, std::string& output) {
    // The shell splits args into separate arguments, and 2>&1 puts error messages into the same
    // pipe, so tests can search them in the output.
    std::string command = std::string(U3_WADPACK) + " " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return -1;
    char buf[512];
    output.clear();
    // Reads until fread returns 0, so the builder can finish writing before pclose waits for it.
    while (size_t n = fread(buf, 1, sizeof buf, p))
        output.append(buf, n);
    int status = pclose(p);
    // -1 stands for a builder that did not exit normally; it cannot be mistaken for a real exit
    // code, which is 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(WadPack, PacksAFolderIntoArchivesByTheList) {
    u3test::TempDir data, out;
    // Parents come before children, since mkdir creates one level at a time.
    for (const char* d : {"/gfx", "/gfx/sub", "/levels", "/cp"})
        mkdir((data.path() + d).c_str(), 0755);
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "Skin 0 repeated text for compression\n";
    // The explicit length 4 keeps b.bin whole; as a plain C string it would end at its first byte,
    // which is zero. The long repeated text gives compression something to shrink.
    std::map<std::string, std::string> files = {
        {"./gfx/a.tga.ini", text}, {"./gfx/sub/b.bin", std::string("\x00\x01\x02\xff", 4)},
        {"./gfx/empty", ""},       {"./levels/a1.lev", text + "level"},
        {"./cp/font.ini", "font"}, {"./loose.txt", "loose"}};
    // substr(2) drops the leading "./", so "./gfx/empty" is written as gfx/empty below the data
    // folder.
    for (auto& [path, bytes] : files)
        u3test::writeFile(data.path() + "/" + path.substr(2), bytes);
    // An archive line opens a new output and the paths after it go there. A folder line takes in
    // its subfolders, and spaces around a path are ignored.
    u3test::writeFile(data.file("list.txt"),
                      "# test list\n"
                      "archive game.dat\n"
                      "./gfx/\n"
                      "./loose.txt\n"
                      "\n"
                      "archive game.dat.levels\n"
                      "  ./levels/a1.lev  \n"
                      "./loose.txt\n" // already in the main archive: stays there
                      "archive game.dat.1252\n"
                      "./cp/font.ini\n"
                      "archive game.dat.none\n");
    std::string log;
    ASSERT_EQ(runWadPack(data.path() + " " + data.file("list.txt") + " " + out.path(), log), 0) << log;

    auto main = contents(readArchive(out.file("game.dat")));
    auto levels = contents(readArchive(out.file("game.dat.levels")));
    auto codePage = contents(readArchive(out.file("game.dat.1252")));
    // An archive line with no paths after it still produces a readable archive, with no entries.
    EXPECT_EQ(readArchive(out.file("game.dat.none")).size(), 0u);
    EXPECT_EQ(main.size(), 4u);
    for (const char* p : {"./gfx/a.tga.ini", "./gfx/sub/b.bin", "./gfx/empty", "./loose.txt"})
        EXPECT_EQ(main[p], files[p]) << p;
    EXPECT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels["./levels/a1.lev"], files["./levels/a1.lev"]);
    EXPECT_EQ(codePage.size(), 1u);
    EXPECT_EQ(codePage["./cp/font.ini"], "font");
    for (const Entry& e : readArchive(out.file("game.dat")))
        EXPECT_TRUE(e.scrambled);
    for (const Entry& e : readArchive(out.file("game.dat")))
        if (e.name == "./gfx/a.tga.ini") {
            EXPECT_LT(e.storedSize, e.uncompressedSize);
        }

    // --store keeps every block as it is.
    u3test::TempDir stored;
    ASSERT_EQ(runWadPack("--store " + data.path() + " " + data.file("list.txt") + " " + stored.path(), log), 0) << log;
    for (const Entry& e : readArchive(stored.file("game.dat")))
        EXPECT_EQ(e.storedSize, e.uncompressedSize) << e.name;
}

TEST(WadPack, MissingFilesAndBadListsFail) {
    u3test::TempDir data, out;
    std::string log;
    u3test::writeFile(data.file("list.txt"), "archive game.dat\n./nothing.tga\n");
    EXPECT_NE(runWadPack(data.path() + " " + data.file("list.txt") + " " + out.path(), log), 0);
    EXPECT_NE(log.find("File './nothing.tga' does not exist."), std::string::npos) << log;
    // A path before the first archive line has no output to go to, so the list is rejected.
    u3test::writeFile(data.file("list.txt"), "./a\narchive game.dat\n");
    EXPECT_NE(runWadPack(data.path() + " " + data.file("list.txt") + " " + out.path(), log), 0);
    EXPECT_NE(runWadPack(data.path() + " " + data.file("nolist.txt") + " " + out.path(), log), 0);
    EXPECT_NE(runWadPack(data.path(), log), 0);
}

// The build packs data/loose and the synthesised sounds into the game folder; the program mounts the main archive from
// there at start.
class GameArchive : public testing::Test {
protected:
    // getcwd with a null buffer allocates the string, which is why TearDown frees it. TearDown
    // also runs when the ASSERT here fails, so the old folder is restored either way.
    void SetUp() override {
        old = getcwd(nullptr, 0);
        ASSERT_EQ(chdir(U3_GAME_DIR), 0);
    }
    void TearDown() override {
        if (old)
            (void)chdir(old);
        free(old);
    }
    char* old = nullptr;
};

TEST_F(GameArchive, HoldsTheLooseDataAndMounts) {
    std::vector<Entry> entries = readArchive("./BramboXmasdemo.dat");
    ASSERT_FALSE(entries.empty());
    // Loose files as they are in the sources; the game's sounds, pictures and fonts as the
    // build made them into the staging folder.
    for (const Entry& e : entries) {
        // A file in the loose folder takes precedence; the staging folder is consulted only for
        // names not found there.
        std::string loose = std::string(U3_SOURCE_DIR) + "/data/loose/" + e.name.substr(2);
        std::string generated = std::string(U3_GAME_DIR) + "/../data-stage/" + e.name.substr(2);
        EXPECT_EQ(e.bytes, u3test::readFile(u3test::fileExists(loose) ? loose : generated)) << e.name;
    }
    readArchive("./BramboXmasdemo.dat.levels");

    FileManager fm;
    fm.useWad("./BramboXmasdemo.dat");
    fm.useWad("./BramboXmasdemo.dat.levels");
    // Entries of the main archive must load unchanged while the levels archive is mounted as well.
    for (const Entry& e : entries) {
        MemoryFile f(e.name, &fm);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(f.data), f.size), e.bytes);
    }
    MemoryImageFile card("./gfx/testcard.tga", false);
    EXPECT_EQ(card.width, 8);
    EXPECT_EQ(card.height, 8);
    // Red sits in the lowest byte and alpha in the highest, and the first pixel is the top-left
    // one.
    EXPECT_EQ(card.pixels[0], 0xFF0000FFu); // top-left quadrant red, opaque
    EXPECT_FATAL(MemoryFile f("./gfx/not-there.tga", &fm),
                 "Error: File './gfx/not-there.tga' does not exist.(.|\n)*Function: verifyFileWad");
}
