#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include "FatalPath.h"
#include "ClassRegistry.h"
#include "ObjectTestSupport.h"
#include "object/ObjectClasses.h"
#include "object/Packet.h"
#include "object/RuntimeClass.h"
#include "object/RuntimeClassManager.h"
#include "engine/UColor.h"
#include "engine/V3.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes content(const Packet& p) { return Bytes(p.start, p.start + p.getContentLength()); }

// The bytes one write produces on a fresh packet.
Bytes written(const std::function<void(Packet&)>& write) {
    Packet p;
    write(p);
    return content(p);
}

// A packet to read exactly these bytes; its buffer is no larger, so a read past the end would
// touch memory outside it.
std::unique_ptr<Packet> reader(const Bytes& bytes) {
    auto p = std::make_unique<Packet>(PACKET_NETWORK, static_cast<int>(bytes.size()));
    if (!bytes.empty())
        p->doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    p->rewindToRead();
    return p;
}

} // namespace

TEST(Packet, BitsShareBitBytesReservedWhereTheFirstBitGoes) {
    Packet p;
    bool t = true, f = false;
    int32_t v = 300;
    p.doBool(&t);
    p.doUInt(&v);
    p.doBool(&f);
    p.doBool(&t);
    EXPECT_EQ(content(p), (Bytes{0x05, 0xAC, 0x02}));
    p.rewindToRead();
    EXPECT_EQ(p.length, 3);
    bool a = false, b = true, c = false;
    int32_t w = 0;
    p.doBool(&a);
    p.doUInt(&w);
    p.doBool(&b);
    p.doBool(&c);
    EXPECT_TRUE(a);
    EXPECT_EQ(w, 300);
    EXPECT_FALSE(b);
    EXPECT_TRUE(c);
    EXPECT_TRUE(p.isAtEnd());
    EXPECT_FALSE(p.failed());

    // Whole bytes only: no bit byte at all.
    EXPECT_EQ(written([](Packet& q) {
                  int32_t x = 7;
                  q.doInt(&x);
                  q.doUInt(&x);
              }),
              (Bytes{0x07, 0x07}));

    // Nine bits: the ninth reserves a second bit byte where the cursor then stands.
    EXPECT_EQ(written([](Packet& q) {
                  bool on = true;
                  for (int i = 0; i < 8; ++i)
                      q.doBool(&on);
                  uint8_t x = 0x42;
                  q.doBytes(&x, 1);
                  q.doBool(&on);
              }),
              (Bytes{0xFF, 0x42, 0x01}));

    // doBits and doBit change only their own bits when reading.
    Packet bits;
    uint8_t five = 0x15, high = 0x80;
    bits.doBits(&five, 5);
    bits.doBit(&high, 7);
    EXPECT_EQ(content(bits), (Bytes{0x35}));
    bits.rewindToRead();
    uint8_t into = 0xE0, keep = 0x01;
    bits.doBits(&into, 5);
    bits.doBit(&keep, 7);
    EXPECT_EQ(into, 0xF5);
    EXPECT_EQ(keep, 0x81);
}

TEST(Packet, VariableLengthIntegers) {
    const struct {
        int32_t value;
        Bytes bytes;
    } signedCases[] = {{0, {0x00}},
                       {5, {0x05}},
                       {-5, {0x45}},
                       {-1, {0x41}},
                       {63, {0x3F}},
                       {64, {0x80, 0x01}},
                       {-64, {0xC0, 0x01}},
                       {100, {0xA4, 0x01}},
                       {INT32_MAX, {0xBF, 0xFF, 0xFF, 0xFF, 0x0F}},
                       {-INT32_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}};
    for (const auto& c : signedCases) {
        int32_t v = c.value;
        EXPECT_EQ(written([&](Packet& p) { p.doInt(&v); }), c.bytes) << c.value;
        int32_t back = 12345;
        auto r = reader(c.bytes);
        r->doInt(&back);
        EXPECT_EQ(back, c.value);
        EXPECT_TRUE(r->isAtEnd());
        EXPECT_FALSE(r->failed());
    }
    const struct {
        int32_t value;
        Bytes bytes;
    } unsignedCases[] = {{0, {0x00}},
                         {127, {0x7F}},
                         {128, {0x80, 0x01}},
                         {300, {0xAC, 0x02}},
                         {16384, {0x80, 0x80, 0x01}},
                         {INT32_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}}};
    for (const auto& c : unsignedCases) {
        int32_t v = c.value;
        EXPECT_EQ(written([&](Packet& p) { p.doUInt(&v); }), c.bytes) << c.value;
        int32_t back = -3;
        auto r = reader(c.bytes);
        r->doUInt(&back);
        EXPECT_EQ(back, c.value);
        EXPECT_FALSE(r->failed());
    }
    // The one value without an encoding is written as its nearest neighbour.
    int32_t lowest = INT32_MIN;
    EXPECT_EQ(written([&](Packet& p) { p.doInt(&lowest); }), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
}

