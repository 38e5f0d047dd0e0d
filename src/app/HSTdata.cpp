/*
 * Builds the settings block, reads its file over it, repairs what is out of range, and keeps the
 * best run of each level. Construction fills the whole block with random bits and defaults first,
 * so a file that cannot be read still leaves a usable block. A file that is read replaces the
 * block as a whole and then passes a range check that takes its replacement values from the same
 * default writer. The outcome of the load stays in fileRead and is handed on when the destructor
 * saves.
 */
#include "app/HSTdata.h"

#include <cmath>
#include <cstring>

#include "app/PlayerFiles.h"
#include "engine/BuildSettings.h"
#include "engine/Config.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/MD5Context.h"
#include "language/LevelTexts.h"

namespace {

// Primary and alternative key of each control: the arrows, space, return and M; the joystick's
// directions and its first three buttons.
const int32_t DEFAULT_KEYS[HSTblock::KEY_COUNT] = {203, 258, 205, 259, 200, 256, 208, 257, 57, 272, 28, 273, 50, 274};

// The options, the key table and the other fields with a default; the high-score entries and
// the bytes no field uses are left alone.
void writeDefaultFields(HSTblock& b) {
    // The terminator is copied too, so the edition has room for 31 characters and the version for
    // 15; the bytes behind it keep what they held.
    const char* edition = Config::getEditionName();
    memcpy(b.gameName, edition, strlen(edition) + 1);
    const char* version = Config::getVersion();
    memcpy(b.version, version, strlen(version) + 1);
    b.reserved1[0] = 0;
    // 0 stands for "no id yet"; loadHST draws the real one.
    b.installId = 0;
    b.countryCode[0] = b.countryCode[1] = '-';
    b.detail = 1;
    b.videoMode = 2;
    b.maximumFps = 100;
    b.bFullScreen = 1;
    b.bBilinearFilter = 1;
    b.bVSync = 0;
    b.bShowFps = 0;
    b.soundQuality = 1;
    // Volumes count in 24ths: Global::applySettings turns 24 into 1.0 and the music's 15 into
    // 0.625.
    b.soundVolume = 24;
    b.musicVolume = 15;
    b.bInGameMusic = 1;
    b.bAllowCheats = 0;
    b.bTutorial = 1;
    b.bColorblind = 0;
    b.bShowClock = 1;
    b.bNetConfigured = 0;
    b.countryIndex = 0;
    // Address family 2 (IPv4) in byte 1, no address, no port.
    memset(b.serverAddress, 0, sizeof(b.serverAddress));
    b.serverAddress[1] = 2;
    b.countryDirection[0] = 0.0f;
    b.countryDirection[1] = 0.0f;
    b.countryDirection[2] = -1.0f;
    memcpy(b.keys, DEFAULT_KEYS, sizeof(b.keys));
    b.bNoPlayer = 1;
}

// Draws again on 0, because loadHST takes an installId of 0 as missing.
uint32_t nonZeroRandomBits32() {
    uint32_t bits;
    do
        bits = randomBits32();
    while (bits == 0);
    return bits;
}

} // namespace

HSTdata::HSTdata() {
    setDefaults();
    loadHST();
}

HSTdata::~HSTdata() { saveHST(); }

void HSTdata::setDefaults() {
    // Bytes without a field (padding, reserved and unused bytes, the bytes behind every
    // terminator) differ from block to block.
    uint8_t* bytes = reinterpret_cast<uint8_t*>(static_cast<HSTblock*>(this));
    // The block's 2040 bytes are exactly 510 words, so the last copy ends at the block's end.
    for (size_t at = 0; at < sizeof(HSTblock); at += 4) {
        uint32_t word = randomBits32();
        memcpy(bytes + at, &word, 4);
    }
    writeDefaultFields(*this);
    clearHighScores();
}

bool HSTdata::loadHST() {
    // The file goes into a separate block, so a refused one leaves the current settings untouched.
    HSTblock loaded;
    fileRead = loadPlayerFile("loadHST", Config::getHSTname(), &loaded, sizeof(loaded));
    const bool read = fileRead.outcome == PlayerFileRead::LOADED;
    if (read) {
        // Assigns the plain block only; fileRead, set just above, is not part of it.
        static_cast<HSTblock&>(*this) = loaded;
        int reset = resetInvalidFields();
        if (reset > 0)
            qelLog("loadHST", "WARNING: %d out-of-range fields of '%s' took their defaults.", reset,
                   Config::getHSTname().c_str());
    }
    // Runs after a failed load as well, since the defaults leave the id at 0.
    if (installId == 0)
        installId = int32_t(nonZeroRandomBits32());
    return read;
}

bool HSTdata::saveHST() const {
    // Only the HSTblock part is written; fileRead lies outside the file format.
    return savePlayerFile("saveHST", Config::getHSTname(), static_cast<const HSTblock*>(this), sizeof(HSTblock),
                          fileRead);
}

void HSTdata::clearHighScores() {
    int64_t now = DateTime().seconds;
    for (int32_t i = 0; i < HIGH_SCORE_COUNT; i++) {
        HighScoreEntry& e = highScores[i];
        memset(e.checkValue, 0, sizeof(e.checkValue));
        e.name[0] = 0;
        // resetInvalidFields accepts an entry only with its own index here, even when it is empty.
        e.level = i;
        e.points = 0;
        e.rating = 0;
        e.time = 0;
        e.date = now;
    }
}

