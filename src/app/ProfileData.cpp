/*
 * Keeps the profile block in memory between a load in the constructor and a save in the
 * destructor. Used slots are recognised by a non-empty name, and currentProfile selects the active
 * one. What the load found stays in fileRead, which each save passes on.
 */
#include "app/ProfileData.h"

#include <cstring>
#include <memory>

#include "app/PlayerFiles.h"
#include "engine/Config.h"
#include "engine/Log.h"

ProfileData::ProfileData() {
    // Clears only the stored block, not the other members. Zeroed names make every slot free if no
    // file is loaded.
    memset(static_cast<void*>(static_cast<ProfileBlock*>(this)), 0, sizeof(ProfileBlock));
    newestScore = -1;
    currentProfile = 0;
    load();
    onCurrentProfileChanged();
}

ProfileData::~ProfileData() { save(); }

bool ProfileData::load() {
    // The block is large; the copy read from the file lives on the heap.
    auto loaded = std::make_unique<ProfileBlock>();
    fileRead = loadPlayerFile("load", Config::getPROname(), loaded.get(), sizeof(ProfileBlock));
    if (fileRead.outcome != PlayerFileRead::LOADED)
        return false;
    // Replaces the whole block at once; the values are range-checked right afterwards, before an
    // index among them is used.
    static_cast<ProfileBlock&>(*this) = *loaded;
    int reset = resetInvalidFields();
    if (reset > 0)
        qelLog("load", "WARNING: %d out-of-range fields of '%s' took their defaults.", reset,
               Config::getPROname().c_str());
    return true;
}

bool ProfileData::save() const {
    return savePlayerFile("save", Config::getPROname(), static_cast<const ProfileBlock*>(this), sizeof(ProfileBlock),
                          fileRead);
}

bool ProfileData::isSlotUsed(int slot) const {
    QEL_ASSERT(slot >= 0 && slot < PROFILE_COUNT);
    return profiles[slot].name[0] != 0;
}

const char* ProfileData::getProfileName(int slot) const {
    QEL_ASSERT(slot >= 0 && slot < PROFILE_COUNT);
    return profiles[slot].name;
}

int ProfileData::countProfiles() const {
    int count = 0;
    for (int slot = 0; slot < PROFILE_COUNT; slot++)
        count += isSlotUsed(slot) ? 1 : 0;
    return count;
}

// Takes the first free slot and makes it current; returns -1 when all are used.
int ProfileData::addProfile(const UString& name) {
    for (int slot = 0; slot < PROFILE_COUNT; slot++) {
        if (isSlotUsed(slot))
            continue;
        PlayerProfile& p = profiles[slot];
        p.reset();
        // At most 15 characters and the terminator.
        memset(p.name, 0, sizeof(p.name));
        strncpy(p.name, name.c_str(), sizeof(p.name) - 1);
        setCurrentProfile(slot);
        return slot;
    }
    return -1;
}

// Moves later slots down to close the gap: deleting slot 1 puts slot 2 into 1 and 3 into 2. The
// last slot is then a leftover copy, so its name is emptied.
void ProfileData::deleteProfile(int slot) {
    QEL_ASSERT(slot >= 0 && slot < PROFILE_COUNT);
    for (int j = slot + 1; j < PROFILE_COUNT; j++)
        profiles[j - 1] = profiles[j];
    profiles[PROFILE_COUNT - 1].name[0] = 0;
    // The current slot is empty now only if no profile followed it; otherwise the next profile has
    // moved in.
    if (slot == currentProfile && !isSlotUsed(slot))
        currentProfile = 0;
}

void ProfileData::setCurrentProfile(int slot) {
    QEL_ASSERT(slot >= 0 && slot < PROFILE_COUNT);
    currentProfile = slot;
    onCurrentProfileChanged();
}

void ProfileData::onCurrentProfileChanged() {
    qelLog("onCurrentProfileChanged", "Changing profile to '%s'...", profiles[currentProfile].name);
    newestScore = -1;
}

int ProfileData::resetInvalidFields() {
    int reset = 0;
    if (newestScore < -1 || newestScore >= PlayerProfile::LEVEL_COUNT) {
        newestScore = -1;
        reset++;
    }
    // onCurrentProfileChanged indexes the profiles with this value unchecked.
    if (currentProfile < 0 || currentProfile >= PROFILE_COUNT) {
        currentProfile = 0;
        reset++;
    }
    for (PlayerProfile& p : profiles)
        reset += p.resetInvalidFields();
    return reset;
}
