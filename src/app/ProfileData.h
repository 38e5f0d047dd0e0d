#pragma once
// The ten player profiles of the installation, the current one and the high-score entry to
// highlight: one block of 47,768 bytes, the ".pro" file byte for byte (a sealed container in
// the user data folder). It is read when the application object is made and written when it
// is destroyed at a normal shutdown.
//
// The fields sit in ProfileBlock, a plain struct whose layout is the file format
// (little-endian; offsets checked below); ProfileData adds the slot operations, loading and
// saving.
#include <cstddef>
#include <cstdint>

#include "app/PlayerProfile.h"
#include "app/PlayerFiles.h"
#include "engine/UString.h"

struct ProfileBlock {
    enum { PROFILE_COUNT = 10 };

    // The high-score entry the high-score screen highlights, -1 for none.
    int32_t newestScore;
    // The slot of the current player, 0 to 9.
    int32_t currentProfile;
    PlayerProfile profiles[PROFILE_COUNT];
};

static_assert(sizeof(ProfileBlock) == 47768);
static_assert(offsetof(ProfileBlock, currentProfile) == 4);
static_assert(offsetof(ProfileBlock, profiles) == 8);

class ProfileData : public ProfileBlock {
public:
    // Every byte 0 (no profiles), newestScore -1, slot 0 current; then the file over it.
    ProfileData();
    // Saves the block; the application object's destructor is the only place where it runs.
    ~ProfileData();
    ProfileData(const ProfileData&) = delete;
    ProfileData& operator=(const ProfileData&) = delete;

    // Reads the ".pro" file over the block when it is an intact sealed container of this
    // program holding exactly 47,768 bytes; otherwise the block stays as it was. A field of
    // the file that is out of its range takes its default, the others are kept. Returns
    // whether the file was read. A file that is there but cannot be read is refused and kept
    // aside (loadPlayerFile); fileRead tells what was found.
    bool load();
    // Writes the block to the ".pro" file through a temporary file, so a failed save leaves
    // the previous file whole; a failure is logged as a warning. Returns success.
    bool save() const;

    // Slot numbers are 0 to 9; any other is fatal.
    bool isSlotUsed(int slot) const;
    const char* getProfileName(int slot) const;
    int countProfiles() const;
    // Starts a new player in the first free slot (name cut to 15 characters) and makes it
    // current. Returns the slot, or -1 when all ten are used (nothing changes then).
    int addProfile(const UString& name);
    // Removes a slot: the later slots move down one place and slot 9 becomes free. When the
    // current slot was removed and is now free, slot 0 becomes current.
    void deleteProfile(int slot);
    void setCurrentProfile(int slot);
    // Logs the change to the current player and clears the highlighted high-score entry.
    void onCurrentProfileChanged();

    // What the last load found.
    PlayerFileRead fileRead;

private:
    // Puts every field outside its range back to its default and returns how many there were.
    int resetInvalidFields();
};