TEST(Packet, DamagedIntegersFailTheRead) {
    const Bytes cases[] = {
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, // six bytes
        {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // beyond 2^31 - 1
        {0x80}, // cut short
        {},
    };
    for (const Bytes& bytes : cases) {
        int32_t v = 99;
        auto r = reader(bytes);
        r->doUInt(&v);
        EXPECT_TRUE(r->failed()) << bytes.size();
        EXPECT_EQ(v, 0);
        auto s = reader(bytes);
        v = 99;
        s->doInt(&v);
        EXPECT_TRUE(s->failed()) << bytes.size();
        EXPECT_EQ(v, 0);
    }
}

TEST(Packet, HalfFloats) {
    const struct {
        double value;
        Bytes bytes;
        double back;
    } cases[] = {
        {1.0, {0x00, 0x3C}, 1.0},
        {0.5, {0x00, 0x38}, 0.5},
        {-2.5, {0x00, 0xC1}, -2.5},
        {100, {0x40, 0x56}, 100},
        {3.14159, {0x48, 0x42}, 3.140625},
        {0.1, {0x66, 0x2E}, 0.0999755859375},
        {200000, {0xEF, 0x7F}, 129984},
        {1e9, {0xEF, 0x7F}, 129984},
        {1e-6, {0x10, 0x00}, 3.0994415283203125e-05},
        {-1e-6, {0x10, 0x80}, -3.0994415283203125e-05},
        {0.0, {0x00, 0x00}, 0.0},
        {-0.0, {0x00, 0x00}, 0.0},
    };
    for (const auto& c : cases) {
        double d = c.value;
        EXPECT_EQ(written([&](Packet& p) { p.doFloat16(&d); }), c.bytes) << c.value;
        float f = static_cast<float>(c.value);
        EXPECT_EQ(written([&](Packet& p) { p.doFloat16(&f); }), c.bytes) << c.value;
        auto r = reader(c.bytes);
        double back = 7;
        r->doFloat16(&back);
        EXPECT_EQ(back, c.back) << c.value;
        EXPECT_FALSE(std::signbit(back) && c.back == 0.0);
    }
    // Exponent fields 0 and 31 are ordinary numbers here.
    EXPECT_EQ(Packet::halfToFloat(0x0400 | 0x0000), 0x1p-14f);
    EXPECT_EQ(Packet::halfToFloat(0x7C00), 65536.0f);
    EXPECT_EQ(Packet::halfToFloat(0x0001), 0x1p-15f * (1.0f + 1.0f / 1024));
}

TEST(Packet, FloatsVectorsColoursAndAddresses) {
    double d = 0.1;
    float f = -1.5f;
    Packet p;
    p.doFloat(&d);
    p.doFloat(&f);
    EXPECT_EQ(content(p), (Bytes{0xCD, 0xCC, 0xCC, 0x3D, 0x00, 0x00, 0xC0, 0xBF}));

    V3 v(1.0f, 0.5f, 9.0f);
    EXPECT_EQ(written([&](Packet& q) { q.doFloat16XY(&v); }), (Bytes{0x00, 0x3C, 0x00, 0x38}));
    EXPECT_EQ(v.z, 0.0f); // also when writing
    v.z = 9.0f;
    EXPECT_EQ(written([&](Packet& q) { q.doFloatXY(&v); }).size(), 8u);
    EXPECT_EQ(v.z, 0.0f);
    v.z = 2.0f;
    EXPECT_EQ(written([&](Packet& q) { q.doFloat16XYZ(&v); }), (Bytes{0x00, 0x3C, 0x00, 0x38, 0x00, 0x40}));
    EXPECT_EQ(written([&](Packet& q) { q.doFloatXYZ(&v); }).size(), 12u);

    UColor red(255, 0, 0, 255);
    EXPECT_EQ(written([&](Packet& q) { q.doUColor(&red); }), (Bytes{0x00, 0x00, 0xFF, 0xFF}));
    UColor mixed(0x11, 0x22, 0x33, 0x44), back;
    auto r = reader(written([&](Packet& q) { q.doUColor(&mixed); }));
    r->doUColor(&back);
    EXPECT_EQ(back, mixed);

    NetAddress address(0x7F000102, 0x1234); // 127.0.1.2
    EXPECT_EQ(written([&](Packet& q) { q.doNetAddress(&address); }), (Bytes{0x02, 0x01, 0x00, 0x7F, 0x34, 0x12}));
    NetAddress got;
    auto ra = reader(written([&](Packet& q) { q.doNetAddress(&address); }));
    ra->doNetAddress(&got);
    EXPECT_TRUE(got.sameIPAndPort(address));
}

TEST(Packet, Strings) {
    UString empty;
    EXPECT_EQ(written([&](Packet& p) { p.doUString(&empty); }), (Bytes{0x00}));
    UString text = "Hi";
    Bytes bytes = written([&](Packet& p) { p.doUString(&text); });
    ASSERT_EQ(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_NE(bytes[1], 'H'); // the bytes are scrambled
    EXPECT_EQ(bytes[1] ^ bytes[2], 'H' ^ 'i');

    UString longest(1023, 'x');
    auto r = reader(written([&](Packet& p) { p.doUString(&longest); }));
    UString back;
    r->doUString(&back);
    EXPECT_EQ(back, longest);
    EXPECT_FALSE(r->failed());

    // A byte that decodes to zero ends the string.
    UString withZero("ab\0cd", 5);
    auto z = reader(written([&](Packet& p) { p.doUString(&withZero); }));
    z->doUString(&back);
    EXPECT_EQ(back, "ab");
    EXPECT_TRUE(z->isAtEnd());

    // Too long for the reader's limit, for the buffer, or for the data: refused.
    auto limited = reader(written([&](Packet& p) { p.doUString(&text); }));
    limited->doUString(&back, 1);
    EXPECT_TRUE(limited->failed());
    EXPECT_EQ(back, "");
    int32_t n = 1024;
    auto huge = reader(written([&](Packet& p) { p.doUInt(&n); }));
    huge->doUString(&back);
    EXPECT_TRUE(huge->failed());
    n = 10;
    auto shortData = reader(written([&](Packet& p) { p.doUInt(&n); }));
    shortData->doUString(&back);
    EXPECT_TRUE(shortData->failed());
}

TEST(PacketDeathTest, WritingFaultsAreFatal) {
    EXPECT_FATAL(
        {
            Packet p;
            UString s(1024, 'x');
            p.doUString(&s);
        },
        "Statement: length<BUFFERSIZE");
    EXPECT_FATAL(
        {
            Packet p;
            QelBase o;
            QelBase* ref = &o;
            p.doPointer2(ref);
        },
        "Statement: objectUID>=0");
    EXPECT_FATAL(
        {
            Packet p(PACKET_NETWORK, 2);
            int32_t v = 300000;
            p.doUInt(&v);
        },
        "Assertion failed");
    EXPECT_FATAL(
        {
            Packet p;
            p.rewindToRead();
            p.rewindToRead();
        },
        "Statement: bWriting");
}

TEST(Packet, ObjectAndClassReferences) {
    QelBase* none = nullptr;
    Packet p;
    EXPECT_FALSE(p.doPointer2(none));
    EXPECT_EQ(content(p), (Bytes{0x00}));
    p.rewindToRead();
    QelBase* back = reinterpret_cast<QelBase*>(&p);
    EXPECT_FALSE(p.doPointer2(back));
    EXPECT_EQ(back, nullptr);

    // Ids resolve through the current role; an unknown id fails the read.
    static QelBase known;
    known.objectUID = 5;
    struct OneObject : ObjectReplication {
        bool hasCurrentRole() override { return false; }
        void destroyRegistered(QelBase*) override {}
        QelBase* findObject(int32_t id) override { return id == 5 ? &known : nullptr; }
    } oneObject;
    ObjectReplication* saved = ObjectReplication::set(&oneObject);
    QelBase* ref = &known;
    auto r = reader(written([&](Packet& q) { EXPECT_TRUE(q.doPointer2(ref)); }));
    EXPECT_TRUE(r->doPointer2(back));
    EXPECT_EQ(back, &known);
    int32_t unknown = 6;
    auto bad = reader(written([&](Packet& q) { q.doUInt(&unknown); }));
    EXPECT_FALSE(bad->doPointer2(back));
    EXPECT_TRUE(bad->failed());
    EXPECT_EQ(bad->failure(), "Could not find object ID 6");
    ObjectReplication::set(saved);
    known.objectUID = -1;

    u3test::registerClasses({registerObjectClasses});
    RuntimeClass* c = QelBase::classDescriptor();
    Packet debug(PACKET_NETWORK | PACKET_DEBUG);
    debug.doClassID(c);
    EXPECT_EQ(debug.getContentLength(), 4);
    uint32_t id;
    memcpy(&id, debug.start, 4);
    EXPECT_EQ(id, c->id);
    Packet plain;
    plain.doClassID(c);
    EXPECT_GE(plain.getContentLength(), 1);
    EXPECT_LE(plain.getContentLength(), 5);
    for (Packet* q : {&debug, &plain}) {
        q->rewindToRead();
        RuntimeClass* read = nullptr;
        q->doClassID(read);
        EXPECT_EQ(read, c);
    }
    uint32_t wrongId = 0xDEADBEEF;
    Packet wrong(PACKET_DEBUG);
    wrong.doBytes(&wrongId, 4);
    wrong.rewindToRead();
    RuntimeClass* read = c;
    wrong.doClassID(read);
    EXPECT_EQ(read, nullptr);
    EXPECT_TRUE(wrong.failed());
}

TEST(Packet, Crc32AndWholePacketOperations) {
    Packet p;
    p.doBytes(const_cast<char*>("123456789"), 9);
    EXPECT_EQ(p.crc32(0, -1), 0xCBF43926u);
    EXPECT_EQ(p.crc32(0, 9), 0xCBF43926u);
    EXPECT_EQ(p.crc32(2, 0), 0u);

    p.rewindToRead();
    p.sequence = 17;
    p.bMore = true;
    p.time = 2.5;
    uint8_t first;
    p.doBytes(&first, 1);
    std::unique_ptr<Packet> piece(p.split(3));
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->length, 3);
    EXPECT_FALSE(piece->bWriting);
    EXPECT_EQ(piece->sequence, 17);
    EXPECT_TRUE(piece->bMore);
    EXPECT_EQ(piece->time, 2.5);
    char got[3];
    piece->doBytes(got, 3);
    EXPECT_EQ(memcmp(got, "234", 3), 0);
    EXPECT_TRUE(piece->isAtEnd());
    EXPECT_EQ(p.cursor - p.start, 4);
    EXPECT_EQ(p.split(6), nullptr); // only five left
    EXPECT_TRUE(p.failed());

    Packet a, b;
    a.doBytes(const_cast<char*>("ab"), 2);
    b.doBytes(const_cast<char*>("xyz"), 3);
    std::unique_ptr<Packet> joined(a.append(&b, 1, 2));
    EXPECT_EQ(joined->capacity, 4);
    EXPECT_EQ(content(*joined), (Bytes{'a', 'b', 'y', 'z'}));

    Packet target(PACKET_NETWORK, 16);
    a.sequence = 3;
    a.copyTo(&target);
    b.copyTo(&target);
    EXPECT_EQ(target.sequence, 3);
    EXPECT_EQ(content(target), (Bytes{'a', 'b', 'x', 'y', 'z'}));

    Packet header;
    bool more = true;
    header.sequence = 300;
    header.bMore = true;
    header.doHeader();
    EXPECT_EQ(content(header), (Bytes{0xAC, 0x02, 0x01}));
    header.rewindToRead();
    header.sequence = 0;
    header.bMore = false;
    header.doHeader();
    EXPECT_EQ(header.sequence, 300);
    EXPECT_EQ(header.bMore, more);

    Packet reused;
    int32_t v = 5;
    reused.doInt(&v);
    reused.reset();
    EXPECT_EQ(reused.getContentLength(), 0);
    EXPECT_EQ(reused.length, reused.capacity);
    Packet none(PACKET_NETWORK, 0);
    EXPECT_EQ(none.start, nullptr);
    Packet byDefault;
    EXPECT_EQ(byDefault.capacity, 65536);
}

namespace {

// Every value kind, written and read by one sequence of calls.
struct Values {
    bool flag = false;
    uint8_t bits = 0;
    int32_t i = 0, u = 0;
    float f = 0, h = 0;
    double d = 0;
    V3 v;
    UColor c;
    UString s;
    uint8_t raw[3] = {};

    void serialize(Packet& p) {
        p.doBool(&flag);
        p.doInt(&i);
        p.doBits(&bits, 5);
        p.doUInt(&u);
        p.doFloat(&f);
        p.doFloat16(&h);
        p.doFloat(&d);
        p.doFloatXYZ(&v);
        p.doUColor(&c);
        p.doUString(&s);
        p.doBytes(raw, 3);
    }
};

} // namespace

TEST(Packet, RandomRoundTripOfAllKindsAndTruncatedReads) {
    std::mt19937 random(12345);
    auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 200; ++round) {
        std::vector<Values> in(any(1, 4));
        Packet p;
        for (Values& x : in) {
            x.flag = any(0, 1);
            x.bits = static_cast<uint8_t>(any(0, 31));
            x.i = any(-INT32_MAX, INT32_MAX) >> any(0, 30);
            x.u = any(0, INT32_MAX) >> any(0, 30);
            x.f = std::uniform_real_distribution<float>(-1e6f, 1e6f)(random);
            x.h = Packet::halfToFloat(static_cast<uint16_t>(any(1, 0xFFFF)));
            x.d = static_cast<float>(x.f * 0.5);
            x.v = V3(x.f, -x.f, 1.0f);
            x.c = UColor::fromUint32(static_cast<uint32_t>(random()));
            x.s = UString(any(0, 40), static_cast<char>(any('a', 'z')));
            for (uint8_t& r : x.raw)
                r = static_cast<uint8_t>(any(0, 255));
            x.serialize(p);
        }
        const Bytes bytes = content(p);
        auto r = reader(bytes);
        for (const Values& x : in) {
            Values y;
            y.serialize(*r);
            ASSERT_FALSE(r->failed()) << round;
            EXPECT_EQ(y.flag, x.flag);
            EXPECT_EQ(y.bits, x.bits);
            EXPECT_EQ(y.i, x.i);
            EXPECT_EQ(y.u, x.u);
            EXPECT_EQ(y.f, x.f);
            if (x.h != 0.0f && std::fabs(x.h) >= 3.1e-5f && std::fabs(x.h) <= 129984.0f) {
                EXPECT_EQ(y.h, x.h);
            }
            EXPECT_EQ(y.d, x.d);
            EXPECT_EQ(y.v.x, x.v.x);
            EXPECT_EQ(y.v.y, x.v.y);
            EXPECT_EQ(y.c, x.c);
            EXPECT_EQ(y.s, x.s);
            EXPECT_EQ(memcmp(y.raw, x.raw, 3), 0);
        }
        EXPECT_TRUE(r->isAtEnd());

        // Every shorter prefix fails softly, without reading outside its exact-size buffer.
        if (round % 10 == 0) {
            for (size_t n = 0; n < bytes.size(); ++n) {
                auto cut = reader(Bytes(bytes.begin(), bytes.begin() + n));
                for (size_t k = 0; k < in.size(); ++k) {
                    Values y;
                    y.serialize(*cut);
                }
                EXPECT_TRUE(cut->failed()) << n;
            }
        }
    }
}

