/*
 * Reads and writes sealed blocks in the user data folder. The result of a load has to be handed to
 * the later save, because it records whether a refused file still occupies its name and must not
 * be overwritten.
 */
#include "app/PlayerFiles.h"

#include <cstdlib>

#include "engine/BuildSettings.h"
#include "engine/FileManager.h"
#include "engine/FileRefusal.h"
#include "engine/Log.h"
#include "engine/Platform.h"

namespace {

// The user data folder without its trailing "/": the file manager adds one.
UString playerFolder() {
    UString folder = getUserDataPath(true);
    // A folder of just "/" stays as it is.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

} // namespace

PlayerFileRead loadPlayerFile(const char* who, const UString& fileName, void* block, int32_t length) {
    PlayerFileRead read;
    FileManager* files = FileManager::get();
    if (!files)
        return read;
    const UString folder = playerFolder();
    if (files->loadSealed(folder, fileName, sealedFileKeyText(), block, length, &read.reason)) {
        read.outcome = PlayerFileRead::LOADED;
        return read;
    }
    // A failed read with no reason means absence and leaves the outcome ABSENT; a reason means the
    // file exists but was refused.
    if (read.reason.empty())
        return read; // no file: a first start
    read.outcome = PlayerFileRead::REFUSED;
    const FileRefusal refusal = refuseFile(who, folder, fileName, read.reason);
    read.keptAs = refusal.keptAs;
    read.bInPlace = refusal.bInPlace;
    return read;
}

bool savePlayerFile(const char* who, const UString& fileName, const void* block, int32_t length,
                    const PlayerFileRead& read) {
    FileManager* files = FileManager::get();
    UString folder = playerFolder();
    if (read.outcome == PlayerFileRead::REFUSED && read.bInPlace) {
        qelLog(who, "WARNING: Not saving '%s/%s': the file refused at the start is still there.", folder.c_str(),
               fileName.c_str());
        return false;
    }
    // A missing file manager counts as a failed save and ends in the same warning.
    if (files && files->saveSealed(folder, fileName, sealedFileKeyText(), block, length))
        return true;
    qelLog(who, "WARNING: Could not save '%s/%s'; the previous file is kept.", folder.c_str(), fileName.c_str());
    return false;
}

// Each turn shifts the earlier bits up and adds the new one at the bottom: 1, 0, 1 gives 5.
uint32_t randomBits32() {
    uint32_t bits = 0;
    for (int i = 0; i < 32; i++)
        bits = (bits << 1) + uint32_t(rand() % 2);
    return bits;
}
