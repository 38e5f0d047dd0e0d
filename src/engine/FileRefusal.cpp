#include "FileRefusal.h"

#include "Log.h"
#include "Platform.h"

namespace {

// Enough names for every refusal a player will ever meet; past them the file stays put.
constexpr int MAX_REFUSED_NAMES = 999;

} // namespace

FileRefusal refuseFile(const char* who, const UString& folder, const UString& fileName, const UString& reason) {
    FileRefusal refusal;
    refusal.reason = reason;
    const UString path = folder + "/" + fileName;
    for (int n = 1; n <= MAX_REFUSED_NAMES; n++) {
        const UString name = fileName + formatString(".refused-%d", n);
        if (pathExists(folder + "/" + name))
            continue;
        if (renameToNewPath(path, folder + "/" + name)) {
            refusal.keptAs = name;
            break;
        }
        // Not taken meanwhile by another file: the folder does not let the file move.
        if (!pathExists(folder + "/" + name))
            break;
    }
    if (refusal.keptAs.empty()) {
        refusal.keptAs = fileName;
        refusal.bInPlace = true;
        qelLog(who, "WARNING: Refused '%s': %s. It could not be moved aside and is left as it is.", path.c_str(),
               reason.c_str());
    } else {
        qelLog(who, "WARNING: Refused '%s': %s. It is kept as '%s'.", path.c_str(), reason.c_str(),
               refusal.keptAs.c_str());
    }
    return refusal;
}
