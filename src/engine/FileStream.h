#pragma once
// A disk file without text translation: every file the engine writes, and reading from disk.
#include <cstdio>

#include "DataStream.h"
#include "UString.h"

enum FileStreamMode { FILESTREAM_READ = 1, FILESTREAM_WRITE = 2 };

class FileStream : public DataStream {
public:
    // FILESTREAM_READ: open for reading; size is the file's length (-1 when it cannot be
    // opened). FILESTREAM_WRITE: create or truncate for writing. With both, reading wins.
    FileStream(const UString& path, int mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    int32_t read(void* buffer, int32_t n) override;
    // Writes n bytes; false when not open or not everything was written.
    bool write(const void* buffer, int32_t n);
    bool writeLine(const UString& line);
    void flush();
    void seek(int32_t position);
    // Flushes the data to the device and closes; false when anything written so far was
    // lost. Later operations do nothing.
    bool close();

    bool bOk = false;

private:
    FILE* file = nullptr;
    bool bWriteFailed = false;
};

// Writes a whole file for the player so that a crash or a full disk never leaves it half
// written: the bytes go to path + ".tmp", which then replaces path. On failure the old file
// stays, a line starting "WARNING: " is logged and false returned.
bool writeFileAtomically(const UString& path, const void* data, int32_t size);
