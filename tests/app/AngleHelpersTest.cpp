// The signed shortest turn between two angles, and the globe vector of a longitude and latitude.
#include <gtest/gtest.h>

#include <cmath>

#include "app/AngleHelpers.h"
#include "engine/Angles.h"
#include "language/CountryTable.h"
#include "language/Language.h"

namespace {

// The expected turn is b - a brought within half a turn either way: from 0.1 to 2 PI - 0.1 the
// plain difference is 2 PI - 0.2, and taking off a whole turn leaves -0.2. An exact half turn
// comes back with the sign opposite to b - a, so 0 to PI gives -PI.
TEST(AngleHelpers, ShortestTurn) {
    const struct {
        float a, b, expected;
    } cases[] = {
        {0, PI / 2, PI / 2},
        {PI / 2, 0, -PI / 2},
        {0.1f, 2 * PI - 0.1f, -0.2f},
        {2 * PI - 0.1f, 0.1f, 0.2f},
        {-0.1f, 0.1f, 0.2f},
        {1, 1, 0},
        {0, PI, -PI},
        {PI, 0, PI},
        {10 * PI + 0.1f, 0.2f, 0.1f},
        {-PI / 2, 0, PI / 2},
        {1e30f, 1e30f, 0},
        {3 * PI / 2, 0, PI / 2},
    };
    for (const auto& c : cases) {
        float d = angleDifference(c.a, c.b);
        EXPECT_NEAR(d, c.expected, 1e-4) << c.a << " to " << c.b;
        // No turn may be longer than half a circle, however large the angles are; the slack is for
        // float rounding.
        EXPECT_LE(std::fabs(d), PI + 1e-5f);
    }
}

// Longitude 0 and latitude 0 point along -z, a quarter turn of longitude leads to +x, and a
// quarter turn of latitude to +y.
TEST(AngleHelpers, GlobeVectorMatchesTheCountryTable) {
    const struct {
        float longitude, latitude;
        V3 expected;
    } cases[] = {{0, 0, V3(0, 0, -1)}, {PI / 2, 0, V3(1, 0, 0)}, {0, PI / 2, V3(0, 1, 0)}, {PI, 0, V3(0, 0, 1)}};
    for (const auto& c : cases) {
        V3 v = unitVectorFromAngles(c.longitude, c.latitude);
        EXPECT_NEAR(v.x, c.expected.x, 1e-6);
        EXPECT_NEAR(v.y, c.expected.y, 1e-6);
        EXPECT_NEAR(v.z, c.expected.z, 1e-6);
    }
    for (Language::StringsEnum id :
         {Language::COUNTRYDE, Language::COUNTRYUS, Language::COUNTRYJP, Language::COUNTRYAQ}) {
        int32_t index = id - Language::COUNTRYNONE;
        const CountryInfo& info = CountryTable::getInfo(index);
        float direction[3];
        CountryTable::getDirection(index, direction);
        // The table keeps degrees, while the helper takes radians.
        V3 v = unitVectorFromAngles(float(info.longitude * PI_D / 180), float(info.latitude * PI_D / 180));
        EXPECT_NEAR(v.x, direction[0], 1e-5) << info.code;
        EXPECT_NEAR(v.y, direction[1], 1e-5) << info.code;
        EXPECT_NEAR(v.z, direction[2], 1e-5) << info.code;
    }
}

} // namespace
