/*
 * Inverts matrices by row operations and builds view rotations. invert() reduces a copy of the
 * source to the identity, one column at a time, and repeats each operation on the destination,
 * which starts as the identity and ends as the inverse. As the copy is taken first, both arguments
 * may be the same matrix.
 */
#include "Matrix.h"

#include <cmath>
#include <utility>

bool Matrix::invert(Matrix& destination, const Matrix& source) {
    Matrix work = source;
    destination = Matrix();
    for (int k = 0; k < 4; ++k) {
        // Largest remaining entry of the column as pivot: any invertible matrix gets through,
        // rotations about x or y included, and the elimination stays well conditioned.
        int pivotRow = k;
        float best = std::fabs(work.at(k, k));
        for (int r = k + 1; r < 4; ++r) {
            float v = std::fabs(work.at(r, k));
            if (v > best) {
                best = v;
                pivotRow = r;
            }
        }
        if (best == 0.0f)
            return false;
        if (pivotRow != k) {
            for (int c = 0; c < 4; ++c) {
                std::swap(work.at(k, c), work.at(pivotRow, c));
                std::swap(destination.at(k, c), destination.at(pivotRow, c));
            }
        }
        float inv = 1.0f / work.at(k, k);
        for (int c = 0; c < 4; ++c) {
            work.at(k, c) *= inv;
            destination.at(k, c) *= inv;
        }
        // Rounding can leave the scaled pivot slightly off 1; the exact value lets the elimination
        // below cancel this column fully.
        work.at(k, k) = 1.0f;
        for (int r = 0; r < 4; ++r) {
            if (r == k)
                continue;
            float f = work.at(r, k);
            if (f == 0.0f)
                continue;
            for (int c = 0; c < 4; ++c) {
                work.at(r, c) -= f * work.at(k, c);
                destination.at(r, c) -= f * destination.at(k, c);
            }
        }
    }
    return true;
}

// The eye and target must differ and up must not be parallel to the line between them, or a cross
// product vanishes. Looking along (0,0,-1) with up (0,1,0) gives the identity.
Matrix lookAtRotation(const V3& eye, const V3& target, const V3& up) {
    V3 f = normalize(target - eye);
    V3 s = normalize(crossProduct(f, up));
    V3 u = crossProduct(s, f);
    Matrix r;
    r.m[0] = s.x;
    r.m[4] = s.y;
    r.m[8] = s.z;
    r.m[1] = u.x;
    r.m[5] = u.y;
    r.m[9] = u.z;
    r.m[2] = -f.x;
    r.m[6] = -f.y;
    r.m[10] = -f.z;
    r.m[3] = r.m[7] = r.m[11] = r.m[12] = r.m[13] = r.m[14] = 0.0f;
    r.m[15] = 1.0f;
    return r;
}
