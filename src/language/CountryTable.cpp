/*
 * Builds the country records from the text catalogue and serves them under two numberings: the
 * record index, which follows the catalogue and the text ids, and the chooser position, which
 * follows the sorted codes. Labels and the letter search turn a position into an index through one
 * map, built on first use, before they read a record. Out-of-range input falls back to 0 on the
 * way in, so the array reads behind it stay in bounds.
 */
#include "language/CountryTable.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "engine/Angles.h"
#include "language/Language.h"

namespace {

// "COUNTRYNONE" has no code; every other id ends in its two letters.
constexpr const char* codeOf(const char* idName, size_t size) { return size == 12 ? "--" : idName + 7; }

const CountryInfo countries[] = {
#define U3_TEXT(id, text)
#define U3_TEXT_NAMED(id, name, text)
#define U3_COUNTRY(id, latitude, longitude, text) {codeOf(#id, sizeof(#id)), latitude, longitude},
#include "language/TextCatalogue.inc"
#undef U3_TEXT
#undef U3_TEXT_NAMED
#undef U3_COUNTRY
};
static_assert(std::size(countries) == CountryTable::COUNT, "one record per country id");
// getLabel finds a country's name by adding its index to COUNTRYNONE, which works only while no
// other id sits between the country ids.
static_assert(Language::COUNTRYZW - Language::COUNTRYNONE + 1 == CountryTable::COUNT, "the country ids are contiguous");

struct PositionMap {
    int32_t indexAt[CountryTable::COUNT];
    int32_t positionOf[CountryTable::COUNT];
    PositionMap() {
        for (int32_t i = 0; i < CountryTable::COUNT; i++)
            indexAt[i] = i;
        // The sort starts at entry 1, which pins record 0 to position 0, so the fallback value 0
        // means no country in both numberings.
        std::sort(indexAt + 1, indexAt + CountryTable::COUNT,
                  [](int32_t a, int32_t b) { return strcmp(countries[a].code, countries[b].code) < 0; });
        for (int32_t p = 0; p < CountryTable::COUNT; p++)
            positionOf[indexAt[p]] = p;
    }
};

const PositionMap& positionMap() {
    static const PositionMap map;
    return map;
}

bool inTable(int32_t value) { return value >= 0 && value < CountryTable::COUNT; }

} // namespace

const CountryInfo& CountryTable::getInfo(int32_t index) { return countries[inTable(index) ? index : 0]; }

int32_t CountryTable::indexAtPosition(int32_t position) { return positionMap().indexAt[clampPosition(position)]; }

int32_t CountryTable::positionOfIndex(int32_t index) { return positionMap().positionOf[inTable(index) ? index : 0]; }

int32_t CountryTable::clampPosition(int32_t position) { return inTable(position) ? position : 0; }

int32_t CountryTable::nextPositionForLetter(int32_t position, int letter) {
    position = clampPosition(position);
    // Step COUNT comes back to the start itself, so a letter with one country gives that position
    // again. From the last position, 240, step 1 gives 241 % 241 = 0.
    for (int32_t step = 1; step <= COUNT; step++) {
        int32_t candidate = (position + step) % COUNT;
        const char* code = getInfo(indexAtPosition(candidate)).code;
        if (tolower((unsigned char)code[0]) == letter)
            return candidate;
    }
    return position;
}

// Latitude 0 and longitude 90 give about (1, 0, 0); at latitude 90 the cosine is about 0, so the
// vector is about (0, 1, 0) whatever the longitude.
void CountryTable::getDirection(int32_t index, float (&direction)[3]) {
    const CountryInfo& info = getInfo(index);
    float latitude = float(info.latitude / 90.0 * HALF_PI_D);
    float longitude = float(info.longitude / 180.0 * PI_D);
    direction[0] = cosf(latitude) * sinf(longitude);
    direction[1] = sinf(latitude);
    direction[2] = -cosf(latitude) * cosf(longitude);
}

UString CountryTable::getLabel(const Language& language, int32_t position) {
    int32_t index = indexAtPosition(position);
    return formatString("%s (%s)", getInfo(index).code,
                        language.getText(Language::StringsEnum(Language::COUNTRYNONE + index)));
}

UString CountryTable::getLabel(int32_t position) { return getLabel(*qel->language, position); }
