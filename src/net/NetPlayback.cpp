/*
 * Plays a recorded stream of messages back at its original pace. The file holds a header and then
 * records of an 8-byte time, a 4-byte length and the message bytes. playbackHeader must come
 * first: it checks the header and ties the first record's time to the present clock. nextMessage
 * then returns a message once it is due and reads the following record's time ahead, while
 * position tracks the bytes consumed.
 */
#include "NetPlayback.h"

#include <cmath>
#include <cstring>

#include "NetRecording.h"
#include "QelNetwork.h"
#include "engine/Config.h"
#include "engine/FileStream.h"
#include "engine/KeyNumbers.h"
#include "engine/Log.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "object/Packet.h"

// Starts at the last, most significant byte, so the result does not depend on the machine's byte
// order: the bytes 01 02 give 0x0201 = 513.
static uint64_t getLE(const uint8_t* in, int n) {
    uint64_t value = 0;
    for (int i = n - 1; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

static bool hurryKeyHeld() { return qel && qel->input && qel->input->keys[key::DIK_F11]; }

NetPlayback::NetPlayback(const UString& fileName_) : fileName(fileName_) {
    stream = new FileStream(fileName, FILESTREAM_READ);
    if (!stream->bOk) {
        qelLog("NetPlayback", "WARNING: could not open the recording '%s'.", fileName.c_str());
        // A null stream marks a recording that could not be opened; playbackHeader and nextMessage
        // test for it.
        delete stream;
        stream = nullptr;
    }
}

NetPlayback::~NetPlayback() { delete stream; }

bool NetPlayback::readExactly(void* bytes, int32_t n, int32_t* got) {
    int32_t total = 0;
    // One read may return fewer bytes than asked, so reading goes on until n bytes are there or
    // the stream gives no more. position also counts a partial read.
    while (total < n) {
        int32_t r = stream->read(static_cast<uint8_t*>(bytes) + total, n - total);
        if (r <= 0)
            break;
        total += r;
    }
    position += total;
    if (got)
        *got = total;
    return total == n;
}

void NetPlayback::damaged(const char* what) {
    qelLog("NetPlayback", "WARNING: the recording '%s' is damaged (%s at byte %d); playback stopped.", fileName.c_str(),
           what, position);
    bFinished = true;
}

bool NetPlayback::readTime(double* time) {
    uint8_t bytes[8];
    int32_t got = 0;
    if (!readExactly(bytes, 8, &got)) {
        // No bytes at all is the normal end of the recording; 1 to 7 bytes mean a record was cut
        // off.
        if (got > 0)
            damaged("a cut record time");
        return false;
    }
    uint64_t bits = getLE(bytes, 8);
    memcpy(time, &bits, 8);
    // A time that is not finite would break the pacing: a comparison with NaN is false, so
    // messages would come at once, and infinity would never fall due.
    if (!std::isfinite(*time)) {
        damaged("a record time that is not a number");
        return false;
    }
    return true;
}

bool NetPlayback::playbackHeader(int32_t* hostId) {
    if (!stream)
        return false;
    uint8_t header[NetRecording::HEADER_SIZE];
    if (!readExactly(header, NetRecording::HEADER_SIZE, nullptr)) {
        qelLog("playbackHeader", "WARNING: '%s' is not a recording: its header is cut short.", fileName.c_str());
        return false;
    }
    // Both texts must be zero-terminated within their fields and name this game and version.
    const char* name = reinterpret_cast<const char*>(header);
    const char* version = reinterpret_cast<const char*>(header + NetRecording::NAME_SIZE);
    // memchr comes first, so strcmp runs only on a text known to end within its field.
    const bool nameOk = memchr(name, 0, NetRecording::NAME_SIZE) && strcmp(name, Config::getEditionName()) == 0;
    const bool versionOk = memchr(version, 0, NetRecording::VERSION_SIZE) && strcmp(version, Config::getVersion()) == 0;
    if (!nameOk || !versionOk) {
        qelLog("playbackHeader", "WARNING: '%s' is not a recording of %s %s; it is not played.", fileName.c_str(),
               Config::getEditionName(), Config::getVersion());
        return false;
    }
    *hostId = static_cast<int32_t>(getLE(header + NetRecording::NAME_SIZE + NetRecording::VERSION_SIZE, 4));
    double first = 0.0;
    if (readTime(&first)) {
        bFinished = false;
        const double now = QelNetwork::getTime();
        // If the first record was made at 100.0 and the clock shows 250.0, the offset is 150.0:
        // the first message is due at once and one recorded at 102.5 at 252.5.
        timeOffset = now - first;
        nextTime = first + timeOffset;
    }
    return true;
}

// Returns at most one message, which the caller must delete. Null means that nothing is due yet or
// that playback has ended.
Packet* NetPlayback::nextMessage() {
    if (!stream || bFinished)
        return nullptr;
    const double now = QelNetwork::getTime();
    if (nextTime > now)
        return nullptr;
    uint8_t lengthBytes[4];
    if (!readExactly(lengthBytes, 4, nullptr)) {
        damaged("a record without its length");
        return nullptr;
    }
    const int32_t n = static_cast<int32_t>(getLE(lengthBytes, 4));
    // Checked before the packet is allocated: at byte 900 of a 1000-byte file a length above 100
    // is refused.
    if (n < 0 || n > stream->size - position) {
        damaged("a record length beyond the end of the file");
        return nullptr;
    }
    Packet* message = new Packet(PACKET_NETWORK, n);
    if (n > 0 && !readExactly(message->start, n, nullptr)) {
        delete message;
        damaged("a cut record");
        return nullptr;
    }
    // The bytes went straight into the buffer, so the cursor is moved past them by hand to mark
    // the content's end before the packet is switched to reading.
    message->cursor = message->start + n;
    message->rewindToRead();
    message->time = now;

    double t = 0.0;
    // The message just read is still delivered when no further record time can be read.
    if (!readTime(&t)) {
        bFinished = true;
        return message;
    }
    nextTime = t + timeOffset;
    if (hurryKeyHeld()) {
        // While the key is held the wait is taken out of the offset, not just skipped. With offset
        // 150, a record from 110 due at 260 and the clock at 252, the offset becomes 142, so a
        // record from 111 follows at 253 and keeps its spacing.
        timeOffset -= nextTime - now;
        nextTime = now;
    }
    return message;
}
