#include "support/Pinholes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "app/OffscreenFrame.h"

std::vector<FramePixel> findPinholes(const OffscreenFrame& frame, double nearPlane, double farPlane, double gap) {
    const int w = frame.width();
    const int h = frame.height();
    std::vector<float> depth(static_cast<std::size_t>(w) * h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    // Window depth back to distance from the eye, so that one gap serves near and far.
    std::vector<double> eye(depth.size());
    for (std::size_t k = 0; k < depth.size(); ++k)
        eye[k] = nearPlane * farPlane / (farPlane - depth[k] * (farPlane - nearPlane));
    const auto at = [&](int x, int y) { return eye[static_cast<std::size_t>(y) * w + x]; };
    std::vector<FramePixel> holes;
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            const double here = at(x, y);
            int nearer = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) nearer += (dx || dy) && here - at(x + dx, y + dy) > gap;
            if (nearer >= 6) holes.push_back({x, y});
        }
    }
    return holes;
}

std::array<double, 16> currentModelView() {
    std::array<double, 16> m;
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

namespace {

// Distance from p to the segment a-b, all in window pixels.
double distanceToSegment(double px, double py, const double a[2], const double b[2]) {
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double lengthSquared = dx * dx + dy * dy;
    double t = lengthSquared > 0 ? ((px - a[0]) * dx + (py - a[1]) * dy) / lengthSquared : 0;
    t = std::min(std::max(t, 0.0), 1.0);
    return std::hypot(px - (a[0] + t * dx), py - (a[1] + t * dy));
}

}  // namespace

std::vector<FramePixel> pinholesOnSeams(const OffscreenFrame& frame, const std::vector<SeamLine>& seams,
                                        double nearPlane, double farPlane, double gap, double reach) {
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const GLint viewport[4] = {0, 0, frame.width(), frame.height()};
    std::vector<std::vector<std::array<double, 2>>> projected;
    for (const SeamLine& seam : seams) {
        std::vector<std::array<double, 2>> line;
        for (const Vector3& p : seam.points) {
            double x, y, z;
            gluProject(p.x, p.y, p.z, seam.modelView.data(), projection, viewport, &x, &y, &z);
            line.push_back({x, y});
        }
        projected.push_back(line);
    }
    std::vector<FramePixel> onSeams;
    for (const FramePixel& hole : findPinholes(frame, nearPlane, farPlane, gap)) {
        // Pixel centres lie half a pixel in from their corners.
        const double px = hole.x + 0.5, py = hole.y + 0.5;
        bool near = false;
        for (const auto& line : projected)
            for (std::size_t k = 1; k < line.size() && !near; ++k)
                near = distanceToSegment(px, py, line[k - 1].data(), line[k].data()) <= reach;
        if (near) onSeams.push_back(hole);
    }
    return onSeams;
}
