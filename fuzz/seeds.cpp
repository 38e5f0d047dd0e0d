// Makes the seed corpus of every fuzz harness: a few small, valid inputs of each kind, made
// with the engine's own writers where it has them. Usage: u3_fuzz_seeds <output folder>; one
// folder per harness is made inside it.
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "NetWorld.h"
#include "OggEncoder.h"
#include "engine/FileManager.h"
#include "engine/FileStream.h"
#include "engine/MemoryImageFile.h"
#include "engine/SealedFile.h"
#include "engine/UColor.h"
#include "engine/V3.h"
#include "net/Node.h"
#include "object/RuntimeClass.h"

namespace fs = std::filesystem;

namespace {

// Set once by main, as an absolute path, before the first call to put.
std::string outFolder;

// Writes one seed as outFolder/target/seedN. Numbers must differ within a target, because a
// repeated one overwrites the earlier file. A failed write ends the program with status 1.
void put(const std::string& target, int number, const std::string& bytes) {
    fs::create_directories(outFolder + "/" + target);
    std::ofstream out(outFolder + "/" + target + "/seed" + std::to_string(number), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        fprintf(stderr, "u3_fuzz_seeds: cannot write the seeds of %s\n", target.c_str());
        exit(1);
    }
}

// A file that cannot be opened gives an empty string, not an error.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string packetBytes(Packet& p) { return std::string(reinterpret_cast<const char*>(p.start), p.getContentLength()); }

// Appends the value lowest byte first, whatever the machine's own byte order: 0x12345678 becomes
// 78 56 34 12.
void put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += char(v >> (8 * i));
}

// Archives written from the format: version 2, the entry count, 92-byte entries (80-byte name
// field, scrambled, then offset, uncompressed and stored size), then the blocks; one stored,
// one compressed, one empty.
void archives() {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"./a.txt", "[Skin 0]\nleft=0\ntop=0\nwidth=4\nheight=4\n"},
        {"./gfx/b.bin", std::string(300, 'x') + "tail"},
        {"./c", ""},
    };
    for (int compress = 0; compress < 2; ++compress) {
        std::string directory, blocks;
        put32(directory, 2);
        put32(directory, static_cast<uint32_t>(files.size()));
        // Block offsets count from the start of the archive, so they begin after the directory: 8
        // + 92 * 3 = 284 for these three files.
        const uint32_t dataStart = 8 + 92 * static_cast<uint32_t>(files.size());
        for (const auto& [name, bytes] : files) {
            std::string block = bytes;
            // An empty file is left out of compression, as zlib would turn it into a few bytes and
            // its stored size would no longer be 0.
            if (compress && !bytes.empty()) {
                // On entry n is the room in the buffer, and compress sets it to the bytes really
                // used; the resize below cuts the rest.
                uLongf n = compressBound(static_cast<uLong>(bytes.size()));
                block.assign(n, '\0');
                ::compress(reinterpret_cast<Bytef*>(block.data()), &n, reinterpret_cast<const Bytef*>(bytes.data()),
                           static_cast<uLong>(bytes.size()));
                block.resize(n);
            }
            std::string field(80, '\0');
            memcpy(field.data(), name.data(), name.size());
            // The zero padding is scrambled along with the name, so the whole field must be filled
            // before this loop.
            for (char& ch : field)
                ch = static_cast<char>(static_cast<uint8_t>(ch) ^ WAD_NAME_SCRAMBLE);
            directory += field;
            // Must come before the block is appended, while the size of blocks is still this
            // block's start. Uncompressed, the first text is 39 bytes and the second file 304, so
            // the offsets are 284, 323 and 627.
            put32(directory, dataStart + static_cast<uint32_t>(blocks.size()));
            put32(directory, static_cast<uint32_t>(bytes.size()));
            put32(directory, static_cast<uint32_t>(block.size()));
            blocks += block;
        }
        put("archive", compress, directory + blocks);
    }
}

void images(const std::string& work) {
    // A 3x2 32-bit TGA, bottom row first, and an empty one.
    for (int n = 0; n < 2; ++n) {
        // The first image is the 18-byte header alone; the second adds 3 * 2 * 4 = 24 bytes of
        // pixels. Only the low bytes of width and height are set below, which is enough for sizes
        // under 256.
        const int w = n ? 3 : 0, h = n ? 2 : 0;
        std::string tga(18, '\0');
        tga[2] = 2;
        tga[12] = char(w);
        tga[14] = char(h);
        tga[16] = 32;
        tga[17] = 8;
        for (int i = 0; i < w * h * 4; ++i)
            tga += char(i * 37);
        put("tga", n, tga);
    }
    int n = 0;
    // The images are 1x1, 9x5 and 17x9, so none fills a whole number of 8x8 JPEG blocks. With two
    // qualities each they make six seeds.
    for (int w : {1, 9, 17}) {
        MemoryImageFile image(w, w / 2 + 1);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.pixelRow(y)[x] = 0xFF000000u | static_cast<uint32_t>(x * 0x1F3A + y * 0x5C07);
        // saveJPG writes to a path, so each image goes through the work folder and is read back
        // before the next one overwrites it.
        const std::string path = work + "/seed.jpg";
        for (int quality : {20, 90}) {
            if (!image.saveJPG(path, quality))
                exit(1);
            put("jpeg", n++, readWhole(path));
        }
    }
}

