/*
 * Checks that network messages recorded to a file can be replayed later with the same content and
 * spacing. The helpers at the top build the file layout by hand, so the writer is compared with
 * known bytes and the reader can be given good or damaged input. A fake clock moves in fixed
 * steps, and playback is asked for at most one message per step once the header has been read. The
 * last test joins both halves: a client records a live session, a fresh client replays it, and
 * message logs and final worlds are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "ScopedQel.h"
#include "engine/QelInput.h"
#include "NetTestSupport.h"
#include "WorldSupport.h"
#include "net/Client.h"
#include "net/NetPlayback.h"
#include "net/NetRecording.h"
#include "object/RuntimeClassManager.h"
#include "TestSupport.h"

using namespace nettest;
using namespace worldtest;

namespace {

using FileBytes = std::string;

void put(FileBytes& b, const void* data, size_t n) { b.append(static_cast<const char*>(data), n); }

// Builds the 52-byte file header: name in bytes 0 to 31, version in 32 to 47, host id in 48 to 51.
// Shorter texts stay padded with zeros. A text that fills its field has no terminating zero, so a
// reader must not depend on one.
FileBytes header(const char* name = "BramboXmasdemo", const char* version = "1.11", int32_t host = 0x12345678) {
    FileBytes b(52, '\0');
    memcpy(&b[0], name, std::min<size_t>(strlen(name), 32));
    memcpy(&b[32], version, std::min<size_t>(strlen(version), 16));
    memcpy(&b[48], &host, 4);
    return b;
}

// Lays out one record as an 8-byte time, a 4-byte content length and the content itself.
// record(10.5, "abc") is therefore 15 bytes long, and a record of an empty message is still 12
// bytes.
FileBytes record(double time, const FileBytes& content) {
    FileBytes b;
    put(b, &time, 8);
    int32_t n = static_cast<int32_t>(content.size());
    put(b, &n, 4);
    return b + content;
}

// The caller owns the packet, which is left in writing mode until it is rewound. The const_cast is
// needed because doBytes takes the same pointer for reading and writing; here it only copies out
// of the content.
Packet* message(const FileBytes& content, double time) {
    Packet* p = new Packet(PACKET_NETWORK, 1024);
    p->doBytes(const_cast<char*>(content.data()), static_cast<int>(content.size()));
    p->time = time;
    return p;
}

struct RecordingTest : testing::Test {
    RecordingTest() { worldtest::registerClasses(); }
    // Runs before the members are destroyed, so the network object still exists when the current
    // role is cleared.
    ~RecordingTest() override { NetRole::setCurrent(nullptr); }
    std::string file(const FileBytes& bytes) {
        // The running number gives each call its own file, so a test that loops over many inputs
        // does not overwrite one that a playback still has open.
        std::string path = dir.file("traffic" + std::to_string(files++) + ".rec");
        u3test::writeFile(path, bytes);
        return path;
    }
    // Network ticks every 0.05 s from the given time on: the time (as an offset from the
    // start) at which each message comes out, until the playback ends or the limit passes.
    std::vector<std::pair<double, FileBytes>> play(NetPlayback& playback, double start, double limit) {
        std::vector<std::pair<double, FileBytes>> out;
        for (int tick = 0; !playback.bFinished && tick * 0.05 <= limit; ++tick) {
            clock.setSeconds(start + tick * 0.05);
            if (Packet* p = playback.nextMessage()) {
                // The bytes are copied out because nextMessage hands over ownership and the packet
                // is deleted right after.
                out.emplace_back(tick * 0.05, FileBytes(reinterpret_cast<char*>(p->start), p->length));
                EXPECT_FALSE(p->bWriting);
                delete p;
            }
        }
        return out;
    }

    // Declared first, so fake time is in place before the network object is built and remains
    // until after it is destroyed.
    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork network;
    u3test::TempDir dir;
    int files = 0;
};

} // namespace

TEST_F(RecordingTest, FileHoldsAHeaderAndTimeStampedMessages) {
    const std::string path = dir.file("out.rec");
    {
        // The inner block destroys the recording, which closes the file, before the bytes are read
        // back below.
        NetRecording recording(path);
        ASSERT_TRUE(recording.isOpen());
        recording.writeHeader(0x12345678);
        std::unique_ptr<Packet> first(message("abc", 10.5));
        std::unique_ptr<Packet> empty(message("", 11.0));
        recording.writeMessage(first.get());
        first->rewindToRead(); // a message being read is recorded whole, from its start
        first->cursor += 2;
        recording.writeMessage(first.get());
        recording.writeMessage(empty.get());
    }
    // The times come from the packets, not from the clock. The expected file is 52 header bytes
    // and records of 15, 15 and 12 bytes, 94 in all.
    EXPECT_EQ(u3test::readFile(path), header() + record(10.5, "abc") + record(10.5, "abc") + record(11.0, ""));
}

TEST_F(RecordingTest, MessagesComeOutAtTheirRecordedPace) {
    NetPlayback playback(file(header() + record(10.0, "a") + record(10.5, "bb") + record(12.0, "ccc")));
    // The clock stands far from the recorded times to show that only the distances between records
    // count. The first record, at 10.0, is due at once, and those at 10.5 and 12.0 follow 0.5 and
    // 2.0 seconds later, on ticks 10 and 40.
    clock.setSeconds(100.0);
    int32_t host = 0;
    ASSERT_TRUE(playback.playbackHeader(&host));
    EXPECT_EQ(host, 0x12345678);
    EXPECT_FALSE(playback.bFinished);
    auto out = play(playback, 100.0, 5.0);
    ASSERT_EQ(out.size(), 3u);
    const double due[] = {0.0, 0.5, 2.0};
    const char* content[] = {"a", "bb", "ccc"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(out[i].first, due[i], 1e-9) << i;
        EXPECT_EQ(out[i].second, content[i]);
    }
    EXPECT_TRUE(playback.bFinished);
    EXPECT_EQ(playback.nextMessage(), nullptr);
}

TEST_F(RecordingTest, HoldingF11PlaysOneRecordPerTick) {
    u3test::ScopedQel engine(true);
    // With the key held the recorded gaps of 10 and 70 seconds are ignored, so the four records
    // come out on ticks 0 to 3. The two records with equal times still take a tick each.
    engine.input().keys[key::DIK_F11] = 1;
    NetPlayback playback(
        file(header() + record(10.0, "a") + record(20.0, "b") + record(20.0, "c") + record(90.0, "d")));
    clock.setSeconds(100.0);
    int32_t host = 0;
    ASSERT_TRUE(playback.playbackHeader(&host));
    auto out = play(playback, 100.0, 5.0);
    ASSERT_EQ(out.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(out[i].first, i * 0.05, 1e-9) << i;
}

TEST_F(RecordingTest, EmptyRecordingsAndEmptyMessages) {
    {
        NetPlayback playback(file(header()));
        int32_t host = 0;
        ASSERT_TRUE(playback.playbackHeader(&host));
        // With no record behind the header the playback is finished as soon as the header is read,
        // before any message is asked for.
        EXPECT_TRUE(playback.bFinished);
        EXPECT_EQ(playback.nextMessage(), nullptr);
    }
    // A length of zero is a message like any other and must not be taken for the end of the file.
    NetPlayback playback(file(header() + record(3.0, "") + record(3.0, "x")));
    int32_t host = 0;
    ASSERT_TRUE(playback.playbackHeader(&host));
    auto out = play(playback, clockNow(), 1.0);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].second, "");
    EXPECT_EQ(out[1].second, "x");
}

TEST_F(RecordingTest, ForeignOrDamagedRecordingsAreRefusedOrStopSafely) {
    const FileBytes good = record(1.0, "one") + record(2.0, "two");
    // One length points far beyond the bytes that follow it, the other is below zero. The negative
    // row borrows the time 1.0 from the first eight bytes of good, so its length is the only thing
    // wrong.
    int32_t negative = -5, huge = 1 << 30;
    // Comparisons of order with NaN are false, so a plain check of whether such a record is due
    // could wait forever. The rows using it expect the playback to finish instead.
    const double nan = std::nan("");
    FileBytes unterminated = header();
    // Fills the whole name field, leaving no terminating zero inside it.
    memset(&unterminated[0], 'B', 32);
    // Accepting the header and handing out messages are judged apart: damage behind a good header
    // still lets the intact records before it through.
    const struct {
        const char* name;
        FileBytes bytes;
        bool accepted;
        int messages; // handed out before the playback stops
    } rows[] = {
        {"a sound recording", header() + good, true, 2},
        {"another game", header("SomethingElse") + good, false, 0},
        {"another version", header("BramboXmasdemo", "1.10") + good, false, 0},
        {"a name without its end", unterminated + good, false, 0},
        {"a cut header", header().substr(0, 40), false, 0},
        {"a length beyond the end",
         header() + good + record(3.0, "").substr(0, 8) + FileBytes(reinterpret_cast<char*>(&huge), 4) + "xyz", true,
         2},
        {"a negative length",
         header() + record(1.0, "one") + FileBytes(8, '\0').replace(0, 8, reinterpret_cast<const char*>(&good[0]), 8) +
             FileBytes(reinterpret_cast<char*>(&negative), 4),
         true, 1},
        {"a cut record", header() + good + record(3.0, "three").substr(0, 14), true, 2},
        {"a cut time", header() + good + FileBytes(3, '\x01'), true, 2},
        {"a time without its record", header() + good + record(3.0, "").substr(0, 8), true, 2},
        {"a time that is not a number", header() + record(1.0, "one") + record(nan, "two"), true, 1},
        {"a first time that is not a number", header() + record(nan, "one"), true, 0},
    };
    for (const auto& row : rows) {
        NetPlayback playback(file(row.bytes));
        int32_t host = 0;
        EXPECT_EQ(playback.playbackHeader(&host), row.accepted) << row.name;
        auto out = play(playback, clockNow(), 10.0);
        EXPECT_EQ(static_cast<int>(out.size()), row.messages) << row.name;
        // Reaching the 10 second limit could give the right message count too, so this tells a
        // playback that stopped from one still waiting.
        EXPECT_TRUE(playback.bFinished) << row.name;
        EXPECT_EQ(playback.nextMessage(), nullptr) << row.name;
    }
}

TEST_F(RecordingTest, FilesThatCannotBeOpenedAreReportedToTheRole) {
    Client client("BramboXmasdemo", 1.11, "Visitor", 0);
    const std::string missing = dir.file("no such folder/traffic.rec");
    EXPECT_FALSE(client.startRecording(missing));
    EXPECT_EQ(client.recording, nullptr);
    EXPECT_FALSE(client.startPlayback(missing));
    EXPECT_EQ(client.playback, nullptr);
    // The refused file carries a host id of its own; the marker 77 shows that it does not reach
    // the client.
    client.hostUID = 77;
    EXPECT_FALSE(client.startPlayback(file(header("SomethingElse") + record(1.0, ""))));
    EXPECT_EQ(client.playback, nullptr);
    EXPECT_EQ(client.hostUID, 77);
    // A role without a playback goes on with the network.
    client.tick(0.1, 0.025);
    EXPECT_EQ(client.roleState, ROLE_RUNNING);
}

namespace {

// A client that notes what it processes and when.
class LoggingClient : public Client {
public:
    LoggingClient() : Client("BramboXmasdemo", 1.11, "Visitor", 0) {}
    void processPacket(Packet* message) override {
        // Logged before the base class handles the message, from its start and at full length, so
        // the entry does not depend on how far reading gets.
        log.emplace_back(clockNow(), FileBytes(reinterpret_cast<char*>(message->start), message->length));
        Client::processPacket(message);
    }
    std::vector<std::pair<double, FileBytes>> log;
};

} // namespace

TEST_F(RecordingTest, RecordedSessionPlaysBackIntoTheSameWorld) {
    const std::string path = dir.file("session.rec");
    WorldServer server;
    openEndpoint(server, 4);
    NetRole::setCurrent(&server);
    server.loadState(nullptr);
    TestThing* thing = new TestThing();
    server.registerObject(thing, 0);
    server.root->add(thing);
    LoggingClient live;
    openEndpoint(live, 1);
    live.start(server.connection->address);
    // Advances time by half a network tick and ticks the server before the client. Either role may
    // be null, which lets the replay run without a server.
    auto step = [&](NetRole* a, NetRole* b) {
        clock.advanceSeconds(0.025);
        if (a)
            a->tick(clockNow(), 0.025);
        if (b)
            b->tick(clockNow(), 0.025);
    };
    for (int i = 0; i < 20 && live.bFirstMessage; ++i)
        step(&server, &live);
    ASSERT_FALSE(live.bFirstMessage);

    // From here on everything the client processes goes to the file, after its state.
    ASSERT_TRUE(live.startRecording(path));
    const double recordingStart = clockNow();
    // Entries logged before the recording began are skipped when the two logs are compared.
    const size_t before = live.log.size();
    for (int i = 0; i < 120; ++i) {
        NetRole::setCurrent(&server);
        if (i % 17 == 3)
            sendSetValue(thing, i);
        if (i == 50) {
            TestThing* other = new TestThing();
            // The order matters to the client: the object must be spawned and filled before the
            // add call can name it.
            server.registerObject(other, 0);
            server.writeCopyObj(other, nullptr);
            thing->netAdd(other);
        }
        NetRole::setCurrent(nullptr);
        step(&server, &live);
    }
    std::vector<std::pair<double, FileBytes>> recorded(live.log.begin() + before, live.log.end());
    ASSERT_GT(recorded.size(), 50u);
    delete live.recording; // closes the file
    live.recording = nullptr;

    // Played back into a fresh client, long after.
    clock.setSeconds(5000.0);
    LoggingClient replay;
    ASSERT_TRUE(replay.startPlayback(path));
    EXPECT_EQ(replay.hostUID, live.hostUID);
    // 400 steps are 10 seconds, ample for a recording of 3 seconds; the bound only keeps a stuck
    // replay from looping forever.
    for (int i = 0; i < 400 && replay.roleState == ROLE_RUNNING; ++i)
        step(nullptr, &replay);
    EXPECT_EQ(replay.roleState, ROLE_PLAYBACKFINISHED);
    EXPECT_STREQ(replay.getStateTextId(), "QUITPLAYBACKFINISHED");

    // The state first, then the same messages at the same distances in time (to the tick).
    ASSERT_EQ(replay.log.size(), recorded.size() + 1);
    // Entry 0 of the replay is the saved state and stands for the moment recording began, hence
    // the shift by one. The tolerance is just over one 0.05 second network tick.
    for (size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(replay.log[i + 1].second, recorded[i].second) << i;
        EXPECT_NEAR(replay.log[i + 1].first - replay.log[0].first, recorded[i].first - recordingStart, 0.051) << i;
    }
    EXPECT_EQ(describeWorld(&replay), describeWorld(&live));
}
