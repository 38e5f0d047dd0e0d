// A lint over the country records: every code in its row, the rows whose coordinates are fixed,
// and coordinates that are points on the globe given to two decimals.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "language/CountryTable.h"

namespace {

// A code's position in this list is its row number, so AF is row 1 and ZW row 240. The compiler
// joins the pieces into one string, which is why each piece but the last ends in a space: without
// it the last code of one line and the first of the next would fuse.
const char* const ROW_CODES =
    "-- AF AL DZ AS AD AO AI AQ AG AR AM AW AU AT AZ BS BH BD BB BY BE BZ BJ BM BT BO BA BW BV BR IO BN BG BF BI "
    "KH CM CA CV KY CF TD CL CN CX CC CO KM CG CD CK CR CI HR CU CY CZ DK DJ DM DO TP EC EG SV GQ ER EE ET FK FO "
    "FJ FI FR FX GF PF TF GA GM GE DE GH GI GR GL GD GP GU GT GN GW GY HT HM VA HN HK HU IS IN ID IR IQ IE IL IT "
    "JM JP JO KZ KE KI KP KR KW KG LA LV LB LS LR LY LI LT LU MO MK MG MW MY MV ML MT MH MQ MR MU YT MX FM MD MC "
    "MN MS MA MZ MM NA NR NP NL AN NC NZ NI NE NG NU NF MP NO OM PK PW PA PG PY PE PH PN PL PT PR QA RE RO RU RW "
    "KN LC VC WS SM ST SA SN SC SL SG SK SI SB SO ZA GS ES LK SH PM SD SR SJ SZ SE CH SY TW TJ TZ TH TG TK TO TT "
    "TN TR TM TC TV UG UA AE GB US UM UY UZ VU VE VN VG VI WF EH YE RS ME ZM ZW";

bool twoDecimals(float degrees) {
    // Widening to double first keeps the product from adding a float rounding error. The tolerance
    // covers the error already in the float: near 180 it is at most about 7.6e-6 degrees, or
    // 7.6e-4 after scaling, while a third decimal such as 34.461 misses by 0.1.
    double hundredths = static_cast<double>(degrees) * 100.0;
    return std::fabs(hundredths - std::round(hundredths)) < 1e-3;
}

TEST(CountryTableLint, RowsHoldTheirCodesAndPointsOnTheGlobe) {
    std::istringstream list(ROW_CODES);
    std::string code;
    std::set<std::string> seen;
    int32_t row = 0;
    for (; list >> code; ++row) {
        // Stops before getInfo is asked for a row past the table when the list is the longer one;
        // a shorter list shows up in the count after the loop.
        ASSERT_LT(row, CountryTable::COUNT);
        const CountryInfo& info = CountryTable::getInfo(row);
        SCOPED_TRACE(code);
        EXPECT_EQ(std::string(info.code), code) << row;
        EXPECT_TRUE(seen.insert(info.code).second);
        EXPECT_TRUE(info.latitude >= -90.0f && info.latitude <= 90.0f) << info.latitude;
        EXPECT_TRUE(info.longitude >= -180.0f && info.longitude <= 180.0f) << info.longitude;
        EXPECT_TRUE(twoDecimals(info.latitude)) << info.latitude;
        EXPECT_TRUE(twoDecimals(info.longitude)) << info.longitude;
    }
    EXPECT_EQ(row, CountryTable::COUNT);
    EXPECT_EQ(seen.size(), static_cast<size_t>(CountryTable::COUNT));
}

TEST(CountryTableLint, FixedRowsAreExact) {
    const struct {
        int32_t row;
        const char* code;
        float latitude, longitude;
    } rows[] = {{0, "--", 0.00f, 0.00f},      {1, "AF", 34.46f, 69.18f},     {8, "AQ", -80.00f, 0.00f},
                {13, "AU", -34.75f, 149.13f}, {30, "BR", -14.21f, -46.08f},  {82, "DE", 52.50f, 13.41f},
                {109, "JP", 36.00f, 138.00f}, {155, "NZ", -40.68f, 174.76f}, {224, "GB", 51.60f, 0.08f},
                {225, "US", 40.51f, -76.96f}, {237, "RS", 44.83f, 20.61f},   {240, "ZW", -16.28f, 31.03f}};
    for (const auto& r : rows) {
        const CountryInfo& info = CountryTable::getInfo(r.row);
        SCOPED_TRACE(r.code);
        EXPECT_EQ(std::string(info.code), r.code);
        // Compared without tolerance: the same decimal literal gives the same float.
        EXPECT_EQ(info.latitude, r.latitude);
        EXPECT_EQ(info.longitude, r.longitude);
    }
}

} // namespace
