#include <gtest/gtest.h>

#include <cmath>

#include "engine/Angles.h"
#include "engine/DateTime.h"
#include "engine/Matrix.h"
#include "engine/UColor.h"
#include "engine/V3.h"

namespace {

void expectNear(const V3& a, const V3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Exact sines and cosines for right angles, so 90-degree rotations have true zeros on the
// diagonal (the case a single leading row exchange cannot invert).
float exactCos(float a) {
    float c = std::cos(a);
    return std::fabs(c) < 1e-6f ? 0.0f : c;
}
float exactSin(float a) {
    float s = std::sin(a);
    return std::fabs(s) < 1e-6f ? 0.0f : s;
}

Matrix rotationX(float a) {
    Matrix m;
    m.at(1, 1) = exactCos(a);
    m.at(1, 2) = -exactSin(a);
    m.at(2, 1) = exactSin(a);
    m.at(2, 2) = exactCos(a);
    return m;
}
Matrix rotationY(float a) {
    Matrix m;
    m.at(0, 0) = exactCos(a);
    m.at(0, 2) = exactSin(a);
    m.at(2, 0) = -exactSin(a);
    m.at(2, 2) = exactCos(a);
    return m;
}
Matrix rotationZ(float a) {
    Matrix m;
    m.at(0, 0) = exactCos(a);
    m.at(0, 1) = -exactSin(a);
    m.at(1, 0) = exactSin(a);
    m.at(1, 1) = exactCos(a);
    return m;
}
Matrix product(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a.at(i, k) * b.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

} // namespace

TEST(Easing, EndsAndMiddles) {
    // Values at t = 0, 0.5 and 1 of each of the nine shapes.
    struct {
        int type;
        float at0, atHalf, at1;
    } cases[] = {
        {EASE_LINEAR, 0, 0.5f, 1},
        {EASE_SLOW_START, 0, 0.25f, 1},
        {EASE_SLOW_END, 0, 0.75f, 1},
        {EASE_SINE_SLOW_END, 0, std::sqrt(0.5f), 1},
        {EASE_SINE_SLOW_START, 0, 1 - std::sqrt(0.5f), 1},
        {EASE_SINE_SLOW_BOTH, 0, 0.5f, 1},
        {EASE_SINE_THERE_BACK, 0, 1, 0},
        {EASE_LINEAR_THERE_BACK, 0, 1, 0},
        {EASE_PARABOLA_THERE_BACK, 0, 1, 0},
    };
    V3 from(1, -2, 3), to(5, 6, -7);
    for (auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_NEAR(easeFactor(0.0f, c.type), c.at0, 1e-6f);
        EXPECT_NEAR(easeFactor(0.5f, c.type), c.atHalf, 1e-6f);
        EXPECT_NEAR(easeFactor(1.0f, c.type), c.at1, 1e-6f);
        // t is clamped before easing: below 0 behaves as 0, above 1 as 1.
        expectNear(V3(from, to, -1.0f, c.type), V3(from, to, 0.0f, c.type));
        expectNear(V3(from, to, 2.0f, c.type), V3(from, to, 1.0f, c.type));
        expectNear(V3(from, to, 0.5f, c.type), from + (to - from) * c.atHalf);
    }
    // Slow-start shapes lag behind linear before the middle, slow-end ones lead.
    EXPECT_LT(easeFactor(0.25f, EASE_SLOW_START), 0.25f);
    EXPECT_LT(easeFactor(0.25f, EASE_SINE_SLOW_START), 0.25f);
    EXPECT_GT(easeFactor(0.25f, EASE_SLOW_END), 0.25f);
    EXPECT_GT(easeFactor(0.25f, EASE_SINE_SLOW_END), 0.25f);
    EXPECT_LT(easeFactor(0.25f, EASE_SINE_SLOW_BOTH), 0.25f);
    EXPECT_GT(easeFactor(0.75f, EASE_SINE_SLOW_BOTH), 0.75f);
}

TEST(V3, Geometry) {
    EXPECT_EQ(normalize(V3(0, 0, 0)), V3(0, 0, 0));
    expectNear(normalize(V3(3, 0, 4)), V3(0.6f, 0, 0.8f));
    EXPECT_EQ(crossProduct(V3(1, 0, 0), V3(0, 1, 0)), V3(0, 0, 1));
    EXPECT_FALSE(isWithinRadius(V3(0, 0, 0), V3(3, 4, 0), 5.0f));
    EXPECT_TRUE(isWithinRadius(V3(0, 0, 0), V3(3, 4, 0), 5.001f));
    expectNear(rotateAboutZ(V3(1, 0, 2), PI / 2), V3(0, 1, 2));
    // X first: (0, 1, 0) goes to (0, 0, 1); then Y turns that z into x.
    expectNear(rotateAboutXThenY(V3(0, 1, 0), PI / 2, PI / 2), V3(1, 0, 0));
    Matrix m;
    m.m[12] = 10;
    m.m[13] = 20;
    m.m[14] = 30;
    expectNear(transformPoint(V3(1, 2, 3), m), V3(11, 22, 33));
    // The Bezier curve starts and ends at its end points and follows the tangents.
    V3 s(0, 0, 0), st(1, 0, 0), e(3, 3, 0), et(0, 1, 0);
    expectNear(V3(s, st, e, et, 0.0f), s);
    expectNear(V3(s, st, e, et, 1.0f), e);
    expectNear(V3(s, st, e, et, 2.0f), e);
    // Middle of the cubic: (P0 + 3 P1 + 3 P2 + P3) / 8 with P1 = (1,0), P2 = (3,2).
    expectNear(V3(s, st, e, et, 0.5f), V3((0 + 3 + 9 + 3) / 8.0f, (0 + 0 + 6 + 3) / 8.0f, 0));
}

TEST(Matrix, InverseRoundTrips) {
    Matrix translated;
    translated.m[12] = 5;
    translated.m[13] = -3;
    translated.m[14] = 2;
    Matrix scaled;
    scaled.at(0, 0) = 2;
    scaled.at(1, 1) = 0.5f;
    scaled.at(2, 2) = -4;
    Matrix swapped; // element (0,0) zero, (1,0) not: needs a row exchange
    swapped.at(0, 0) = 0;
    swapped.at(0, 1) = 1;
    swapped.at(1, 0) = 1;
    swapped.at(1, 1) = 0;
    Matrix deepPivot; // zero leading entries in rows 0 and 1 of the first column
    deepPivot.at(0, 0) = 0;
    deepPivot.at(0, 2) = 1;
    deepPivot.at(2, 0) = 1;
    deepPivot.at(2, 2) = 0;
    struct {
        const char* name;
        Matrix m;
    } cases[] = {
        {"identity", Matrix()},
        {"translation", translated},
        {"scale", scaled},
        {"rotation x 90", rotationX(PI / 2)},
        {"rotation y 90", rotationY(PI / 2)},
        {"rotation z 90", rotationZ(PI / 2)},
        {"rotation x -90", rotationX(-PI / 2)},
        {"rotation y 180", rotationY(PI)},
        {"row exchange", swapped},
        {"pivot from row 2", deepPivot},
        {"combined", product(translated, product(rotationX(PI / 2), product(rotationY(0.3f), scaled)))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix inverse;
        ASSERT_TRUE(Matrix::invert(inverse, c.m));
        Matrix id = product(c.m, inverse);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(id.m[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5f) << i;
    }
}

TEST(Matrix, SingularIsRefused) {
    Matrix zeroColumn;
    zeroColumn.at(0, 2) = 0;
    zeroColumn.at(1, 2) = 0;
    zeroColumn.at(2, 2) = 0;
    zeroColumn.at(3, 2) = 0;
    Matrix equalRows;
    for (int c = 0; c < 4; ++c)
        equalRows.at(1, c) = equalRows.at(0, c);
    Matrix out;
    EXPECT_FALSE(Matrix::invert(out, zeroColumn));
    EXPECT_FALSE(Matrix::invert(out, equalRows));
}

TEST(Matrix, LookAtRotation) {
    // Looking down -z with y up is the identity view.
    Matrix r = lookAtRotation(V3(0, 0, 10), V3(0, 0, 0), V3(0, 1, 0));
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(r.m[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-6f) << i;
    // Looking along +x: the view's forward (-z) is +x, its right (x) is +z.
    Matrix side = lookAtRotation(V3(0, 0, 0), V3(5, 0, 0), V3(0, 1, 0));
    expectNear(transformPoint(V3(1, 0, 0), side), V3(0, 0, -1));
    expectNear(transformPoint(V3(0, 0, 1), side), V3(1, 0, 0));
    expectNear(transformPoint(V3(0, 1, 0), side), V3(0, 1, 0));
}

TEST(UColor, PackingAndLerp) {
    UColor c(1, 2, 3, 4);
    EXPECT_EQ(c.toUint32(), 0x04030201u);
    EXPECT_EQ(UColor::fromUint32(0x04030201u), c);
    EXPECT_EQ(lerpColor(UColor(0, 255, 10, 200), UColor(255, 0, 10, 100), 0.5f), UColor(127, 127, 10, 150));
    EXPECT_EQ(lerpColor(UColor(0, 0, 0, 0), UColor(255, 255, 255, 255), 1.0f), UColor(255, 255, 255, 255));
    EXPECT_EQ(lerpColor(UColor(9, 9, 9, 9), UColor(255, 255, 255, 255), 0.0f), UColor(9, 9, 9, 9));
}

TEST(DateTime, StampInUtc) {
    struct {
        int64_t seconds;
        const char* stamp;
    } cases[] = {
        {0, "1970-01-01 00.00.00"},
        {951782400 + 3600 * 13 + 60 * 5 + 9, "2000-02-29 13.05.09"},
        {-1, "1969-12-31 23.59.59"},
        {4102444800LL, "2100-01-01 00.00.00"},
    };
    for (auto& c : cases)
        EXPECT_EQ(makeDateTimeStamp(DateTime(c.seconds)), c.stamp) << c.seconds;
    // The clock is now-ish and stamps in the same format.
    DateTime now;
    EXPECT_GT(now.seconds, 1600000000);
    EXPECT_EQ(makeDateTimeStamp(now).size(), 19u);
}