void sounds() {
    int n = 0;
    for (int channels : {1, 2}) {
        for (int rate : {8000, 22050}) {
            std::vector<float> samples;
            // A twentieth of a second: 400 frames at 8000 Hz, 1102 at 22050 Hz. Samples are
            // interleaved, and the second channel has twice the pitch of the first, so the two
            // differ.
            const int frames = rate / 20;
            for (int i = 0; i < frames; ++i)
                for (int c = 0; c < channels; ++c)
                    samples.push_back(0.4f * static_cast<float>(std::sin(i * 0.07 * (c + 1))));
            put("ogg", n++, encodeOgg(channels, rate, samples, 0.1f));
        }
    }
}

void texts() {
    put("ini", 0, "[Engine]\nframeRate=60.00000000\nbFullscreen=No\ndebugLevel=3\n\n[Other]\nkey=value=more\n");
    // Covers a key before any section, a section name of blanks only, spaces around a key and its
    // value, and both kinds of line ending.
    put("ini", 1, "loose=1\r\n[ \t]\n  x = 2 \n[Skin 0]\nleft=-7\n");
    put("skins", 0,
        "[Skin 0]\nleft=0\ntop=0\nwidth=16\nheight=8\n\n[Skin 1]\nleft=16\ntop=8\nwidth=31\nheight=15\n"
        "origin_adjust_x=3\norigin_adjust_y=-2\n");
    // This rectangle reaches past the 256x128 texture of the skins harness on both axes: 250 + 300
    // and 120 + 200.
    put("skins", 1, "[Skin 0]\nleft=250\ntop=120\nwidth=300\nheight=200\n");
}

void sealed() {
    int n = 0;
    for (int32_t length : {4, 64, 1000}) {
        std::string payload(static_cast<size_t>(length), '\0');
        // Mostly zeros with a changing byte at every seventh place, so the payload compresses well
        // without being uniform.
        for (int32_t i = 0; i < length; ++i)
            payload[i] = char(i % 7 == 0 ? i : 0);
        SealedFile file;
        if (!file.seal(payload.data(), length, 0x5EA1ED))
            exit(1);
        // The harness's first byte: odd for any length, else twice the expected length / 4.
        const char selector = length <= 508 ? char((length / 4) << 1) : char(1);
        // The header is cut off because the harness builds its own and computes the digest again.
        put("sealed", n++,
            selector + std::string(reinterpret_cast<const char*>(file.data) + SealedFile::HEADER_SIZE,
                                   file.size - SealedFile::HEADER_SIZE));
    }
}

void packets(fuzz::NetWorld& world) {
    // Every primitive the packet harness reads, written in its order.
    for (int n = 0; n < 2; ++n) {
        Packet p(n ? PACKET_NETWORK : PACKET_NETWORK | PACKET_DEBUG);
        // Each operation number takes four bits and must be followed by exactly the fields its
        // case in the packet harness reads. A change to one side needs the same change to the
        // other, or every later operation is misread.
        auto op = [&](uint8_t o) { p.doBits(&o, 4); };
        bool b = true;
        int32_t i = -123456, u = 70000;
        float f = 1.5f;
        double d = -2.25;
        V3 v(1, 2, 3);
        UColor c;
        NetAddress a(0x7F000001u, 4000);
        UString s = "skin";
        QelBase* o = world.a;
        RuntimeClass* rc = QelBase::classDescriptor();
        op(0), p.doBool(&b);
        op(1), p.doInt(&i);
        op(2), p.doUInt(&u);
        op(3), p.doFloat(&f), p.doFloat(&d);
        op(4), p.doFloat16(&f), p.doFloat16(&d);
        op(5), p.doFloat16XY(&v), p.doFloat16XYZ(&v), p.doFloatXYZ(&v);
        op(6), p.doUColor(&c);
        op(7), p.doNetAddress(&a);
        op(8), p.doUString(&s, 64);
        op(9), p.doUString(&s);
        op(10), p.doPointer2(o);
        op(11), p.doClassID(rc);
        p.sequence = 5;
        op(13), p.doHeader();
        // Must equal the number of bytes written after it, as the harness splits off that many.
        uint8_t splitLength = 6;
        op(14), p.doBits(&splitLength, 8), p.doBytes(const_cast<char*>("abcdef"), 6);
        put("packet", n, packetBytes(p));
    }
}

