/*
 * Small value types for points, colours, boxes and 4x4 matrices, with the scalar helpers that go
 * with them. Everything works on copies and holds no shared state, so calls need no order. Vector2
 * and Vector3 convert into each other implicitly, which lets 2D and 3D code mix freely.
 * LookRotationEuler builds on the vector operators, Clamp and Repeat. Matrix4x4 treats points as
 * columns, and its product, translation and point transform depend on that convention.
 */
#pragma once
#include <algorithm>
#include <array>
#include <cmath>

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison of the floats, with no tolerance; results that took different arithmetic
    // routes may differ in the last bit.
    bool operator==(const Vector2& o) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    // A length of 1e-6 or less gives the zero vector rather than a division by almost nothing, so
    // the result has length 1 or exactly 0.
    Vector2 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vector2{}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped, unlike Mathf::Lerp: from x = 0 to x = 10, t = 1.5 gives 15.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use in both directions: going to Vector2 drops z, so a trip through
    // Vector2 and back comes out with z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    operator Vector2() const { return {x, y}; }
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3& o) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Same cut-off as in Vector2; LookRotationEuler relies on the exact zero to recognise a
    // forward without direction.
    Vector3 normalized() const { float m = magnitude(); return m > 1e-6f ? *this / m : Vector3{}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
};

inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0..255 to 0..1, so 51 becomes 0.2. Values outside the byte range are not clamped.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    bool operator==(const Color& o) const = default;
    // Channel by channel, alpha included: white leaves the other colour unchanged, and an alpha of
    // 0.5 halves the other's alpha.
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

// Axis-aligned box in world space, as renderers and colliders report it.
struct Bounds {
    // The extents are half sizes: center.x = 5 with extents.x = 2 spans 3 to 7, and size().x is 4.
    Vector3 center, extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2; }
    // x and y only: the board and windows are flat.
    bool Contains2D(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// The lower bound is applied last, so it wins if lo is greater than hi.
inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of dividing by zero. The ends may run downward: from 10 to 0, the
// value 2.5 gives -7.5 / -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// The tolerance grows with the larger magnitude but never drops below 1e-5: near 0 it is 0.00001,
// near 1000 it is 0.01.
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }
// Returning the target itself once it is within reach prevents overshoot: 9 towards 10 by at most
// 3 ends on 10, not 12. maxDelta is expected to be non-negative.
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
inline int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Taking the floor, not truncating, wraps negative input upward: -30 with length 360 gives -30 +
// 360 = 330. The length must not be 0.
inline float Repeat(float t, float length) { return t - std::floor(t / length) * length; }
// Rises to length and falls back, with a period of twice the length: for length 3, t = 4 gives 3 -
// |4 - 3| = 2.
inline float PingPong(float t, float length) { float r = Repeat(t, length * 2); return length - std::fabs(r - length); }

// Euler degrees (turned about z, then x, then y; each in [0, 360)) of the rotation whose
// forward axis (z) points along `forward` and whose up axis (y) leans as near `up` as it can.
// A zero forward gives no turn; an up along the forward falls back to the world's y.
inline Vector3 LookRotationEuler(const Vector3& forward, const Vector3& up) {
    auto cross = [](const Vector3& a, const Vector3& b) {
        return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    };
    Vector3 z = forward.normalized();
    if (z.sqrMagnitude() == 0) return {};
    Vector3 x = cross(up, z);
    // The cross product vanishes when up is zero or parallel to the forward. World y stands in
    // first; if the forward itself runs along y, that vanishes too and world z is used.
    if (x.sqrMagnitude() < 1e-10f) x = cross(Vector3(0, 1, 0), z);
    if (x.sqrMagnitude() < 1e-10f) x = cross(Vector3(0, 0, 1), z);
    x = x.normalized();
    // z and x are perpendicular unit vectors here, so y has length 1 without another
    // normalization.
    Vector3 y = cross(z, x);
    // Rounding can push the component just past 1, where asin would return NaN. The minus sign
    // makes a downward forward a positive pitch.
    float sp = Clamp(-z.y, -1.0f, 1.0f);
    float pitch = std::asin(sp), yaw, roll;
    if (std::cos(pitch) > 1e-4f) {
        yaw = std::atan2(z.x, z.z);
        roll = std::atan2(x.y, y.y);
    } else {
        // Looking straight along y: yaw and roll turn about the same axis; roll takes it all.
        yaw = 0;
        // For forward (0, 1, 0) and up (0, 0, 1), x is (-1, 0, 0) and sp is -1, giving about (270,
        // 0, 180) degrees.
        roll = std::atan2(x.z * sp, x.x);
    }
    auto deg = [](float r) {
        // A tiny negative angle plus 360 can round to exactly 360 in a float; the check below
        // turns that into 0 to keep the range half open.
        float d = Repeat(r * Rad2Deg, 360.0f);
        return d >= 360.0f ? 0.0f : d;
    };
    return {deg(pitch), deg(yaw), deg(roll)};
}
}  // namespace Mathf

