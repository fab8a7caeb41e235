#pragma once

namespace platform {

// A display: its bounds in points and the number of pixels per point.
class Screen {
public:
    struct Size {
        double width = 0;
        double height = 0;
        bool operator==(const Size&) const = default;
    };

    // A phone-sized screen: 375 × 667 points at scale 2.
    Screen() = default;
    explicit Screen(Size bounds, double scale = 1.0) : bounds_(bounds), scale_(scale) {}

    Size bounds() const { return bounds_; }
    void setBounds(Size bounds) { bounds_ = bounds; }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

private:
    Size bounds_{375, 667};
    double scale_ = 2.0;
};

}  // namespace platform
