// Private helpers shared by the files of the DXF library.
#pragma once

#include <cmath>

#include "dxf/dxf.h"

namespace velmorak::dxf {

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double nokta_carpim(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: X cross Y gives +Z, and swapping the arguments flips the sign. Ocs depends on
// this for right-handed axes.
inline Vec3 capraz(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double uzunluk(const Vec3& a) { return std::sqrt(nokta_carpim(a, a)); }
// A zero vector comes back as zero instead of dividing by zero. The Ocs constructor tests for that
// result, so keep it when changing this.
inline Vec3 birimle(const Vec3& a) {
    double l = uzunluk(a);
    return l > 0 ? a * (1.0 / l) : Vec3{0, 0, 0};
}
inline double mesafe(const Vec3& a, const Vec3& b) { return uzunluk(a - b); }

constexpr double PI = 3.14159265358979323846;
constexpr double TAM_TUR = 2 * PI;

}  // namespace velmorak::dxf
