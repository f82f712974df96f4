/*
 * Supplies plain value types for points, rectangles, colours and affine layouts, with arithmetic
 * that returns new values and changes no operand. Affine2 carries positions between coordinate
 * spaces: Trs builds a layout, the product chains two, Apply maps a point and Inverse gives the
 * layout that maps it back.
 */
#pragma once

#include <cmath>

namespace orvane {

// Small value types shared by layout, input and drawing. Coordinates are y-up: (0, 0) is the
// lower-left corner, as the game's layouts are written.
struct Vector2 {
    float x = 0;
    float y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    // t is not clamped, so 1.5 lands half the distance beyond b.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Rect {
    float x = 0;  // lower-left corner
    float y = 0;
    float width = 0;
    float height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so touching rectangles both contain a point on their shared
    // edge.
    bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
    // Rectangles that do not meet give a zero size instead of a negative one: x spans 0 to 10 and
    // 20 to 25 yield x 20 and width 0.
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::fmax(a.x, b.x);
        const float y0 = std::fmax(a.y, b.y);
        const float x1 = std::fmin(a.x + a.width, b.x + b.width);
        const float y1 = std::fmin(a.y + a.height, b.y + b.height);
        return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
    }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;
    friend Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    // 0xRRGGBB with full opacity.
    static Color Hex(unsigned rgb, float alpha = 1) {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
    }
};

// A 2D affine layout: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales, then rotates counter-clockwise, then moves: with t (10, 0), 90 degrees and s (2, 1),
    // point (1, 0) becomes (2, 0), (0, 2) and finally (10, 2).
    static Affine2 Trs(Vector2 t, float degrees, Vector2 s) {
        const float rad = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, as a direction or size does not move with the origin.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The product applies n first and m second, so the order of the operands matters.
    friend Affine2 operator*(const Affine2& m, const Affine2& n) {
        return {m.a * n.a + m.c * n.b,          m.b * n.a + m.d * n.b,
                m.a * n.c + m.c * n.d,          m.b * n.c + m.d * n.d,
                m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    // A degenerate layout (zero scale) inverts to identity so nothing divides by zero.
    Affine2 Inverse() const {
        const float det = a * d - b * c;
        if (det == 0) {
            return {};
        }
        const float id = 1 / det;
        // The translation is undone in the inverted axes: scale 2 with tx 10 gives scale 0.5 with
        // tx -5, so 3 maps to 16 and back to 3.
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
};

}  // namespace orvane