// Values that end exactly at the end of the buffer, or pass it by a byte, whichever way the
// packet takes them (with room for the longest encoding or without).
// Integers take one bounds check where the buffer has room for the longest encoding and the
// general path near its end: both must give the same bytes and values at every encoded length,
// and damaged encodings must fail the same way with trailing bytes behind them.
TEST(Packet, IntegersAgreeInTheMiddleAndAtTheEndOfTheBuffer) {
    const int32_t values[] = {0,         1,         63,        64,        127,      128,     8191,
                              8192,      16383,     16384,     1048575,   1048576,  2097151, 2097152,
                              134217727, 134217728, 268435455, 268435456, INT32_MAX};
    for (int32_t magnitude : values) {
        for (int32_t value : {magnitude, -magnitude}) {
            for (bool isSigned : {true, false}) {
                if (!isSigned && value < 0)
                    continue;
                SCOPED_TRACE(testing::Message() << value << (isSigned ? " signed" : " unsigned"));
                auto put = [&](Packet& p) {
                    int32_t v = value;
                    isSigned ? p.doInt(&v) : p.doUInt(&v);
                };
                // A marker before and after shows that the word written past the encoding is
                // overwritten by what follows and nothing else moves.
                const Bytes middle = written([&](Packet& p) {
                    int32_t marker = 5;
                    p.doUInt(&marker);
                    put(p);
                    p.doUInt(&marker);
                });
                Packet exact(PACKET_NETWORK, static_cast<int>(middle.size()));
                int32_t marker = 5;
                exact.doUInt(&marker);
                put(exact);
                exact.doUInt(&marker);
                EXPECT_EQ(content(exact), middle);
                EXPECT_EQ(middle.front(), 5);
                EXPECT_EQ(middle.back(), 5);
                for (size_t extra : {size_t(0), size_t(3), size_t(16)}) {
                    Bytes padded(middle.begin() + 1, middle.end() - 1);
                    padded.resize(padded.size() + extra, 0xFF);
                    auto r = reader(padded);
                    int32_t back = 77;
                    isSigned ? r->doInt(&back) : r->doUInt(&back);
                    EXPECT_EQ(back, value);
                    EXPECT_FALSE(r->failed());
                    EXPECT_EQ(r->bytesLeft(), static_cast<int>(extra));
                }
            }
        }
    }
    const Bytes damaged[] = {
        {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}, // six bytes
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // five bytes, all continued
        {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, // beyond 2^31 - 1
    };
    for (const Bytes& bytes : damaged) {
        for (size_t extra : {size_t(0), size_t(8)}) {
            Bytes padded = bytes;
            padded.resize(bytes.size() + extra, 0x01);
            int32_t v = 99;
            auto r = reader(padded);
            r->doUInt(&v);
            EXPECT_TRUE(r->failed()) << bytes.size() << " + " << extra;
            EXPECT_EQ(v, 0);
            v = 99;
            auto s = reader(padded);
            s->doInt(&v);
            EXPECT_TRUE(s->failed()) << bytes.size() << " + " << extra;
            EXPECT_EQ(v, 0);
        }
    }
}

TEST(Packet, ReadsAndWritesAtTheEndOfTheBuffer) {
    const int32_t values[] = {0, 127, 128, 300, 16384, INT32_MAX};
    for (int32_t value : values) {
        SCOPED_TRACE(value);
        const Bytes bytes = written([&](Packet& p) { p.doUInt(&value); });
        // Written into a packet that holds exactly the encoding.
        Packet exact(PACKET_NETWORK, static_cast<int>(bytes.size()));
        int32_t v = value;
        exact.doUInt(&v);
        EXPECT_EQ(content(exact), bytes);
        // Read from exactly its bytes, and with trailing bytes.
        for (size_t extra : {size_t(0), size_t(1), size_t(8)}) {
            Bytes padded = bytes;
            padded.resize(bytes.size() + extra, 0x55);
            auto r = reader(padded);
            int32_t back = -1;
            r->doUInt(&back);
            EXPECT_EQ(back, value);
            EXPECT_FALSE(r->failed());
            EXPECT_EQ(r->bytesLeft(), static_cast<int>(extra));
        }
        // One byte short: refused, whether or not the packet has room for five bytes.
        Bytes cut(bytes.begin(), bytes.end() - 1);
        auto r = reader(cut);
        int32_t back = -1;
        r->doUInt(&back);
        EXPECT_TRUE(r->failed());
        EXPECT_EQ(back, 0);
        const int32_t signedValue = value == INT32_MAX ? -INT32_MAX : -value;
        const Bytes signedBytes = written([&](Packet& p) {
            int32_t s = signedValue;
            p.doInt(&s);
        });
        auto s = reader(Bytes(signedBytes.begin(), signedBytes.end() - 1));
        back = -1;
        s->doInt(&back);
        EXPECT_EQ(s->failed(), true);
        EXPECT_EQ(back, 0);
    }

    // A string whose bytes pass the end fails the read and yields the empty string, as every
    // other value of a failed read yields zero.
    UString text = "apple";
    Bytes bytes = written([&](Packet& p) { p.doUString(&text); });
    auto r = reader(Bytes(bytes.begin(), bytes.end() - 1));
    UString back = "before";
    r->doUString(&back);
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(back, "");

    // A half float and a float on the last bytes, and one byte short.
    float h = 1.0f, f = 2.5f;
    Bytes floats = written([&](Packet& p) {
        p.doFloat16(&h);
        p.doFloat(&f);
    });
    auto fr = reader(floats);
    float hb = 0, fb = 0;
    fr->doFloat16(&hb);
    fr->doFloat(&fb);
    EXPECT_EQ(hb, 1.0f);
    EXPECT_EQ(fb, 2.5f);
    EXPECT_TRUE(fr->isAtEnd());
    auto fc = reader(Bytes(floats.begin(), floats.end() - 1));
    fc->doFloat16(&hb);
    fc->doFloat(&fb);
    EXPECT_TRUE(fc->failed());
    EXPECT_EQ(fb, 0.0f);
}

// doBits takes its bits at once where they fit; the bytes and the bits read back must be those
// of the same bits taken one by one, at every position in the bit byte.
TEST(Packet, BitGroupsMatchSingleBitsAtEveryPosition) {
    for (int before = 0; before <= 9; ++before) {
        for (int n = 1; n <= 8; ++n) {
            SCOPED_TRACE(testing::Message() << before << " bits before, " << n << " bits");
            const uint8_t value = static_cast<uint8_t>(0xA5 ^ (before * 37 + n));
            auto write = [&](Packet& p, bool grouped) {
                bool on = true;
                for (int i = 0; i < before; ++i) {
                    p.doBool(&on);
                    on = !on;
                }
                uint8_t v = value;
                if (grouped) {
                    p.doBits(&v, n);
                } else {
                    for (int i = 0; i < n; ++i)
                        p.doBit(&v, i);
                }
                int32_t after = 300;
                p.doUInt(&after);
                bool last = true;
                p.doBool(&last);
            };
            const Bytes grouped = written([&](Packet& p) { write(p, true); });
            const Bytes single = written([&](Packet& p) { write(p, false); });
            EXPECT_EQ(grouped, single);
            auto r = reader(grouped);
            bool on = false;
            for (int i = 0; i < before; ++i)
                r->doBool(&on);
            uint8_t into = static_cast<uint8_t>(~value); // the bits above n must stay
            r->doBits(&into, n);
            const uint8_t low = static_cast<uint8_t>((1u << n) - 1);
            EXPECT_EQ(into, static_cast<uint8_t>((value & low) | (~value & ~low)));
            int32_t after = 0;
            r->doUInt(&after);
            bool last = false;
            r->doBool(&last);
            EXPECT_EQ(after, 300);
            EXPECT_TRUE(last);
            EXPECT_FALSE(r->failed());
            EXPECT_TRUE(r->isAtEnd());
        }
    }
    // A failed reader gives cleared bits, and no bit byte it reads past the end.
    auto r = reader(Bytes{});
    uint8_t into = 0xFF;
    r->doBits(&into, 3);
    EXPECT_TRUE(r->failed());
    EXPECT_EQ(into, 0xF8);
}

// Strings go a word at a time, the last word overlapping the one before it; every length must
// give the same bytes as scrambling byte by byte, and a byte that decodes to zero must end the
// string wherever it lies, in a whole word or in an overlapping one.
TEST(Packet, StringsOfEveryLengthAndAZeroAtEveryPosition) {
    for (size_t n = 0; n <= 40; ++n) {
        SCOPED_TRACE(n);
        UString text;
        for (size_t i = 0; i < n; ++i)
            text.push_back(static_cast<char>('a' + (i * 7) % 26));
        Bytes expected{static_cast<uint8_t>(n)};
        for (char c : text)
            expected.push_back(static_cast<uint8_t>(c) ^ Packet::STRING_SCRAMBLE);
        // Bytes after the string stay where they are: the words of the string do not run over.
        const Bytes bytes = written([&](Packet& p) {
            p.doUString(&text);
            int32_t after = 0x7F;
            p.doUInt(&after);
        });
        expected.push_back(0x7F);
        EXPECT_EQ(bytes, expected);
        auto r = reader(bytes);
        UString back = "something else";
        r->doUString(&back);
        EXPECT_EQ(back, text);
        int32_t after = 0;
        r->doUInt(&after);
        EXPECT_EQ(after, 0x7F);
        EXPECT_TRUE(r->isAtEnd());

        for (size_t zero = 0; zero < n; ++zero) {
            UString cut = text;
            cut[zero] = '\0';
            auto z = reader(written([&](Packet& p) { p.doUString(&cut); }));
            z->doUString(&back);
            EXPECT_EQ(back, text.substr(0, zero)) << "zero at " << zero;
            EXPECT_TRUE(z->isAtEnd());
        }
    }
}

// The 16-bit form is computed on the float's bits; it must agree with the comparisons of the
// float that define it, for values spread over every exponent, sign and mantissa.
TEST(Packet, HalfFloatsAgreeWithTheirDefinitionOverTheWholeRange) {
    auto reference = [](float f) -> uint16_t {
        const double floor = 3.1e-5;
        if (!(f > 0.0f) && !(f < 0.0f))
            return 0; // either zero, and a value that is not a number
        if (f > 0.0f) {
            if (static_cast<double>(f) < floor)
                f = 3.1e-5f;
            if (f > 130000.0f)
                f = 130000.0f;
        } else {
            if (f < -130000.0f)
                f = -130000.0f;
            if (static_cast<double>(f) > -floor)
                f = -3.1e-5f;
        }
        uint32_t bits;
        memcpy(&bits, &f, 4);
        const uint32_t exponent = (bits >> 23) & 0xFF;
        return static_cast<uint16_t>(((bits >> 16) & 0x8000) | (((exponent - 112) & 31) << 10) |
                                     ((bits >> 13) & 0x3FF));
    };
    int mismatches = 0;
    auto check = [&](uint32_t bits) {
        float f;
        memcpy(&f, &bits, 4);
        if (Packet::floatToHalf(f) != reference(f) && ++mismatches <= 5)
            ADD_FAILURE() << std::hex << "bits 0x" << bits << ": 0x" << Packet::floatToHalf(f) << ", expected 0x"
                          << reference(f);
    };
    // A prime stride visits about 1.3 million patterns across the whole 32-bit range.
    for (uint64_t bits = 0; bits <= 0xFFFFFFFFull; bits += 3229)
        check(static_cast<uint32_t>(bits));
    // And every pattern next to the edges: zero, the floor, the ceiling, infinity.
    for (float edge : {0.0f, 3.1e-5f, 130000.0f, std::numeric_limits<float>::infinity()}) {
        uint32_t e;
        memcpy(&e, &edge, 4);
        for (uint32_t d = 0; d < 64; ++d)
            for (uint32_t sign : {0u, 0x80000000u}) {
                check((e + d) | sign);
                check((e - d) | sign);
            }
    }
    EXPECT_EQ(mismatches, 0);
}

// A packet that receives again and again (a connection's) starts each datagram afresh: a short
// one after a long one must not read the long one's bytes, and a failed read must not carry
// over to the next datagram.
TEST(Packet, ABufferReadAgainReadsOnlyItsNewBytes) {
    Packet p(PACKET_NETWORK, 64);
    const int32_t values[] = {1, 200, 70000, 5};
    for (size_t i = 0; i < 64; ++i)
        p.start[i] = static_cast<uint8_t>(i + 1); // a long datagram of one-byte integers
    p.beginReading(64);
    int32_t v = 0;
    for (int i = 0; i < 64; ++i)
        p.doUInt(&v);
    EXPECT_FALSE(p.failed());
    EXPECT_TRUE(p.isAtEnd());

    // The next datagram holds two bytes; the buffer behind them still holds the old ones.
    p.start[0] = 0x05;
    p.start[1] = 0x06;
    p.beginReading(2);
    int32_t a = 0, b = 0, c = -1;
    p.doUInt(&a);
    p.doUInt(&b);
    p.doUInt(&c);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(c, 0);
    EXPECT_TRUE(p.failed());

    // The failure stays with its datagram.
    p.beginReading(3);
    EXPECT_FALSE(p.failed());
    p.doUInt(&a);
    EXPECT_EQ(a, 5);
    float f = 1.0f;
    p.doFloat(&f); // two bytes left cannot hold a float
    EXPECT_TRUE(p.failed());
    EXPECT_EQ(f, 0.0f);

    // An empty reader that takes a copy becomes a writer with the whole buffer to write.
    Packet copy(PACKET_NETWORK, 64);
    for (int32_t value : values)
        copy.doUInt(&value); // a copy of the value: writing leaves it as it is
    copy.rewindToRead();
    Packet target(PACKET_NETWORK, 64);
    target.beginReading(0);
    copy.copyTo(&target);
    EXPECT_EQ(target.getContentLength(), copy.getContentLength());
    int32_t more = 9;
    target.doUInt(&more); // still writing after the copy
    target.rewindToRead();
    for (int32_t value : values) {
        int32_t back = -1;
        target.doUInt(&back);
        EXPECT_EQ(back, value);
    }
    target.doUInt(&v);
    EXPECT_EQ(v, 9);
    EXPECT_TRUE(target.isAtEnd());
}
