#pragma once
// Writes the traffic a replication role processes into a file: a header naming the game, its
// version and the recording host's id, then one record per message with the time it arrived.
//
// File (little-endian, no padding): game name (32 bytes, zero-padded), version (16 bytes,
// zero-padded), host id (int32); then records of time (double), length n (int32), n bytes.
#include <cstdint>

#include "engine/UString.h"
#include "object/QelBase.h"

class FileStream;
class Packet;

class NetRecording : public QelBase {
public:
    enum { NAME_SIZE = 32, VERSION_SIZE = 16, HEADER_SIZE = 52 };

    // Creates or truncates the file; a file that cannot be opened is logged and leaves the
    // recording closed (isOpen false), writing nothing.
    explicit NetRecording(const UString& fileName);
    ~NetRecording() override;

    bool isOpen() const { return stream != nullptr; }
    void writeHeader(int32_t hostId);
    // One record: the message's time, its content length and its content.
    void writeMessage(Packet* message);

    FileStream* stream = nullptr;

private:
    void write(const void* bytes, int32_t n);

    UString fileName;
    bool bWriteFailed = false;
};
