// Matrices and the object coordinate system (arbitrary-axis rule).
#include <cmath>

#include "dxf/dxf.h"
#include "dxf/ic.h"

namespace velmorak::dxf {

Matris44 Matris44::oteleme(double x, double y, double z) {
    Matris44 r;
    r(0, 3) = x;
    r(1, 3) = y;
    r(2, 3) = z;
    return r;
}

Matris44 Matris44::olcekleme(double sx, double sy, double sz) {
    Matris44 r;
    r(0, 0) = sx;
    r(1, 1) = sy;
    r(2, 2) = sz;
    return r;
}

// Angle in radians; a positive turn is counter-clockwise seen from +Z, so PI/2 takes (1, 0, 0) to
// (0, 1, 0).
Matris44 Matris44::z_donme(double a) {
    Matris44 r;
    double c = std::cos(a), s = std::sin(a);
    r(0, 0) = c;
    r(0, 1) = -s;
    r(1, 0) = s;
    r(1, 1) = c;
    return r;
}

Matris44 Matris44::operator*(const Matris44& b) const {
    Matris44 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double t = 0;
            for (int k = 0; k < 4; ++k) t += (*this)(i, k) * b(k, j);
            r(i, j) = t;
        }
    return r;
}

// The fourth row is never read, so there is no perspective divide.
Vec3 Matris44::nokta(const Vec3& p) const {
    return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
            m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
            m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

// Leaves out the translation column: moving a drawing must not change a direction. Scaling still
// changes the length.
Vec3 Matris44::yon(const Vec3& v) const {
    return {m[0] * v.x + m[1] * v.y + m[2] * v.z,
            m[4] * v.x + m[5] * v.y + m[6] * v.z,
            m[8] * v.x + m[9] * v.y + m[10] * v.z};
}

Ocs::Ocs(const Vec3& e) {
    Vec3 n = birimle(e);
    // birimle gives the zero vector for a zero input, which would leave no axes to build on, so
    // world Z stands in.
    if (uzunluk(n) == 0) n = {0, 0, 1};
    uz = n;
    // Arbitrary-axis rule: the world Y axis is the reference when the normal
    // lies close to the world Z axis, else world Z.
    constexpr double esik = 1.0 / 64.0;
    Vec3 ax = (std::fabs(n.x) < esik && std::fabs(n.y) < esik) ? capraz({0, 1, 0}, n)
                                                              : capraz({0, 0, 1}, n);
    ux = birimle(ax);
    // With n = (0, 0, -1), ux is (-1, 0, 0) and uy is (0, 1, 0): object point (5, 2, 0) lies at
    // (-5, 2, 0) in the world.
    uy = birimle(capraz(n, ux));
}

bool Ocs::birim_mi() const {
    // Exact comparison is enough: a normal that is merely close takes the full calculation.
    return uz.x == 0 && uz.y == 0 && uz.z == 1;
}

Vec3 Ocs::dunyaya(const Vec3& p) const {
    if (birim_mi()) return p;
    return {ux.x * p.x + uy.x * p.y + uz.x * p.z, ux.y * p.x + uy.y * p.y + uz.y * p.z,
            ux.z * p.x + uy.z * p.y + uz.z * p.z};
}

Vec3 Ocs::nesneye(const Vec3& p) const {
    if (birim_mi()) return p;
    // The axes are orthonormal, so dot products with them undo dunyaya, up to rounding.
    return {nokta_carpim(p, ux), nokta_carpim(p, uy), nokta_carpim(p, uz)};
}

}  // namespace velmorak::dxf
