#pragma once
// Small value types: 2D/3D vectors, colours, integer rectangles.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// r, g, b, a in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color rgba8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static Color lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// Packed RGBA8 pixel, the storage format of textures (r in the lowest byte).
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

inline uint8_t toByte(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}
inline float toFloat(uint8_t b) { return b / 255.0f; }
inline Rgba8 toRgba8(Color c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }
inline Color toColor(Rgba8 p) { return {toFloat(p.r), toFloat(p.g), toFloat(p.b), toFloat(p.a)}; }

// Integer rectangle, x/y its bottom-left corner, exclusive extent.
struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const IntRect&) const = default;
    // The smallest rectangle holding both; an empty side is ignored.
    constexpr IntRect united(IntRect o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Float rectangle in world or screen units, (x, y) the bottom-left corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

// Distances in from the four sides of a rectangle (screen pixels for the screen's safe area).
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr bool operator==(const Insets&) const = default;
};

}  // namespace engine
