/*
 * Plain value types for positions, sizes, rectangles and edge distances. They start at zero and
 * compare member by member with exact double equality, so two frames that differ by a rounding
 * error are unequal.
 */
#pragma once

namespace platform {

// Plane geometry in points, origin at the top left, y growing downwards.
struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(double x, double y, double width, double height)
        : origin{x, y}, size{width, height} {}
    constexpr Rect(Point origin, Size size) : origin(origin), size(size) {}

    constexpr double x() const { return origin.x; }
    constexpr double y() const { return origin.y; }
    constexpr double width() const { return size.width; }
    constexpr double height() const { return size.height; }
    // A rect at x 10 with width 20 gives 30. Nothing normalises a negative width, which puts
    // maxX() to the left of x().
    constexpr double maxX() const { return origin.x + size.width; }
    constexpr double maxY() const { return origin.y + size.height; }
    constexpr Point center() const {
        return {origin.x + size.width / 2, origin.y + size.height / 2};
    }
    bool operator==(const Rect&) const = default;
};

// Distances inward from each edge (image insets, cap insets).
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

}  // namespace platform