void worlds(fuzz::NetWorld& world) {
    fuzz::FuzzServer& server = world.server;
    // Both state packets are made before the live changes below, so that the changes apply on top
    // of the state a client has loaded.
    std::unique_ptr<Packet> debugLevel(server.createStatePacket(PACKET_NETWORK | PACKET_DEBUG));
    std::unique_ptr<Packet> level(server.createStatePacket(PACKET_NETWORK));
    put("level", 0, packetBytes(*debugLevel));
    put("level", 1, packetBytes(*level));

    // Live changes as the server sends them: a copy, a spawn, calls that move and clear objects.
    server.resetGlobalPacket();
    QelBase* a = world.a;
    QelBase* b = world.b;
    server.writeCopyObj(a, &server.globalPacket);
    QelBase* extra = new QelBase();
    // Registered before the spawn is written and before another object refers to it.
    server.registerObject(extra, 0);
    server.writeSpawnObj(extra, &server.globalPacket);
    a->netAdd(extra);
    b->netRemove(world.c);
    a->netAdd(world.c);
    b->netSetState(2, 0.5);
    b->netCallNetPostReplicate();
    // Comes last, because the calls above still use b.
    b->deleteMe();
    // Copied only after all the calls, when the global packet holds every change.
    const std::string update = packetBytes(server.globalPacket);
    // The client harness takes the full state as its first part, so the update follows it. The
    // server seeds put the update first, since that side already has its world.
    put("toclient", 0, fuzz::joinParts({packetBytes(*level), update}));
    put("toclient", 1, fuzz::joinParts({packetBytes(*level)}));
    put("toserver", 0, fuzz::joinParts({update}));
    put("toserver", 1, fuzz::joinParts({update, packetBytes(*level)}));
}

// Keeps every datagram sent on the loopback, and passes it on.
struct CollectingTap : EmulatedLinkTap {
    // Installs itself on the network and removes itself when destroyed, so the network must
    // outlive the tap.
    explicit CollectingTap(QelNetwork* n) : net(n) { net->setTap(this); }
    ~CollectingTap() override { net->setTap(nullptr); }
    void transmit(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int length) override {
        // The bytes are copied, and the flag is true for a datagram addressed to the server.
        // serverPort must be set before any traffic, or the direction is recorded wrongly.
        datagrams.push_back({to.getPort() == serverPort, std::string(reinterpret_cast<const char*>(bytes), length)});
        net->deliverEmulated(from, to, bytes, length);
    }
    QelNetwork* net;
    uint16_t serverPort = 0;
    std::vector<std::pair<bool, std::string>> datagrams;
};

void datagrams() {
    fuzz::NetWorld world;
    // The endpoint must be open before its port can be read for the tap below. The client is
    // declared after the tap and so is destroyed before it.
    fuzz::NetWorld::openEndpoint(world.server, 4);
    CollectingTap tap(&world.network);
    tap.serverPort = world.server.connection->address.getPort();
    fuzz::FuzzClient client;
    if (!world.connect(client))
        exit(1);
    // Four rounds after connecting, 0.2 of network time in all, so the recording also holds
    // traffic from an established connection.
    for (int i = 0; i < 4; ++i) {
        world.advance(0.05);
        world.server.service();
        client.service();
    }
    // The harness's first byte of each part: bit 0 set for a datagram to the client.
    std::vector<std::string> toServer, both;
    for (auto& [forServer, bytes] : tap.datagrams) {
        both.push_back(char(forServer ? 0 : 1) + bytes);
        if (forServer)
            toServer.push_back(char(0) + bytes);
    }
    put("datagram", 0, fuzz::joinParts(both));
    put("datagram", 1, fuzz::joinParts(toServer));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: u3_fuzz_seeds <output folder>\n");
        return 2;
    }
    fuzz::setUp();
    outFolder = fs::absolute(argv[1]).string();
    // Deletes everything already in the given folder, so that no old seeds remain; it must not
    // hold anything worth keeping.
    fs::remove_all(outFolder);
    const std::string work = outFolder + "/.work";
    // Made after the folder is cleared and removed at the end, so that only harness folders
    // remain.
    fs::create_directories(work);
    archives();
    images(work);
    sounds();
    texts();
    sealed();
    {
        // The packets come first, because worlds changes this world and deletes one of its
        // objects. The block destroys the world before datagrams builds its own.
        fuzz::NetWorld world;
        packets(world);
        worlds(world);
    }
    datagrams();
    fs::remove_all(work);
    return 0;
}
