#include "support/Pinholes.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "still/OffscreenFrame.h"
#include "scene/Scene.h"
#include "support/GlTestSupport.h"
#include "view/Rotator.h"

std::array<double, 16> currentModelView() {
    std::array<double, 16> m;
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

namespace {

// A line's point in window pixels, with its distance from the eye.
struct WindowPoint {
    double x;
    double y;
    double eye;
};

class DepthImage {
public:
    DepthImage(const OffscreenFrame& frame, double nearPlane, double farPlane)
        : width(frame.width()), height(frame.height()), near_(nearPlane), far_(farPlane),
          depth_(static_cast<std::size_t>(width) * height) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_FLOAT, depth_.data());
    }

    // Window depth back to distance from the eye, so that one gap serves near and far.
    double eye(double windowDepth) const { return near_ * far_ / (far_ - windowDepth * (far_ - near_)); }
    double at(int x, int y) const { return eye(depth_[static_cast<std::size_t>(y) * width + x]); }

    // Deeper than six of its eight neighbours by more than gap; around is then their mean distance.
    bool pinhole(int x, int y, double gap, double& around) const {
        const double here = at(x, y);
        int nearer = 0;
        double sum = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const double there = at(x + dx, y + dy);
                if ((dx || dy) && here - there > gap) {
                    ++nearer;
                    sum += there;
                }
            }
        }
        around = nearer ? sum / nearer : 0;
        return nearer >= 6;
    }

    const int width;
    const int height;

private:
    const double near_;
    const double far_;
    std::vector<float> depth_;
};

// Distance of the pixel centre p from the segment a-b, in pixels, and the line's distance from
// the eye at its point nearest p.
double distanceToSegment(double px, double py, const WindowPoint& a, const WindowPoint& b, double& eye) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / lengthSquared : 0;
    t = std::min(std::max(t, 0.0), 1.0);
    eye = a.eye + t * (b.eye - a.eye);
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

std::vector<FramePixel> pinholesOnSeams(const OffscreenFrame& frame, const std::vector<SeamLine>& seams,
                                        double nearPlane, double farPlane, double gap, double reach) {
    const DepthImage depth(frame, nearPlane, farPlane);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const GLint viewport[4] = {0, 0, depth.width, depth.height};
    std::vector<bool> seen(static_cast<std::size_t>(depth.width) * depth.height, false);
    std::vector<FramePixel> holes;
    for (const SeamLine& seam : seams) {
        std::vector<WindowPoint> line;
        for (const Vector3& p : seam.points) {
            double x, y, z;
            gluProject(p.x, p.y, p.z, seam.modelView.data(), projection, viewport, &x, &y, &z);
            line.push_back({x, y, depth.eye(z)});
        }
        // Only the pixels around each piece of the line, one pixel in from the frame's border.
        for (std::size_t k = 1; k < line.size(); ++k) {
            const WindowPoint& a = line[k - 1];
            const WindowPoint& b = line[k];
            const int x0 = std::max(1, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
            const int x1 = std::min(depth.width - 2, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
            const int y0 = std::max(1, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
            const int y1 = std::min(depth.height - 2, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const std::size_t index = static_cast<std::size_t>(y) * depth.width + x;
                    if (seen[index]) continue;
                    double lineEye = 0, around = 0;
                    // Pixel centres lie half a pixel in from their corners.
                    if (distanceToSegment(x + 0.5, y + 0.5, a, b, lineEye) > reach) continue;
                    if (!depth.pinhole(x, y, gap, around) || std::fabs(lineEye - around) > gap) continue;
                    seen[index] = true;
                    holes.push_back({x, y});
                }
            }
        }
    }
    return holes;
}

void expectNoSeamPinholes(Scene& scene, const std::vector<SeamView>& views,
                          const std::function<std::vector<SeamLine>()>& seams, const std::string& what) {
    struct Size {
        int width;
        int height;
    };
    const Size sizes[] = {{800, 600}, {1600, 1200}, {2400, 1800}};
    Rotator& rotator = *scene.rotator();
    for (const Size& size : sizes) {
        TestFrame frame(size.width, size.height);
        for (const SeamView& view : views) {
            rotator.rotateAboutAxis(Vector3(0, 1, 0), view.aboutY);
            rotator.rotateAboutAxis(Vector3(1, 0, 0), view.aboutX);
            drawSceneView(scene, frame);
            for (const FramePixel& h : pinholesOnSeams(frame.frame(), seams(), 1, 20, 0.1, 1))
                ADD_FAILURE() << what << " at " << size.width << " x " << size.height << ", view (" << view.aboutY
                              << ", " << view.aboutX << "): pinhole at (" << h.x << ", " << h.y << ")";
            // Back to the start, where the other tests of the program expect the rotator.
            rotator.rotateAboutAxis(Vector3(1, 0, 0), -view.aboutX);
            rotator.rotateAboutAxis(Vector3(0, 1, 0), -view.aboutY);
        }
    }
}
