#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine::Math {

namespace {

// The sine and cosine of one angle. Natively the compiler already turns the
// pair into one sincosf call; WebAssembly has no sine instruction and clang
// makes two library calls there, each reducing the angle on its own, so the
// web build asks for the pair (the same values: one reduction, the same
// kernels). A zero angle, the common case of an Euler rotation about one axis,
// needs no call: sin keeps the zero's sign, cos is 1.
void SinCos(float radians, float& sine, float& cosine) {
    if (radians == 0.0f) {
        sine = radians;
        cosine = 1.0f;
        return;
    }
#ifdef __EMSCRIPTEN__
    sincosf(radians, &sine, &cosine);
#else
    sine = std::sin(radians);
    cosine = std::cos(radians);
#endif
}

// glm::angleAxis, but with one SinCos for its half angle.
Quat RadiansAbout(float radians, const Vec3& axis) {
    float s, c;
    SinCos(radians * 0.5f, s, c);
    return Quat(c, axis * s);
}

} // namespace

Quat Euler(const Vec3& degrees) {
    const Vec3 r = degrees * Deg2Rad;
    const Quat qx = RadiansAbout(r.x, Vec3(1, 0, 0));
    const Quat qy = RadiansAbout(r.y, Vec3(0, 1, 0));
    const Quat qz = RadiansAbout(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
} // namespace

Vec3 EulerAngles(const Quat& rotation) {
    // m[col][row]; R = Ry * Rx * Rz, so row 1 col 2 holds -sin(x).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) { return RadiansAbout(degrees * Deg2Rad, glm::normalize(axis)); }

float Clamp(float value, float min, float max) { return std::min(std::max(value, min), max); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
int Clamp(int value, int min, int max) { return std::min(std::max(value, min), max); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 delta = target - current;
    const float distance = glm::length(delta);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

float Round(float value) { return std::nearbyint(value); }  // default rounding mode: half to even
int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1.1920929e-7f * 8);
}
float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

} // namespace engine::Math
