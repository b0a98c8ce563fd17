#pragma once
// Vector maths on glm, with the engine's conventions: x right, y up, z forward;
// Euler angles in degrees applied z, then x, then y; angles read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace Math {

constexpr float Rad2Deg = 57.29578f;
constexpr float Deg2Rad = 0.01745329f;
constexpr float Epsilon = 1e-5f;

inline const Vec3 Forward{0, 0, 1};
inline const Vec3 Back{0, 0, -1};
inline const Vec3 Right{1, 0, 0};
inline const Vec3 Left{-1, 0, 0};
inline const Vec3 Up{0, 1, 0};
inline const Vec3 Down{0, -1, 0};

Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
Vec3 EulerAngles(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
inline const Quat Identity{1, 0, 0, 0};

float Clamp(float value, float min, float max);
float Clamp01(float value);
int Clamp(int value, int min, int max);
float Lerp(float a, float b, float t);        // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Half-way cases go to the even neighbour, as the engine's rounding does.
int RoundToInt(float value);
float Round(float value);
int FloorToInt(float value);
int CeilToInt(float value);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for zero and positive values
float Distance(const Vec3& a, const Vec3& b);

} // namespace Math
} // namespace engine
