// The packet reader: the input is both the data and, read from it four bits at a time, the
// sequence of primitives to read. A read past the end or of a value it cannot accept marks the
// packet failed; every later read yields zero.
#include <memory>

#include "FuzzSupport.h"
#include "NetWorld.h"
#include "engine/UColor.h"
#include "engine/V3.h"
#include "object/Packet.h"
#include "object/RuntimeClass.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::refusedOrDone([&] {
        fuzz::NetWorld world;
        // The parity of the size picks the flags: 7 bytes give a plain network packet, 8 bytes add
        // PACKET_DEBUG. One extra byte is therefore enough for the fuzzer to try the same data in
        // both modes.
        Packet packet(size & 1 ? PACKET_NETWORK : PACKET_NETWORK | PACKET_DEBUG, static_cast<int>(size));
        if (size)
            packet.doBytes(const_cast<uint8_t*>(data), static_cast<int>(size));
        packet.rewindToRead();
        // The cap bounds the work of one input even if the end is never reported. Each step takes
        // at least the four bits of its operation number.
        for (int steps = 0; steps < 4096 && !packet.isAtEnd(); ++steps) {
            // Cleared first, since only four bits are read into it; the values run from 0 to 15,
            // and 15 falls to the default case.
            uint8_t op = 0;
            packet.doBits(&op, 4);
            switch (op) {
            case 0: {
                bool b;
                packet.doBool(&b);
                break;
            }
            case 1: {
                int32_t v;
                packet.doInt(&v);
                break;
            }
            case 2: {
                int32_t v;
                packet.doUInt(&v);
                break;
            }
            case 3: {
                float f;
                packet.doFloat(&f);
                double d;
                packet.doFloat(&d);
                break;
            }
            case 4: {
                float f;
                packet.doFloat16(&f);
                double d;
                packet.doFloat16(&d);
                break;
            }
            case 5: {
                V3 v;
                packet.doFloat16XY(&v);
                packet.doFloat16XYZ(&v);
                packet.doFloatXYZ(&v);
                break;
            }
            case 6: {
                UColor c;
                packet.doUColor(&c);
                break;
            }
            case 7: {
                NetAddress a;
                packet.doNetAddress(&a);
                break;
            }
            case 8: {
                UString s;
                packet.doUString(&s, 64);
                break;
            }
            case 9: {
                UString s;
                packet.doUString(&s);
                break;
            }
            case 10: {
                QelBase* o = nullptr;
                packet.doPointer2(o);
                break;
            }
            case 11: {
                RuntimeClass* c = nullptr;
                packet.doClassID(c);
                break;
            }
            case 12: {
                QelBase* o = nullptr;
                packet.doResourcePointer2(o);
                break;
            }
            case 13: packet.doHeader(); break;
            case 14: {
                uint8_t n = 0;
                // The count can ask for up to 255, more than may be left, so the result of split
                // is checked for null before use. Both the piece and the packet that append
                // returns are owned here and freed at the end of the case. The seeds write 6
                // followed by six bytes for this operation.
                packet.doBits(&n, 8);
                std::unique_ptr<Packet> piece(packet.split(n));
                if (piece) {
                    std::unique_ptr<Packet> joined(piece->append(&packet, 0, piece->length));
                    joined->crc32(0, -1);
                }
                break;
            }
            default: {
                // Seven bits after the four of the operation make eleven, so a step that began on
                // a byte boundary leaves the next one three bits past a boundary. Later reads then
                // meet values that straddle bytes.
                uint8_t bits = 0;
                packet.doBits(&bits, 7);
                break;
            }
            }
        }
    });
    return 0;
}
