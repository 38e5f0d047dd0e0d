#pragma once
// A 4x4 float matrix in OpenGL (column-major) order: row r, column c at index 4*c + r; the
// translation sits at 12, 13 and 14. Constructed as the identity.
#include "V3.h"

class Matrix {
public:
    float m[16];

    // Inline: objects build their matrices every frame, and a call per matrix cost more than
    // filling it.
    Matrix() : m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}
    float& at(int row, int column) { return m[4 * column + row]; }
    float at(int row, int column) const { return m[4 * column + row]; }

    // Gauss-Jordan elimination with partial pivoting. False when the source is singular
    // (no non-zero pivot in a column); the destination must then not be used.
    static bool invert(Matrix& destination, const Matrix& source);
};

// The rotation part of the standard look-at view: rows s, u and -f, where f is the unit
// direction from eye to target, s = normalize(f x up) and u = s x f.
Matrix lookAtRotation(const V3& eye, const V3& target, const V3& up);
