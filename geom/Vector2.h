// Vector2: window pixels with the origin at the bottom-left corner and y up,
// or a velocity in pixels per second.
#pragma once

struct Vector2 {
    double x = 0;
    double y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(double x_, double y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(const Vector2& b) const { return {x + b.x, y + b.y}; }
    constexpr Vector2 operator-(const Vector2& b) const { return {x - b.x, y - b.y}; }
    constexpr Vector2 operator*(double s) const { return {x * s, y * s}; }
};

constexpr Vector2 operator*(double s, const Vector2& a) { return {s * a.x, s * a.y}; }
