#include "MemoryFile.h"

#include "DataStream.h"
#include "FileManager.h"
#include "Log.h"

MemoryFile::MemoryFile(const UString& path, FileManager* fileManager)
    : listEntry(listHooks.added ? listHooks.added(this) : nullptr) {
    if (path.empty())
        return;
    FileManager* fm = fileManager ? fileManager : FileManager::get();
    QEL_ASSERT(fm);
    int32_t length = 0;
    DataStream* stream = fm->open(path, &length);
    if (length < 0)
        QEL_ERROR("File '%s' has an invalid size (%d bytes).", path.c_str(), length);
    data = new uint8_t[length > 0 ? length : 1];
    int32_t got = length > 0 ? stream->read(data, length) : 0;
    delete stream;
    if (got != length)
        QEL_ERROR("File '%s' is shorter than expected (read %d of %d bytes).", path.c_str(), got, length);
    size = length;
}

MemoryFile::~MemoryFile() {
    delete[] data;
    if (listEntry && listHooks.removed)
        listHooks.removed(listEntry);
}
