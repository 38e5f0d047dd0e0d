/*
 * Checks the MD5 digests and the sealed container that relies on them. As the tests take it apart,
 * a container has identification text at 0 and 32, a keyed digest at 48, the payload length at 64
 * and the compressed stream from 68 on. The digest covers everything from 64 to the end. Tests
 * seal a block, alter the bytes or the key, and unseal again, so the offsets written out here must
 * change together with the format.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/MD5Context.h"
#include "engine/SealedFile.h"

namespace {

std::vector<uint8_t> profileBlock() {
    // The size of the player's profile block, with structure and noise so it compresses a bit.
    std::vector<uint8_t> b(47768);
    // A fixed start value gives the same block on each run. The arithmetic relies on unsigned
    // wraparound, and the top byte is used because the low bits of such a generator repeat after
    // short periods.
    uint32_t x = 12345;
    for (size_t i = 0; i < b.size(); ++i) {
        x = x * 1103515245u + 12345u;
        // Bytes 0, 7, 14 and so on are noise. The others keep one value for 64 positions and start
        // again from 0 at 16384, which gives the compressor something to find.
        b[i] = (i % 7 == 0) ? static_cast<uint8_t>(x >> 24) : static_cast<uint8_t>(i / 64);
    }
    return b;
}

// Takes a copy that a test can damage while the sealed original stays intact. It is meant for use
// after seal, when data and size describe the container; after a successful unseal or read they
// describe the payload.
std::vector<uint8_t> container(const SealedFile& s) { return std::vector<uint8_t>(s.data, s.data + s.size); }

} // namespace

TEST(MD5, Rfc1321TestSuite) {
    struct {
        const char* text;
        const char* hex;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto& c : cases) {
        uint8_t d[16];
        md5Digest(d, c.text, static_cast<int32_t>(strlen(c.text)));
        EXPECT_EQ(digestToHex(d), c.hex) << c.text;
        // The same bytes fed in pieces of every size give the same digest.
        for (uint32_t step = 1; step < 70; step += 13) {
            MD5Context ctx;
            size_t n = strlen(c.text);
            for (size_t at = 0; at < n; at += step)
                ctx.update(c.text + at, static_cast<uint32_t>(std::min<size_t>(step, n - at)));
            uint8_t p[16];
            ctx.final(p);
            EXPECT_TRUE(digestsEqual(p, d)) << c.text << " step " << step;
        }
    }
}

TEST(MD5, KeyedDigestAndHelpers) {
    const char* data = "profile bytes";
    uint8_t keyed[16], plain[16];
    keyedDigest(keyed, 0x04030201, data, 13);
    // The keyed digest is the plain MD5 of the key's four bytes, lowest first, followed by the
    // data, so 0x04030201 contributes 01 02 03 04.
    std::string prefixed = std::string("\x01\x02\x03\x04") + data;
    md5Digest(plain, prefixed.data(), static_cast<int32_t>(prefixed.size()));
    EXPECT_TRUE(digestsEqual(keyed, plain));
    keyedDigest(plain, 0x04030202, data, 13);
    EXPECT_FALSE(digestsEqual(keyed, plain));
    clearDigest(keyed);
    EXPECT_EQ(digestToHex(keyed), std::string(32, '0'));
}

TEST(SealedFile, RoundTripOfAProfileBlock) {
    u3test::TempDir dir;
    std::vector<uint8_t> block = profileBlock();
    SealedFile out;
    ASSERT_TRUE(out.seal(block.data(), static_cast<int32_t>(block.size()), 0x1234567));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data)), "BramboXmasdemo");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data) + 32), "1.11");
    ASSERT_TRUE(out.write(dir.file("p.pro")));
    SealedFile in;
    ASSERT_TRUE(in.read(dir.file("p.pro"), 0x1234567));
    ASSERT_EQ(in.size, 47768);
    EXPECT_EQ(memcmp(in.data, block.data(), block.size()), 0);
    // The object still holds the payload of the first read, so this also shows that it can be used
    // again, now with the expected length given.
    EXPECT_TRUE(in.read(dir.file("p.pro"), 0x1234567, 47768));
}

TEST(SealedFile, DamagedOrForeignContainersAreRefused) {
    u3test::TempDir dir;
    std::vector<uint8_t> block = profileBlock();
    SealedFile s;
    ASSERT_TRUE(s.seal(block.data(), static_cast<int32_t>(block.size()), 77));
    std::vector<uint8_t> good = container(s);
    SealedFile r;
    // The identification fields are not protected; everything from the digest on is.
    for (size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> c = good;
        // One bit changes per round. Bytes 0 to 47 are identification and do no harm; from 48 on
        // either the digest or something it covers is wrong.
        c[i] ^= 0x10;
        bool ok = r.unseal(c.data(), static_cast<int32_t>(c.size()), 77);
        EXPECT_EQ(ok, i < 48) << "byte " << i;
        if (!ok) {
            // Rounds 0 to 47 leave a payload in r, so a null pointer here means that a refusal
            // also drops the earlier result.
            EXPECT_EQ(r.data, nullptr);
        }
    }
    // Truncated anywhere, including down to the bare header.
    for (size_t n : {good.size() - 1, good.size() / 2, size_t(68), size_t(65), size_t(64), size_t(10), size_t(0)})
        EXPECT_FALSE(r.unseal(good.data(), static_cast<int32_t>(n), 77)) << n;
    EXPECT_FALSE(r.unseal(good.data(), static_cast<int32_t>(good.size()), 78)); // another key
    EXPECT_FALSE(r.unseal(good.data(), static_cast<int32_t>(good.size()), 77, 47767)); // another length

    // A truncated file on disk.
    u3test::writeFile(dir.file("t.pro"), std::string(reinterpret_cast<char*>(good.data()), good.size() - 3));
    EXPECT_FALSE(r.read(dir.file("t.pro"), 77));
    EXPECT_FALSE(r.read(dir.file("missing.pro"), 77));
    // The size bound applied before reading with a known payload length lets every real
    // container through.
    std::string padded(reinterpret_cast<char*>(good.data()), good.size());
    u3test::writeFile(dir.file("ok.pro"), padded);
    EXPECT_TRUE(r.read(dir.file("ok.pro"), 77, 47768));
}

TEST(SealedFile, StoredLengthMustMatchTheStream) {
    // Containers whose digest is right but whose length field lies: more, fewer, absurd.
    std::vector<uint8_t> block = profileBlock();
    SealedFile s;
    ASSERT_TRUE(s.seal(block.data(), 1000, 5));
    for (int32_t claimed : {999, 1001, 0, -1, 0x7fffffff}) {
        std::vector<uint8_t> c = container(s);
        // Stores the length lowest byte first: 1001 is 0x3E9 and becomes E9 03 00 00, while -1
        // becomes four FF bytes.
        for (int i = 0; i < 4; ++i)
            c[64 + i] = static_cast<uint8_t>(static_cast<uint32_t>(claimed) >> (8 * i));
        // Without a new digest the container would be refused for its contents, and the length
        // would never be put to the test.
        keyedDigest(c.data() + 48, 5, c.data() + 64, static_cast<int32_t>(c.size() - 64));
        SealedFile r;
        EXPECT_FALSE(r.unseal(c.data(), static_cast<int32_t>(c.size()), 5)) << claimed;
        // Giving the true length as the expected one must not let a false claim through either.
        EXPECT_FALSE(r.unseal(c.data(), static_cast<int32_t>(c.size()), 5, 1000)) << claimed;
    }
}

// Each refusal says why, for the log line of the file it refused; a success or a file that is
// not there says nothing.
TEST(SealedFile, RefusalsSayWhy) {
    std::vector<uint8_t> block = profileBlock();
    SealedFile s;
    ASSERT_TRUE(s.seal(block.data(), 1000, 5));
    const std::vector<uint8_t> good = container(s);
    // The container with another length field, its digest made right again.
    auto claiming = [&](int32_t claimed) {
        std::vector<uint8_t> c = good;
        for (int i = 0; i < 4; ++i)
            c[64 + i] = static_cast<uint8_t>(static_cast<uint32_t>(claimed) >> (8 * i));
        keyedDigest(c.data() + 48, 5, c.data() + 64, static_cast<int32_t>(c.size() - 64));
        return c;
    };
    std::vector<uint8_t> flipped = good;
    // The third byte from the end lies in the compressed stream, which the digest covers.
    flipped[good.size() - 3] ^= 1;
    // An expected length of -1 accepts whatever length the container holds. An empty reason means
    // that unsealing has to succeed.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t key, expected;
        std::string reason;
    };
    // The key is part of the digest, so a wrong key and a flipped bit are reported in the same
    // words. Of the false lengths, 1001 is noticed after unpacking, when only 1000 bytes have come
    // out, whereas 999 makes the unpacking itself fail.
    const Case cases[] = {
        {"intact", good, 5, -1, ""},
        {"empty", {}, 5, -1, "it is empty"},
        {"the bare header", std::vector<uint8_t>(good.begin(), good.begin() + 64), 5, -1, "it ends inside its header"},
        {"a flipped bit", flipped, 5, -1, "its digest does not match its contents"},
        {"another key", good, 6, -1, "its digest does not match its contents"},
        {"another length expected", good, 5, 999, "it holds 1000 bytes where 999 are expected"},
        {"a negative length", claiming(-1), 5, -1, "it announces -1 bytes"},
        {"a length past any stream", claiming(0x7fffffff), 5, -1,
         formatString("%d compressed bytes cannot hold the 2147483647 bytes it announces",
                      static_cast<int>(good.size() - 68))
             .c_str()},
        {"a longer length", claiming(1001), 5, -1, "it unpacks to 1000 bytes where it announces 1001"},
        {"a shorter length", claiming(999), 5, -1, "its contents do not unpack"},
    };
    for (const Case& c : cases) {
        // A new object for each row keeps a reason from an earlier row out of the comparison.
        SealedFile r;
        EXPECT_EQ(r.unseal(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), c.key, c.expected), c.reason.empty())
            << c.what;
        EXPECT_EQ(std::string(r.refusal.c_str()), c.reason) << c.what;
    }

    u3test::TempDir dir;
    SealedFile r;
    EXPECT_FALSE(r.read(dir.file("missing.pro"), 5));
    EXPECT_TRUE(r.refusal.empty());
    u3test::writeFile(dir.file("empty.pro"), "");
    EXPECT_FALSE(r.read(dir.file("empty.pro"), 5));
    EXPECT_EQ(std::string(r.refusal.c_str()), "it is empty");
    u3test::writeFile(dir.file("long.pro"), std::string(2000, 'x'));
    // The size on disk decides here: 2000 bytes are too many for a payload of 10, whatever they
    // contain.
    EXPECT_FALSE(r.read(dir.file("long.pro"), 5, 10));
    EXPECT_EQ(std::string(r.refusal.c_str()), "it is 2000 bytes long, more than a container of 10 bytes can be");
    // A folder is there but cannot be read as a file, so unlike the missing path it gets a reason.
    ASSERT_EQ(mkdir(dir.file("folder.pro").c_str(), 0755), 0);
    EXPECT_FALSE(r.read(dir.file("folder.pro"), 5));
    EXPECT_EQ(std::string(r.refusal.c_str()), "it cannot be opened for reading");
}

TEST(SealedFile, EmptyPayloadWritesNothing) {
    u3test::TempDir dir;
    SealedFile s;
    // A length of 0 is refused although the pointer is valid, and the write that follows fails
    // without creating a file.
    EXPECT_FALSE(s.seal("x", 0, 1));
    EXPECT_FALSE(s.write(dir.file("e.pro")));
    EXPECT_FALSE(u3test::fileExists(dir.file("e.pro")));
    ASSERT_TRUE(s.seal("abc", 3, 1));
    // Sealing has succeeded this time, so the failure comes from the folder that does not exist.
    EXPECT_FALSE(s.write(dir.file("no/folder/e.pro")));
}
