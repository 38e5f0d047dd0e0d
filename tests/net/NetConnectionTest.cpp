/*
 * Exercises the datagram layer beneath the hosts: a network subsystem with an emulated loopback
 * queue, and the endpoints that send, receive and count traffic. An endpoint settles its transport
 * when it is constructed: while a QelNetwork with emulation on exists it gets a made-up port and
 * uses the shared queue, otherwise it opens a real socket. The network is therefore declared
 * before its endpoints, which also makes them close while its queue still exists. Tests that
 * depend on time set up a fake clock before either.
 */
#include <gtest/gtest.h>

#include "NetTestSupport.h"
#include "TestSupport.h"
#include "engine/MemoryIniFile.h"
#include "net/NetClasses.h"
#include "net/QelEmulatedPacket.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"

using namespace nettest;

namespace {
const uint32_t LOOPBACK = 0x7F000001u;

// sendRaw leaves the packet with the caller, so it is deleted here at once. A receiver may read
// the datagram much later, so what is queued cannot depend on this packet.
void sendBytes(NetConnection& c, const std::string& bytes, const NetAddress& to) {
    Packet* p = makeMessage(bytes);
    c.sendRaw(p, to);
    delete p;
}

std::string received(Packet* p) { return std::string(reinterpret_cast<const char*>(p->start), p->length); }
} // namespace

// The first network finds no value, uses the default and leaves it in the ini object as "Yes". The
// inner scope ends that network before the second one, with the key set to "No", takes over and
// makes new endpoints use sockets.
TEST(QelNetwork, EmulationIsAConfigurationKeyWrittenWithItsDefault) {
    u3test::TempDir dir;
    MemoryIniFile fresh(dir.file("none.cfg"));
    {
        QelNetwork net(&fresh);
        EXPECT_TRUE(net.bEmulateLocalhost);
    }
    EXPECT_EQ(fresh.getString("QelNetwork", "bEmulateLocalhost"), "Yes");
    MemoryIniFile off(dir.file("off.cfg"));
    off.parse("[QelNetwork]\nbEmulateLocalhost=No\n");
    QelNetwork net(&off);
    EXPECT_FALSE(net.bEmulateLocalhost);
    NetConnection c(NetAddress(LOOPBACK, 0)); // opens a real socket
    EXPECT_FALSE(c.bEmulated);
    EXPECT_GE(c.socket, 0);
    EXPECT_NE(c.address.getPort(), 0);
}

// Both endpoints ask for port 5000 but are numbered 1 and 2: emulation ignores the requested port,
// so two endpoints never share an address.
TEST(QelNetwork, EmulatedEndpointsGetFreshPortsAndTheirOwnDatagramsInOrder) {
    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork net;
    NetConnection a(NetAddress(LOOPBACK, 5000)), b(NetAddress(LOOPBACK, 5000)), idle(NetAddress(LOOPBACK, 0));
    EXPECT_TRUE(a.bEmulated);
    EXPECT_EQ(a.socket, -1);
    EXPECT_EQ(a.address.toString(), "127.0.0.1:1");
    EXPECT_EQ(b.address.toString(), "127.0.0.1:2");
    for (const char* s : {"one", "two", "three"})
        sendBytes(a, s, b.address);
    EXPECT_EQ(idle.receive(), nullptr); // nothing for it although the queue is not empty
    for (const char* s : {"one", "two", "three"}) {
        Packet* p = b.receive();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p, &b.receivePacket); // no simulated conditions: the buffer itself
        EXPECT_EQ(received(p), s);
        EXPECT_TRUE(p->address.sameIPAndPort(a.address));
        // The packet is the connection's own member here, so it is handed back and not deleted;
        // the next receive fills the same buffer again.
        b.releasePacket(p);
    }
    EXPECT_EQ(b.receive(), nullptr);
    NetStats* sa = a.getCurrentStats();
    EXPECT_EQ(sa->packetsOut, 3);
    EXPECT_EQ(sa->payloadOut, 11);
    // Each datagram counts 28 bytes on top of its payload: 3 + 3 + 5 = 11 bytes of text and 3 * 28
    // = 84 make 95.
    EXPECT_EQ(sa->bytesOut, 11 + 3 * 28);
    EXPECT_EQ(b.getCurrentStats()->packetsIn, 3);
}

// The flush goes by sender, not by recipient: of the four queued datagrams, the three from the
// closed endpoint go and the one addressed to it remains.
TEST(QelNetwork, ClosingAnEndpointFlushesOnlyWhatItSent) {
    QelNetwork net;
    NetConnection keep(NetAddress(LOOPBACK, 0));
    {
        NetConnection gone(NetAddress(LOOPBACK, 0));
        for (int i = 0; i < 3; ++i)
            sendBytes(gone, "x", keep.address);
        sendBytes(keep, "for gone", gone.address);
        EXPECT_EQ(net.getQueueLength(), 4);
    }
    EXPECT_EQ(net.getQueueLength(), 1); // addressed to it, unread: stays queued
}

