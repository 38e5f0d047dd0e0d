/*
 * Extends the number item with a jump by typed letter and copies the chosen country into the
 * settings. Arrow clicks and letters both end in bPressed, which triggers the copy.
 */
#include "menu/items/MenuCountry.h"

#include <cmath>
#include <cstring>

#include "app/AngleHelpers.h"
#include "app/Global.h"
#include "engine/Angles.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "language/CountryTable.h"
#include "render/FontQuad.h"

int32_t countryOrder(int32_t position) { return CountryTable::indexAtPosition(position); }

MenuCountry::MenuCountry(float x, float y, float z, const UString& caption, const UString& tooltip, int32_t* position)
    : MenuInt(x, y, z, caption, tooltip, position, 0, CountryTable::LAST_POSITION, 1) {
    setWidth(512);
}

MenuCountry::~MenuCountry() {}

void MenuCountry::tick(double time, double dt) {
    MenuInt::tick(time, dt);

    QelInput* input = qel->input;
    char c = input ? input->getCharForKey(input->getKeyPressed()) : 0;
    if (bHover && c != 0) {
        *pValue = CountryTable::nextPositionForLetter(*pValue, static_cast<unsigned char>(c));
        // Set directly instead of through onClick, so a typed letter makes no click sound.
        bPressed = true;
    }

    // The flag stays set until wasPressed takes it, so the same values may be written in several
    // ticks.
    if (bPressed) {
        const CountryInfo& country = CountryTable::getInfo(countryOrder(*pValue));
        // Exactly two bytes are copied, without a terminator.
        memcpy(global->hst.countryCode, country.code, 2);
        // Degrees become radians: longitude 90 gives pi/2 and latitude 45 gives pi/4.
        V3 direction = unitVectorFromAngles(static_cast<float>(country.longitude / 180.0 * PI_D),
                                            static_cast<float>(country.latitude / 90.0 * HALF_PI_D));
        global->hst.countryDirection[0] = direction.x;
        global->hst.countryDirection[1] = direction.y;
        global->hst.countryDirection[2] = direction.z;
    }
}

void MenuCountry::renderValue(float x, float y, float z) {
    drawTextAt(V3(x, y, z), scale, colorCurrent, FONT_CENTER | FONT_VCENTER, CountryTable::getLabel(*pValue));
}
