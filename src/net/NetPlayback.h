#pragma once
// Plays back a traffic recording (see NetRecording): checks that the file was recorded by this
// game and version, shifts the recorded times so that the first message is due at once, and
// hands out each message when its time has come. Holding F11 hurries it on: the next record is
// due at once. A recording is outside input: a damaged one ends the playback with a warning.
#include <cstdint>

#include "engine/UString.h"
#include "object/QelBase.h"

class FileStream;
class Packet;

class NetPlayback : public QelBase {
public:
    // Opens the file for reading; a file that cannot be opened is logged and leaves the
    // playback finished (isOpen false).
    explicit NetPlayback(const UString& fileName);
    ~NetPlayback() override;

    bool isOpen() const { return stream != nullptr; }
    // Reads and checks the header and the first record's time; the recorded host id goes to
    // *hostId. False, with a warning, when there is no file or it is not a recording of this
    // game and version; such a playback must not be started. A recording without records is
    // accepted and stays finished.
    bool playbackHeader(int32_t* hostId);
    // The next message whose time has come, or null; the caller owns it.
    Packet* nextMessage();

    bool bFinished = true;
    FileStream* stream = nullptr;
    double nextTime = 0.0;
    double timeOffset = 0.0;

private:
    // Reads exactly n bytes; false when the file ends first (got tells how many came).
    bool readExactly(void* bytes, int32_t n, int32_t* got);
    // Reads the time of the next record; false at the end of the file or when it is damaged.
    bool readTime(double* time);
    void damaged(const char* what);

    UString fileName;
    int32_t position = 0;
};
