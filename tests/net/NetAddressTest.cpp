/*
 * Checks how an IPv4 address and its port are stored, parsed, compared and printed. Numbers go in
 * and come out in host order, while the memory behind getSockAddr keeps the byte order that socket
 * calls expect. The tests share no state, and most of them compare the text from toString, which
 * shows the IP and the port at once.
 */
#include <gtest/gtest.h>

#include "engine/NetAddress.h"

TEST(NetAddress, DefaultIsAnyAddressWithPortZero) {
    NetAddress a;
    EXPECT_EQ(a.getIP(), 0u);
    EXPECT_EQ(a.getPort(), 0);
    EXPECT_EQ(a.toString(), "0.0.0.0:0");
}

TEST(NetAddress, KeepsTheSocketLayoutInNetworkOrder) {
    NetAddress a(0x7F000001u, 0x1234);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(a.getSockAddr());
    // The low byte is taken first, as a little-endian machine stores the 16-bit family.
    EXPECT_EQ(b[0] | (b[1] << 8), AF_INET); // Linux keeps the family in the first two bytes
    EXPECT_EQ(b[2], 0x12);
    EXPECT_EQ(b[3], 0x34);
    EXPECT_EQ(b[4], 127);
    EXPECT_EQ(b[7], 1);
    // Bytes 8 to 15 are the padding of an IPv4 socket address, after family, port and IP; they
    // must be zero.
    for (int i = 8; i < 16; ++i)
        EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(a.getIP(), 0x7F000001u);
    EXPECT_EQ(a.getPort(), 0x1234);
    EXPECT_EQ(a.toString(), "127.0.0.1:4660");
}

TEST(NetAddress, LocalhostNeedsNoLookup) {
    EXPECT_EQ(NetAddress(UString("localhost"), 80).toString(), "127.0.0.1:80");
    EXPECT_EQ(NetAddress(UString("localhost:8080")).toString(), "127.0.0.1:8080");
}

TEST(NetAddress, TextFormsSplitAtTheFirstColon) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1:0"}, // no colon: port 0
        {"127.0.0.1:27015", "127.0.0.1:27015"},
        {"10.1.2.3:99abc", "10.1.2.3:99"}, // digits before trailing letters
        {"localhost:x", "127.0.0.1:0"}, // no number: 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetAddress(UString(c.text)).toString(), c.expected) << c.text;
}

// The address starts as a valid loopback with port 5, so the result shows that a failed lookup
// clears both parts: neither the old values nor the new port 1234 remain. The same object can then
// be set again.
TEST(NetAddress, UnresolvableNameIsAnErrorNotLoopback) {
    NetAddress a(0x7F000001u, 5);
    EXPECT_FALSE(a.setBoth("bad..name" /* an empty label: refused before any query */, 1234));
    EXPECT_EQ(a.toString(), "0.0.0.0:0");
    EXPECT_TRUE(a.setBoth("192.168.7.9", 4));
    EXPECT_EQ(a.toString(), "192.168.7.9:4");
}

TEST(NetAddress, RecognisesAddressTexts) {
    EXPECT_TRUE(NetAddress::isAddressText("1.2.3.4:5"));
    EXPECT_FALSE(NetAddress::isAddressText("1.2.3.4"));
    EXPECT_FALSE(NetAddress::isAddressText("localhost:5"));
    EXPECT_FALSE(NetAddress::isAddressText(""));
}

// b differs from a only in the port and c only in the IP, so each comparison depends on one part.
TEST(NetAddress, ComparesByIPOrByIPAndPort) {
    NetAddress a(0x7F000001u, 1), b(0x7F000001u, 2), c(0x7F000002u, 1);
    EXPECT_TRUE(a.sameIP(b));
    EXPECT_FALSE(a.sameIPAndPort(b));
    EXPECT_FALSE(a.sameIP(c));
    EXPECT_TRUE(a.sameIPAndPort(NetAddress(0x7F000001u, 1)));
}

TEST(NetAddress, PortAndIPSettersConvertFromHostOrder) {
    NetAddress a;
    a.setIP(0x0A000001u);
    a.setPort(65535);
    EXPECT_EQ(a.toString(), "10.0.0.1:65535");
}
