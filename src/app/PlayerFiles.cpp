#include "app/PlayerFiles.h"

#include <cstdlib>

#include "engine/BuildSettings.h"
#include "engine/FileManager.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {

// The user data folder without its trailing "/": the file manager adds one.
UString playerFolder() {
    UString folder = getUserDataPath(true);
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

bool loadPlayerFile(const UString& fileName, void* block, int32_t length) {
    FileManager* files = FileManager::get();
    if (!files)
        return false;
    return files->loadSealed(playerFolder(), fileName, sealedFileKeyText(), block, length);
}

bool savePlayerFile(const char* who, const UString& fileName, const void* block, int32_t length) {
    FileManager* files = FileManager::get();
    UString folder = playerFolder();
    if (files && files->saveSealed(folder, fileName, sealedFileKeyText(), block, length))
        return true;
    qelLog(who, "WARNING: Could not save '%s/%s'; the previous file is kept.", folder.c_str(), fileName.c_str());
    return false;
}

uint32_t randomBits32() {
    uint32_t bits = 0;
    for (int i = 0; i < 32; i++)
        bits = (bits << 1) + uint32_t(rand() % 2);
    return bits;
}