// Points do not decide. Against an entry of rating 875 in 90 seconds, 875 in 89 seconds or 876 in
// any time replaces it, while 875 in 90 seconds returns -1. A cleared entry has rating 0 and time
// 0, so a run needs a rating above 0 to enter it.
int HSTdata::insertHighScore(const char* name, int points, int level, int time, int rating, bool sign) {
    QEL_ASSERT(level >= 0 && level < NUMLEVELS);
    HighScoreEntry& e = highScores[level];
    // A higher rating wins; at an equal rating only a strictly shorter time does.
    if (!(rating > e.rating || (rating == e.rating && time < e.time)))
        return -1;
    // The digest below covers the whole entry, this field included, so it must be zero before
    // signing and again whenever the digest is recomputed.
    memset(e.checkValue, 0, sizeof(e.checkValue));
    // At most 15 characters and the terminator; the rest of the field is zero, so the
    // signature covers no stale bytes.
    memset(e.name, 0, sizeof(e.name));
    // A null name leaves the entry's name empty.
    if (name)
        strncpy(e.name, name, sizeof(e.name) - 1);
    e.level = level;
    e.points = points;
    e.time = time;
    e.rating = rating;
    e.date = DateTime().seconds;
    if (sign) {
        // Made in a buffer of its own, as checkValue is part of the input; every other field must
        // have its final value by now.
        uint8_t digest[HighScoreEntry::CHECK_SIZE];
        keyedDigest(digest, highScoreSigningKey(), &e, sizeof(e));
        memcpy(e.checkValue, digest, sizeof(digest));
    } else {
        e.checkValue[0] = 1;
    }
    return level;
}

int HSTdata::resetInvalidFields() {
    // Only the fields that writeDefaultFields sets hold values here; the high-score entries are
    // uninitialized, so the loop over them uses literal values.
    HSTblock defaults;
    writeDefaultFields(defaults);
    int reset = 0;
    auto check = [&reset](auto& field, auto defaultValue, bool valid) {
        if (!valid) {
            field = defaultValue;
            reset++;
        }
    };
    auto isFlag = [](uint8_t b) { return b <= 1; };

    check(detail, defaults.detail, detail >= 0 && detail <= 1);
    check(videoMode, defaults.videoMode, videoMode >= 0 && videoMode <= 3);
    // Both the range and the step count: 62 lies between 25 and 125 but is no multiple of 5, so it
    // becomes 100.
    check(maximumFps, defaults.maximumFps, maximumFps >= 25 && maximumFps <= 125 && maximumFps % 5 == 0);
    check(soundQuality, defaults.soundQuality, soundQuality >= 0 && soundQuality <= 2);
    check(soundVolume, defaults.soundVolume, soundVolume >= 0 && soundVolume <= 24);
    check(musicVolume, defaults.musicVolume, musicVolume >= 0 && musicVolume <= 24);
    check(countryIndex, defaults.countryIndex, countryIndex >= 0 && countryIndex <= COUNTRY_INDEX_MAX);
    check(bFullScreen, defaults.bFullScreen, isFlag(bFullScreen));
    check(bBilinearFilter, defaults.bBilinearFilter, isFlag(bBilinearFilter));
    check(bVSync, defaults.bVSync, isFlag(bVSync));
    check(bShowFps, defaults.bShowFps, isFlag(bShowFps));
    check(bInGameMusic, defaults.bInGameMusic, isFlag(bInGameMusic));
    check(bAllowCheats, defaults.bAllowCheats, isFlag(bAllowCheats));
    check(bTutorial, defaults.bTutorial, isFlag(bTutorial));
    check(bColorblind, defaults.bColorblind, isFlag(bColorblind));
    check(bShowClock, defaults.bShowClock, isFlag(bShowClock));
    check(bNetConfigured, defaults.bNetConfigured, isFlag(bNetConfigured));
    check(bNoPlayer, defaults.bNoPlayer, isFlag(bNoPlayer));
    for (int k = 0; k < KEY_COUNT; k++)
        check(keys[k], defaults.keys[k], keys[k] >= 0 && keys[k] < KEY_NUMBER_COUNT);
    // The three components stand or fall together: one infinity or NaN replaces the whole vector
    // and counts as one reset.
    bool directionValid = true;
    for (float c : countryDirection)
        directionValid = directionValid && std::isfinite(c);
    if (!directionValid) {
        memcpy(countryDirection, defaults.countryDirection, sizeof(countryDirection));
        reset++;
    }

    for (int32_t i = 0; i < HIGH_SCORE_COUNT; i++) {
        HighScoreEntry& e = highScores[i];
        // A new block has random bits behind each terminator, so this is no error to count.
        e.name[HighScoreEntry::NAME_SIZE - 1] = 0;
        // A repaired entry keeps its checkValue, although a signature was made over the old
        // values.
        check(e.level, i, e.level == i);
        check(e.points, 0, e.points >= 0);
        check(e.rating, 0, e.rating >= 0 && e.rating <= HighScoreEntry::MAX_RATING);
        check(e.time, 0, e.time >= 0);
    }
    return reset;
}
