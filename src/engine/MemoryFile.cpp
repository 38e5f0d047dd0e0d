#include "MemoryFile.h"

#include "FileManager.h"
#include "Log.h"
#include "MemoryFileList.h"

MemoryFile::MemoryFile(const UString& path, FileManager* fileManager)
    : listEntry(MemoryFileList::get() ? MemoryFileList::get()->added(this) : nullptr) {
    if (path.empty())
        return;
    FileManager* fm = fileManager ? fileManager : FileManager::get();
    QEL_ASSERT(fm);
    // Straight into the buffer the file keeps: an archive entry is read or inflated there once.
    int32_t length = 0;
    data = fm->load(path, &length);
    size = length;
}

MemoryFile::~MemoryFile() {
    delete[] data;
    if (MemoryFileList* list = MemoryFileList::get(); listEntry && list)
        list->removed(listEntry);
}
