// math.h: the small vector, colour and rotation types the scene uses. No dependencies.
#pragma once

#include <cmath>
#include <cstdint>

namespace host {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    Vec3& operator+=(Vec3 b) { return *this = *this + b; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
};

// A rotation as a 3x3 matrix. Scenes give rotations as Euler angles in degrees; the usual 2D cases
// are a turn about z and a half turn about y (a unit that faces the other way).
struct Mat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Mat3 from_euler(Vec3 degrees);  // applied z first, then x, then y
    friend Mat3 operator*(const Mat3& a, const Mat3& b) {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        return r;
    }
    friend Vec3 operator*(const Mat3& a, Vec3 v) {
        return {a.m[0][0] * v.x + a.m[0][1] * v.y + a.m[0][2] * v.z,
                a.m[1][0] * v.x + a.m[1][1] * v.y + a.m[1][2] * v.z,
                a.m[2][0] * v.x + a.m[2][1] * v.y + a.m[2][2] * v.z};
    }
    Mat3 transposed() const {
        Mat3 r;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r.m[i][j] = m[j][i];
        return r;
    }
};

inline Mat3 Mat3::from_euler(Vec3 d) {
    const float k = 3.14159265358979f / 180.0f;
    auto rz = [](float a) {
        Mat3 r;
        // Snap the common quarter turns so that a half turn is exactly -1, not -1 + 1e-8.
        float c = std::cos(a), s = std::sin(a);
        if (std::fabs(c) < 1e-6f) c = 0;
        if (std::fabs(s) < 1e-6f) s = 0;
        r.m[0][0] = c, r.m[0][1] = -s, r.m[1][0] = s, r.m[1][1] = c;
        return r;
    };
    auto rx = [](float a) {
        Mat3 r;
        float c = std::cos(a), s = std::sin(a);
        if (std::fabs(c) < 1e-6f) c = 0;
        if (std::fabs(s) < 1e-6f) s = 0;
        r.m[1][1] = c, r.m[1][2] = -s, r.m[2][1] = s, r.m[2][2] = c;
        return r;
    };
    auto ry = [](float a) {
        Mat3 r;
        float c = std::cos(a), s = std::sin(a);
        if (std::fabs(c) < 1e-6f) c = 0;
        if (std::fabs(s) < 1e-6f) s = 0;
        r.m[0][0] = c, r.m[0][2] = s, r.m[2][0] = -s, r.m[2][2] = c;
        return r;
    };
    return ry(d.y * k) * rx(d.x * k) * rz(d.z * k);
}

}  // namespace host
