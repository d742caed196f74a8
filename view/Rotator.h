// Rotator: turns a model by mouse drags, one degree per pixel, and keeps it
// spinning at the speed of the last flick until the next press.
#pragma once

#include <vector>

#include "input/Interactive.h"
#include "geom/Vector3.h"

/// One pointer sample: coordinates truncated toward zero, time in milliseconds.
struct PointerSample {
    int x;
    int y;
    int t;
};

class Rotator : public Interactive {
public:
    /// Identity orientation, at rest.
    Rotator();
    /// The identity turned by a degrees about the vertical axis, then b about the horizontal.
    Rotator(double a, double b);

    /// orientation = R(axis, degrees) * orientation, right-handed.
    void rotateAboutAxis(const Vector3& axis, double degrees);
    /// orientation = Ry(a) * Rx(-b) * orientation, formed on the GL model-view stack.
    /// NOTE: needs a GL context with the model-view matrix mode current.
    void rotateBy(double a, double b);
    /// Multiplies the current GL matrix by the orientation, then advances the spin.
    void apply();

    void press(const Vector2& point) override;
    void drag(const Vector2& point) override;
    void release(const Vector2& point) override;

    /// Replaces the orientation (16 floats, column-major); the spin stays as it is.
    void setOrientation(const float orientation[16]);
    /// The 16 floats of the orientation, OpenGL column-major order.
    const float* orientation() const { return orientation_; }
    /// Spin about the vertical axis in degrees per millisecond.
    double spinRateY() const { return spinRateY_; }
    /// Spin about the horizontal axis in degrees per millisecond.
    double spinRateX() const { return spinRateX_; }
    /// Sets the spin, in degrees per millisecond about the vertical and the horizontal axis
    /// of the view, as a flick would; non-finite rates give 0.
    void setSpin(double degreesPerMsY, double degreesPerMsX);

private:
    float orientation_[16];
    double spinRateY_ = 0;
    double spinRateX_ = 0;
    Vector2 lastPoint_;
    bool applied_ = false;  // apply() has run at least once; until then lastApplyTime_ is meaningless
    int lastApplyTime_ = 0;
    std::vector<PointerSample> history_;
};
