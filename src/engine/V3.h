#pragma once
// Three floats: positions, directions, scales and rotations (radians) throughout the engine.
// Passed and returned by value.
#include <cmath>

class Matrix;

// Eased interpolation shapes; t is clamped to [0, 1] before easing.
enum EasingType {
    EASE_LINEAR = 0, // t
    EASE_SLOW_START = 1, // t^2
    EASE_SLOW_END = 2, // 1 - (1 - t)^2
    EASE_SINE_SLOW_END = 3, // sin(t*pi/2)
    EASE_SINE_SLOW_START = 4, // 1 - cos(t*pi/2)
    EASE_SINE_SLOW_BOTH = 5, // (1 - cos(t*pi)) / 2
    EASE_SINE_THERE_BACK = 6, // sin(t*pi): 0, 1 at the middle, 0
    EASE_LINEAR_THERE_BACK = 7, // triangle
    EASE_PARABOLA_THERE_BACK = 8 // 1 - (1 - 2t)^2
};

// The eased factor of t (clamped to [0, 1]) for one of the types above; an unknown type is
// linear.
float easeFactor(float t, int easingType);

class V3 {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    V3() = default;
    V3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // from + (to - from) * easeFactor(t, easingType), per component.
    V3(const V3& from, const V3& to, float t, int easingType);
    // Point of the cubic Bezier curve with control points start, start + startTangent,
    // end - endTangent, end (de Casteljau with linear steps; t clamped to [0, 1]).
    V3(const V3& start, const V3& startTangent, const V3& end, const V3& endTangent, float t);

    V3 operator+(const V3& o) const { return V3(x + o.x, y + o.y, z + o.z); }
    V3 operator-(const V3& o) const { return V3(x - o.x, y - o.y, z - o.z); }
    V3 operator-() const { return V3(-x, -y, -z); }
    V3 operator*(float s) const { return V3(x * s, y * s, z * s); }
    V3& operator+=(const V3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    V3& operator-=(const V3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    V3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(const V3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const V3& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    float dot(const V3& o) const { return x * o.x + y * o.y + z * o.z; }
};

// The matrix applied to (p, 1), without division by w.
V3 transformPoint(const V3& p, const Matrix& m);
// Strictly inside: points exactly r apart are not within r.
bool isWithinRadius(const V3& a, const V3& b, float r);
V3 crossProduct(const V3& a, const V3& b);
// Unit vector; the zero vector stays zero.
V3 normalize(const V3& v);
// Rotates about X by angleX, then about Y by angleY.
V3 rotateAboutXThenY(const V3& v, float angleY, float angleX);
V3 rotateAboutZ(const V3& v, float angle);
