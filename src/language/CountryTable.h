#pragma once
// The countries the player can choose from: one record per text id COUNTRYNONE + index (index
// 0 is "no country", code "--"). The chooser lists them by position, record 0 first and the
// others in byte order of their codes; the settings store the position.
#include <cstdint>

#include "engine/UString.h"

class Language;

struct CountryInfo {
    const char* code; // two ASCII characters
    float latitude; // degrees, north positive
    float longitude; // degrees, east positive
};

class CountryTable {
public:
    enum { COUNT = 241, LAST_POSITION = COUNT - 1 };

    // The record of an index; an index outside the table gives record 0.
    static const CountryInfo& getInfo(int32_t index);
    // The record index shown at a chooser position, and back; positions and indices outside
    // the table count as 0.
    static int32_t indexAtPosition(int32_t position);
    static int32_t positionOfIndex(int32_t index);
    // A stored position brought into the table (out-of-range values become 0).
    static int32_t clampPosition(int32_t position);
    // The next position after `position`, wrapping from the last to 0, whose code starts with
    // `letter` in lower case; `position` itself when no code does.
    static int32_t nextPositionForLetter(int32_t position, int letter);
    // The unit vector towards the country: (0, 0, -1) turned about x by the latitude, then
    // about y by minus the longitude.
    static void getDirection(int32_t index, float (&direction)[3]);
    // "<code> (<name>)" for the record at a position, the name in the current language.
    static UString getLabel(int32_t position);
    static UString getLabel(const Language& language, int32_t position);
};
