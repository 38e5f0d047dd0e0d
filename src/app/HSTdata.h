#pragma once
// The player's settings and the local high-score table: one block of 2040 bytes that the
// option widgets edit in place through pointers to its fields, the game reads its key bindings
// and options from, and the score upload sends as it is. The block is the ".hst" file byte for
// byte (a sealed container in the user data folder); it is read when the application object is
// made and written when it is destroyed at a normal shutdown.
//
// The fields sit in HSTblock, a plain struct whose layout is the file format (little-endian;
// offsets checked below); HSTdata adds the loading and saving around it.
#include <cstddef>
#include <cstdint>

#include "app/HighScoreEntry.h"
#include "app/PlayerFiles.h"
#include "engine/UString.h"

struct HSTblock {
    // The seven controls; each has a primary key at keys[2 * control] and an alternative at
    // keys[2 * control + 1] (engine key numbers; 256 to 259 the joystick directions, 272 and up
    // the joystick buttons). A control counts as pressed when either key is.
    enum Control { CONTROL_LEFT, CONTROL_RIGHT, CONTROL_UP, CONTROL_DOWN, CONTROL_FIRE, CONTROL_ALTFIRE, CONTROL_MAP };
    enum {
        CONTROL_COUNT = 7,
        KEY_COUNT = 2 * CONTROL_COUNT,
        HIGH_SCORE_COUNT = 32,
        KEY_NUMBER_COUNT = 312,
        COUNTRY_INDEX_MAX = 240
    };

    char gameName[32]; // the edition; not read by the program
    char version[16]; // the block's version; not read by the program
    uint8_t reserved1[32]; // not used; saved as loaded
    int32_t installId; // random, identifies the installation to the score server
    char countryCode[2]; // two letters, no terminator
    uint8_t padding1[2];
    HighScoreEntry highScores[HIGH_SCORE_COUNT]; // entry i for level i
    int32_t detail; // 0 low, 1 high
    int32_t videoMode; // 0 = 320 x 240, 1 = 640 x 480, 2 = 800 x 600, 3 = 1024 x 768
    int32_t maximumFps; // frame cap, 25 to 125 in steps of 5
    uint8_t bFullScreen;
    uint8_t bBilinearFilter;
    uint8_t bVSync;
    uint8_t bShowFps;
    int32_t soundQuality; // 0, 1, 2 = 11025, 22050, 44100 Hz
    int32_t soundVolume; // 0 to 24
    int32_t musicVolume; // 0 to 24
    uint8_t bInGameMusic;
    uint8_t bAllowCheats;
    uint8_t bTutorial;
    uint8_t bColorblind;
    uint8_t bShowClock;
    uint8_t bNetConfigured; // the network wizard has been finished
    uint8_t padding2[2];
    int32_t countryIndex; // position in the country list, 0 to 240
    uint8_t serverAddress[16]; // IPv4 address and port for the client role
    float countryDirection[3]; // unit vector of the country on the globe
    int32_t keys[KEY_COUNT];
    uint8_t reserved2[16]; // not used; saved as loaded
    uint8_t bNoPlayer; // 1 while the current profile slot is empty
    uint8_t unused[19];
};

static_assert(sizeof(HSTblock) == 2040);
static_assert(offsetof(HSTblock, version) == 32);
static_assert(offsetof(HSTblock, reserved1) == 48);
static_assert(offsetof(HSTblock, installId) == 80);
static_assert(offsetof(HSTblock, countryCode) == 84);
static_assert(offsetof(HSTblock, highScores) == 88);
static_assert(offsetof(HSTblock, detail) == 1880);
static_assert(offsetof(HSTblock, videoMode) == 1884);
static_assert(offsetof(HSTblock, maximumFps) == 1888);
static_assert(offsetof(HSTblock, bFullScreen) == 1892);
static_assert(offsetof(HSTblock, bShowFps) == 1895);
static_assert(offsetof(HSTblock, soundQuality) == 1896);
static_assert(offsetof(HSTblock, soundVolume) == 1900);
static_assert(offsetof(HSTblock, musicVolume) == 1904);
static_assert(offsetof(HSTblock, bInGameMusic) == 1908);
static_assert(offsetof(HSTblock, bNetConfigured) == 1913);
static_assert(offsetof(HSTblock, countryIndex) == 1916);
static_assert(offsetof(HSTblock, serverAddress) == 1920);
static_assert(offsetof(HSTblock, countryDirection) == 1936);
static_assert(offsetof(HSTblock, keys) == 1948);
static_assert(offsetof(HSTblock, reserved2) == 2004);
static_assert(offsetof(HSTblock, bNoPlayer) == 2020);
static_assert(offsetof(HSTblock, unused) == 2021);

class HSTdata : public HSTblock {
public:
    // The defaults, then the file over them.
    HSTdata();
    // Saves the block; the application object's destructor is the only place where it runs.
    ~HSTdata();
    HSTdata(const HSTdata&) = delete;
    HSTdata& operator=(const HSTdata&) = delete;

    // Random bits in every byte, then the default of every field (the bytes that no field
    // uses keep their random bits).
    void setDefaults();
    // Reads the ".hst" file over the block when it is an intact sealed container of this
    // program holding exactly 2040 bytes; otherwise the block stays as it was. A field of the
    // file that is out of its range takes its default, the others are kept. Afterwards an
    // installId of 0 is replaced by a random one. Returns whether the file was read. A file
    // that is there but cannot be read is refused and kept aside (loadPlayerFile); fileRead
    // tells what was found.
    bool loadHST();
    // Writes the block to the ".hst" file through a temporary file, so a failed save leaves
    // the previous file whole; a failure is logged as a warning. Returns success.
    bool saveHST() const;
    // Empties all 32 entries.
    void clearHighScores();
    // Offers a finished run of a level (0 to 31) to the table: it replaces the level's entry
    // when its rating is higher, or equal with a strictly shorter time, and is then signed with
    // the high-score key, or marked unsigned. Returns the level, or -1 when the entry stays.
    int insertHighScore(const char* name, int points, int level, int time, int rating, bool sign);

    // What the last loadHST found.
    PlayerFileRead fileRead;

private:
    // Puts every field outside its range back to its default and returns how many there were;
    // forces the last byte of every entry's name to 0.
    int resetInvalidFields();
};
