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

// Enough names for every refusal a player will ever meet; past them the file stays put.
constexpr int MAX_REFUSED_NAMES = 999;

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
    if (read.reason.empty())
        return read; // no file: a first start
    read.outcome = PlayerFileRead::REFUSED;
    const UString path = folder + "/" + fileName;
    for (int n = 1; n <= MAX_REFUSED_NAMES; n++) {
        const UString name = fileName + formatString(".refused-%d", n);
        if (pathExists(folder + "/" + name))
            continue;
        if (renameToNewPath(path, folder + "/" + name)) {
            read.keptAs = name;
            break;
        }
        // Not taken meanwhile by another file: the folder does not let the file move.
        if (!pathExists(folder + "/" + name))
            break;
    }
    if (read.keptAs.empty()) {
        read.keptAs = fileName;
        read.bInPlace = true;
        qelLog(who, "WARNING: Refused '%s': %s. It could not be moved aside and is left as it is.", path.c_str(),
               read.reason.c_str());
    } else {
        qelLog(who, "WARNING: Refused '%s': %s. It is kept as '%s'.", path.c_str(), read.reason.c_str(),
               read.keptAs.c_str());
    }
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
