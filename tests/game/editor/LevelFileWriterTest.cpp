// A level file holds exactly the server's state packet; a write that cannot finish leaves what
// was at the path and no temporary file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "HeadlessLevel.h"
#include "TestSupport.h"
#include "game/editor/LevelFileWriter.h"
#include "object/Packet.h"

namespace {

using LevelFileWriting = u3test::HeadlessLevel;

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(LevelFileWriting, TheFileIsTheStatePacketAndLoadsBack) {
    u3test::TempDir folder;
    const std::string path = folder.path() + "/a1.lev";
    std::string error;
    ASSERT_TRUE(LevelFileWriter::write(server, path, error)) << error;
    std::unique_ptr<Packet> state(server->createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    EXPECT_EQ(contentsOf(path), std::string(reinterpret_cast<const char*>(state->start), state->length));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    const std::string bytes = contentsOf(path);
    MyServer* fresh = newServer();
    fresh->bEditing = true;
    UString refused;
    EXPECT_TRUE(fresh->loadLevel("a1.lev", bytes.data(), static_cast<int>(bytes.size()), &refused)) << refused.c_str();
    NetRole::setCurrent(nullptr);
    delete fresh;
    NetRole::setCurrent(server);
}

TEST_F(LevelFileWriting, AWriteThatCannotFinishKeepsWhatWasThere) {
    u3test::TempDir folder;
    std::string error;
    // No folder to write into.
    EXPECT_FALSE(LevelFileWriter::write(server, folder.path() + "/missing/a1.lev", error));
    EXPECT_FALSE(error.empty());
    // A folder where the level should go: the file is written but cannot replace it.
    const std::string path = folder.path() + "/a2.lev";
    std::filesystem::create_directories(path + "/kept");
    error.clear();
    EXPECT_FALSE(LevelFileWriter::write(server, path, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(path + "/kept"));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

} // namespace
