/*
 * Puts fixed-layout bytes into a file stream. The constructor opens it, writeHeader must come
 * first and writeMessage once per message after it; both go through write, which does nothing
 * without an open stream and logs only the first failure.
 */
#include "NetRecording.h"

#include <cstring>

#include "engine/Config.h"
#include "engine/FileStream.h"
#include "engine/Log.h"
#include "object/Packet.h"

NetRecording::NetRecording(const UString& fileName_) : fileName(fileName_) {
    stream = new FileStream(fileName, FILESTREAM_WRITE);
    if (!stream->bOk) {
        qelLog("NetRecording", "WARNING: could not open '%s' for recording.", fileName.c_str());
        delete stream;
        stream = nullptr;
    }
}

NetRecording::~NetRecording() {
    // close is tried before the delete because it can still report a failure; the warning is left
    // out if write gave it already.
    if (stream && !stream->close() && !bWriteFailed)
        qelLog("~NetRecording", "WARNING: the recording '%s' could not be written completely.", fileName.c_str());
    delete stream;
}

void NetRecording::write(const void* bytes, int32_t n) {
    if (!stream)
        return;
    if (!stream->write(bytes, n) && !bWriteFailed) {
        bWriteFailed = true;
        qelLog("NetRecording", "WARNING: the recording '%s' could not be written completely.", fileName.c_str());
    }
}

static void putLE(uint8_t* out, uint64_t value, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

void NetRecording::writeHeader(int32_t hostId) {
    uint8_t header[HEADER_SIZE] = {};
    // Copying one byte less than the field holds keeps its last byte zero, so a longer name is cut
    // but stays terminated.
    strncpy(reinterpret_cast<char*>(header), Config::getEditionName(), NAME_SIZE - 1);
    strncpy(reinterpret_cast<char*>(header + NAME_SIZE), Config::getVersion(), VERSION_SIZE - 1);
    putLE(header + NAME_SIZE + VERSION_SIZE, static_cast<uint32_t>(hostId), 4);
    write(header, HEADER_SIZE);
}

void NetRecording::writeMessage(Packet* message) {
    const int32_t n = message->getContentLength();
    uint64_t timeBits;
    memcpy(&timeBits, &message->time, 8);
    uint8_t head[12];
    putLE(head, timeBits, 8);
    putLE(head + 8, static_cast<uint32_t>(n), 4);
    write(head, 12);
    write(message->start, n);
}