// A 4x4 matrix, row-major: m[row][column].
struct Matrix4x4 {
    // Starts as all zeros, not identity; the product sums into a fresh matrix and needs this.
    std::array<std::array<float, 4>, 4> m{};
    float& operator()(int row, int column) { return m[row][column]; }
    float operator()(int row, int column) const { return m[row][column]; }
    bool operator==(const Matrix4x4& o) const = default;
    // Blends element by element with t unclamped. Halfway between two rotations is in general not
    // a pure rotation.
    static Matrix4x4 Lerp(const Matrix4x4& a, const Matrix4x4& b, float t) {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r.m[i][j] = a.m[i][j] + t * (b.m[i][j] - a.m[i][j]);
        return r;
    }
    static Matrix4x4 Identity() {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
        return r;
    }
    static Matrix4x4 Translation(const Vector3& t) {
        Matrix4x4 r = Identity();
        r.m[0][3] = t.x;
        r.m[1][3] = t.y;
        r.m[2][3] = t.z;
        return r;
    }
    // The right-hand matrix acts on a point first: (A * B) applied to p is A applied to the result
    // of B.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                for (int k = 0; k < 4; ++k) r.m[i][j] += m[i][k] * o.m[k][j];
        return r;
    }
    Vector3 MultiplyPoint(const Vector3& p) const {
        const float w = m[3][0] * p.x + m[3][1] * p.y + m[3][2] * p.z + m[3][3];
        // Perspective divide. Matrices with a last row of 0, 0, 0, 1 have w = 1 and are
        // unaffected; w = 0 skips the division.
        const float iw = w != 0 ? 1 / w : 1;
        return {(m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3]) * iw,
                (m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3]) * iw,
                (m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]) * iw};
    }
    // The inverse by elimination; a singular matrix answers zero everywhere.
    Matrix4x4 Inverse() const {
        // Row steps that reduce a to the identity are repeated on r, which starts as the identity
        // and so ends as the inverse.
        Matrix4x4 a = *this, r = Identity();
        for (int c = 0; c < 4; ++c) {
            // Taking the largest entry left in the column limits rounding error and lets a zero on
            // the diagonal pass when a lower row can be swapped in.
            int pivot = c;
            for (int i = c + 1; i < 4; ++i)
                if (std::fabs(a.m[i][c]) > std::fabs(a.m[pivot][c])) pivot = i;
            if (std::fabs(a.m[pivot][c]) < 1e-12f) return {};
            std::swap(a.m[c], a.m[pivot]);
            std::swap(r.m[c], r.m[pivot]);
            const float inv = 1 / a.m[c][c];
            for (int j = 0; j < 4; ++j) {
                a.m[c][j] *= inv;
                r.m[c][j] *= inv;
            }
            for (int i = 0; i < 4; ++i) {
                if (i == c) continue;
                // Copied first, because the loop below overwrites a.m[i][c] when j reaches c.
                const float f = a.m[i][c];
                if (f == 0) continue;
                for (int j = 0; j < 4; ++j) {
                    a.m[i][j] -= f * a.m[c][j];
                    r.m[i][j] -= f * r.m[c][j];
                }
            }
        }
        return r;
    }
};
