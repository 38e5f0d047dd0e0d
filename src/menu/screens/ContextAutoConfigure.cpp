/*
 * Reads two switches from the engine configuration when constructed, then asks to be closed on its
 * first drawing.
 */
#include "menu/screens/ContextAutoConfigure.h"

#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"

U3_IMPLEMENT_CLASS_NOFACTORY(ContextAutoConfigure, Context)

namespace {

// Writes the key with the member's value when the configuration lacks it, then reads it.
void configBool(MemoryIniFile* config, const char* key, bool& member) {
    const char* section = "ContextAutoConfigure";
    // The member's default is stored first, so the read below finds a key even in a fresh
    // configuration.
    if (!config->hasKey(section, key))
        config->setBool(section, key, member);
    member = config->getBool(section, key);
}

} // namespace

ContextAutoConfigure::ContextAutoConfigure() {
    if (qel && qel->config) {
        configBool(qel->config, "bAutoConfigure", bAutoConfigure);
        configBool(qel->config, "bPauseAutoConfigure", bPauseAutoConfigure);
    }
    bDeleteWhenClosed = true;
    // Must follow the configuration reads above, because the stored value decides this.
    if (!bPauseAutoConfigure) {
        bShowPointer = false;
        bEscapeCloses = false;
    }
}

void ContextAutoConfigure::renderContents() { bCloseRequested = true; }

void ContextAutoConfigure::onDeactivate(bool) {}
