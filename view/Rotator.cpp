/*
 * Keeps a model's orientation as a column-major matrix that pointer drags and a timed spin both
 * turn. A press stops the spin and starts a fresh sample history, drags turn the matrix and add
 * samples, and the release derives the spin rates from the recent ones. Each apply() draws with
 * the matrix first and then advances it by the time since the last call, so a spin step shows one
 * frame later.
 */
#include "view/Rotator.h"

#include "gl/GlFace.h"

#include <cmath>

#include "geom/Clock.h"
#include "geom/FrameRequest.h"

namespace {

// Elapsed milliseconds from an earlier clock reading; computed in unsigned so
// that the int clock wrapping past INT_MAX still gives the true difference.
int elapsedSince(int earlier, int now) {
    return static_cast<int>(static_cast<unsigned>(now) - static_cast<unsigned>(earlier));
}

void loadIdentity(float m[16]) {
    // Indices 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

}  // namespace

Rotator::Rotator() { loadIdentity(orientation_); }

Rotator::Rotator(double a, double b) : Rotator() {
    rotateAboutAxis(Vector3(0, 1, 0), a);
    rotateAboutAxis(Vector3(1, 0, 0), b);
}

void Rotator::rotateAboutAxis(const Vector3& axis, double degrees) {
    const Vector3 n = axis.normalized();
    // u: the coordinate axis along which n is smallest, made perpendicular to n.
    Vector3 e(1, 0, 0);
    if (std::fabs(n.y) < std::fabs(n.x) && std::fabs(n.y) <= std::fabs(n.z)) {
        e = Vector3(0, 1, 0);
    } else if (std::fabs(n.z) < std::fabs(n.x) && std::fabs(n.z) < std::fabs(n.y)) {
        e = Vector3(0, 0, 1);
    }
    // Taking away the part of e along n leaves a vector across the axis. As n is smallest along e,
    // that remainder cannot vanish for a unit n.
    const Vector3 u = (e - e.dot(n) * n).normalized();
    const Vector3 w = n.cross(u);
    const double theta = degrees * 0.017453292519943295;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // Turning the three axis columns one by one multiplies the rotation on from the left; the
    // fourth column stays as it was.
    for (int column = 0; column < 3; ++column) {
        float* m = orientation_ + 4 * column;
        const Vector3 turned = rotateInPlane(Vector3(m[0], m[1], m[2]), u, w, c, s);
        m[0] = static_cast<float>(turned.x);
        m[1] = static_cast<float>(turned.y);
        m[2] = static_cast<float>(turned.z);
    }
}

void Rotator::setOrientation(const float orientation[16]) {
    for (int i = 0; i < 16; ++i) orientation_[i] = orientation[i];
}

void Rotator::rotateBy(double a, double b) {
    glPushMatrix();
    glLoadIdentity();
    glRotatef(static_cast<GLfloat>(a), 0, 1, 0);
    glRotatef(static_cast<GLfloat>(-b), 1, 0, 0);
    glMultMatrixf(orientation_);
    // The product is read back before the pop, which restores the caller's matrix.
    glGetFloatv(GL_MODELVIEW_MATRIX, orientation_);
    glPopMatrix();
}

void Rotator::apply() {
    glMultMatrixf(orientation_);
    if (spinRateY_ != 0 || spinRateX_ != 0) FrameRequest::raise();
    const int now = Clock::now();
    // The first call has no earlier time to measure from, so it only records one.
    if (!applied_) {
        applied_ = true;
        lastApplyTime_ = now;
        return;
    }
    const int dt = elapsedSince(lastApplyTime_, now);
    lastApplyTime_ = now;
    if (spinRateY_ != 0 || spinRateX_ != 0) rotateBy(spinRateY_ * dt, spinRateX_ * dt);
}

void Rotator::setSpin(double degreesPerMsY, double degreesPerMsX) {
    spinRateY_ = std::isfinite(degreesPerMsY) ? degreesPerMsY : 0;
    spinRateX_ = std::isfinite(degreesPerMsX) ? degreesPerMsX : 0;
}

void Rotator::press(const Vector2& point) {
    spinRateY_ = 0;
    spinRateX_ = 0;
    lastPoint_ = point;
    // Swapping with an empty vector also gives back the memory, which clear() would keep.
    std::vector<PointerSample>().swap(history_);
    history_.push_back({static_cast<int>(point.x), static_cast<int>(point.y), Clock::inputTime()});
}

void Rotator::drag(const Vector2& point) {
    rotateBy(point.x - lastPoint_.x, point.y - lastPoint_.y);
    lastPoint_ = point;
    history_.push_back({static_cast<int>(point.x), static_cast<int>(point.y), Clock::inputTime()});
}

void Rotator::release(const Vector2& point) {
    const int rx = static_cast<int>(point.x);
    const int ry = static_cast<int>(point.y);
    lastApplyTime_ = Clock::now();  // the spin counts from here: frames pause while the pointer is still
    const int now = Clock::inputTime();
    PointerSample reference{rx, ry, now};
    // The reference ends as the oldest sample younger than 200 ms.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        // Samples run from newest to oldest, so the first one too old ends the search. With ages
        // 50, 150 and 250 ms the reference is the one at 150; 30 pixels since then give 0.2
        // degrees per ms.
        if (elapsedSince(it->t, now) >= 200) break;
        reference = *it;
    }
    const int dt = elapsedSince(reference.t, now);
    // With no recent sample the reference is the release itself and dt is 0: the model stays at
    // rest, as press() left it.
    if (dt < 1) return;
    spinRateY_ = static_cast<double>(rx - reference.x) / dt;
    spinRateX_ = static_cast<double>(ry - reference.y) / dt;
}