TEST(QelNetwork, EmulatedReceiveCopiesOnlyWhatFits) {
    QelNetwork net;
    NetAddress from(LOOPBACK, 1), to(LOOPBACK, 2);
    std::string big(100, 'b');
    net.deliverEmulated(from, to, reinterpret_cast<const uint8_t*>(big.data()), 100);
    // Four guard bytes follow the 16 offered to the receive; they keep 0xEE unless it writes past
    // its limit.
    uint8_t buffer[16 + 4];
    memset(buffer, 0xEE, sizeof buffer);
    NetAddress sender;
    int length = -1;
    ASSERT_TRUE(net.receiveEmulated(to, &sender, buffer, 16, &length));
    EXPECT_EQ(length, 16);
    EXPECT_EQ(buffer[15], 'b');
    EXPECT_EQ(buffer[16], 0xEE);
    // The cut datagram has left the queue whole: its other 84 bytes do not come back as a second
    // read.
    EXPECT_FALSE(net.receiveEmulated(to, &sender, buffer, 16, &length));
}

TEST(NetConnection, RealSocketsExchangeDatagramsOnLoopback) {
    NetConnection a(NetAddress(LOOPBACK, 0)), b(NetAddress(LOOPBACK, 0)); // no network subsystem: sockets
    ASSERT_FALSE(a.bEmulated);
    ASSERT_NE(a.address.getPort(), 0);
    sendBytes(a, "ping", b.address);
    Packet* p = nullptr;
    // The socket does not block, so an early receive may find nothing; the loop polls up to 1000
    // times before the test gives up.
    for (int i = 0; i < 1000 && !p; ++i)
        p = b.receive();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(received(p), "ping");
    EXPECT_TRUE(p->address.sameIPAndPort(a.address));
    EXPECT_EQ(b.receive(), nullptr); // would block: nothing, silently
}

// A send counts as outgoing traffic even when it fails: one packet and 4 + 28 = 32 bytes, with
// sendErrors raised beside them.
TEST(NetConnection, FailedSendIsCountedAndReported) {
    NetConnection a(NetAddress(LOOPBACK, 0));
    Packet* p = makeMessage("lost");
    EXPECT_FALSE(a.sendRaw(p, NetAddress(LOOPBACK, 0))); // port 0 cannot be sent to
    delete p;
    NetStats* s = a.getCurrentStats();
    EXPECT_EQ(s->packetsOut, 1);
    EXPECT_EQ(s->bytesOut, 4 + 28);
    EXPECT_EQ(s->sendErrors, 1);
}

TEST(NetConnection, HistoryKeepsOneEntryPerSecondForTenSeconds) {
    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork net;
    NetConnection c(NetAddress(LOOPBACK, 0));
    NetStats* first = c.getCurrentStats();
    EXPECT_DOUBLE_EQ(first->start, 1000.0);
    first->packetsOut = 5;
    clock.advanceSeconds(1.0);
    EXPECT_EQ(c.getCurrentStats(), first); // the end itself still belongs to it
    clock.setSeconds(1003.5); // 2.5 s after its end
    NetStats* next = c.getCurrentStats();
    // One call appends at most one entry, and it starts where the last one ended, not at the
    // current time. At 1003.5 the new entry covers 1001 to 1002, so a caller catches up second by
    // second.
    EXPECT_DOUBLE_EQ(next->start, 1001.0);
    EXPECT_LT(next->end, clockNow()); // already over: the next call appends another
    // The counts of an entry join the totals once it is closed; a full sum is the totals plus the
    // current entry.
    EXPECT_EQ(c.totals.packetsOut, 5);
    EXPECT_NE(c.getCurrentStats(), next);
    clock.setSeconds(1030.0);
    // The newest entry ends at 1003, so 27 calls are needed to reach 1030; 40 leave a margin.
    for (int i = 0; i < 40; ++i)
        c.getCurrentStats();
    EXPECT_LE(c.history.size(), 11u);
    EXPECT_GE(c.history.back()->end, clockNow());
    EXPECT_EQ(c.getHistoryValues(NetStats::PACKETS_OUT).size(), c.history.size());
}

// Latency and loss are applied by the receiving endpoint. A delayed datagram comes back in a
// packet other than receivePacket, since that buffer cannot hold it while further datagrams are
// read.
TEST(NetConnection, SimulatedLatencyHoldsDatagramsBack) {
    u3test::FakeClock clock{CLOCK_START_MS};
    QelNetwork net;
    NetConnection a(NetAddress(LOOPBACK, 0)), b(NetAddress(LOOPBACK, 0));
    b.simLatency = 0.2;
    sendBytes(a, "late", b.address);
    EXPECT_EQ(b.receive(), nullptr);
    clock.advanceSeconds(0.25);
    Packet* p = b.receive();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p, &b.receivePacket);
    EXPECT_EQ(received(p), "late");
    b.releasePacket(p);
    b.simLoss = 1.0;
    sendBytes(a, "gone", b.address);
    EXPECT_EQ(b.receive(), nullptr);
    // The 0.2 s latency is still set and would also give a null receive; the counter is what shows
    // that the datagram was dropped.
    EXPECT_EQ(b.getCurrentStats()->packetsLost, 1);
}

// The class can be looked up by name after registration, but its descriptor creates no instance:
// create returns null, and a network is constructed directly.
TEST(QelNetwork, IsRegisteredUnderItsOwnName) {
    registerNetClasses();
    RuntimeClass* c = RuntimeClassManager::getInstance()->findByName("QelNetwork");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, QelNetwork::classDescriptor());
    EXPECT_EQ(c->create(), nullptr);
    QelNetwork net;
    EXPECT_EQ(net.getRuntimeClass(), c);
}
