#include "FileStream.h"

#include <unistd.h>

#include <cstdio>

#include "Log.h"

FileStream::FileStream(const UString& path, int mode) {
    if (mode & FILESTREAM_READ) {
        file = fopen(path.c_str(), "rb");
        size = -1;
        if (file && fseek(file, 0, SEEK_END) == 0) {
            long end = ftell(file);
            size = end < 0 || end > INT32_MAX ? -1 : static_cast<int32_t>(end);
            fseek(file, 0, SEEK_SET);
        }
        if (file && size < 0) {
            // Not a regular file of a size the engine can address (a folder, for example).
            fclose(file);
            file = nullptr;
        }
    } else if (mode & FILESTREAM_WRITE) {
        file = fopen(path.c_str(), "wb");
    }
    bOk = file != nullptr;
}

FileStream::~FileStream() { close(); }

int32_t FileStream::read(void* buffer, int32_t n) {
    if (!file)
        return -1;
    if (n <= 0)
        return 0;
    return static_cast<int32_t>(fread(buffer, 1, static_cast<size_t>(n), file));
}

bool FileStream::write(const void* buffer, int32_t n) {
    if (!file)
        return false;
    if (n <= 0)
        return true;
    if (fwrite(buffer, 1, static_cast<size_t>(n), file) != static_cast<size_t>(n)) {
        bWriteFailed = true;
        return false;
    }
    return true;
}

bool FileStream::writeLine(const UString& line) {
    bool ok = write(line.data(), static_cast<int32_t>(line.size()));
    return write("\n", 1) && ok;
}

void FileStream::flush() {
    if (file && fflush(file) != 0)
        bWriteFailed = true;
}

void FileStream::seek(int32_t position) {
    if (file)
        fseek(file, position, SEEK_SET);
}

bool FileStream::close() {
    if (!file)
        return !bWriteFailed;
    if (fflush(file) != 0 || ferror(file))
        bWriteFailed = true;
    if (fclose(file) != 0)
        bWriteFailed = true;
    file = nullptr;
    bOk = false;
    return !bWriteFailed;
}

bool writeFileAtomically(const UString& path, const void* data, int32_t size) {
    UString temporary = path + ".tmp";
    FILE* f = fopen(temporary.c_str(), "wb");
    if (!f) {
        qelLog("writeFileAtomically", "WARNING: Could not create '%s'.", temporary.c_str());
        return false;
    }
    bool ok = size <= 0 || fwrite(data, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size);
    ok = fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (!ok) {
        remove(temporary.c_str());
        qelLog("writeFileAtomically", "WARNING: Could not write '%s'.", path.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        remove(temporary.c_str());
        qelLog("writeFileAtomically", "WARNING: Could not replace '%s'.", path.c_str());
        return false;
    }
    return true;
}
