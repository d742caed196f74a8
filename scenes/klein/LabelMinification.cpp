/*
 * Measures how strongly the label's texels are squeezed on the screen and turns that into a
 * texture level bias. Grid corners go through the combined matrix to window positions, then each
 * visible cell yields a squared texels-per-pixel factor and its screen area. The median of those
 * factors, weighted by area, becomes a base-2 logarithm, which the last function maps to a bias.
 * No GL call is made here; matrices and viewport come in through the mapping.
 */
#include "scenes/klein/LabelMinification.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

struct WindowPoint {
    double x = 0;
    double y = 0;
    bool seen = false;  // in front of the eye
};

// The projection times the modelview (both column-major), so a point takes one product.
struct ClipMatrix {
    double m[16];
};

ClipMatrix clipMatrix(const WindowMapping& mapping) {
    ClipMatrix c{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += static_cast<double>(mapping.projection[k * 4 + row]) * mapping.modelview[column * 4 + k];
            c.m[column * 4 + row] = sum;
        }
    return c;
}

WindowPoint toWindow(const Vector3& p, const ClipMatrix& c, const WindowMapping& mapping) {
    double clip[4];
    for (int r = 0; r < 4; ++r) clip[r] = c.m[r] * p.x + c.m[4 + r] * p.y + c.m[8 + r] * p.z + c.m[12 + r];
    WindowPoint w;
    // The negated comparison also rejects a NaN w, and the threshold keeps the divisions below
    // away from zero. A rejected point keeps seen false, which drops every cell that touches it.
    if (!(clip[3] > 1e-9) || !std::isfinite(clip[0]) || !std::isfinite(clip[1])) return w;
    // Maps -1 ... 1 onto the viewport: with origin 0 and width 800, a quotient of 0.5 gives x =
    // 600.
    w.x = mapping.viewport[0] + (clip[0] / clip[3] + 1) * 0.5 * mapping.viewport[2];
    w.y = mapping.viewport[1] + (clip[1] / clip[3] + 1) * 0.5 * mapping.viewport[3];
    w.seen = std::isfinite(w.x) && std::isfinite(w.y);
    return w;
}

}  // namespace

namespace {

// Appends (the scale factor squared, screen area) of every counted cell of the grid.
void gridCells(const LabelGrid& grid, const ClipMatrix& clip, const WindowMapping& mapping,
               std::vector<std::pair<double, double>>* cells) {
    const int columns = grid.columns;
    // A cell needs two columns and two rows of corners.
    if (columns < 2 || grid.corners.size() < static_cast<std::size_t>(2 * columns)) return;
    const int rows = static_cast<int>(grid.corners.size() / static_cast<std::size_t>(columns));
    std::vector<WindowPoint> window(static_cast<std::size_t>(rows) * columns);
    for (std::size_t k = 0; k < window.size(); ++k) window[k] = toWindow(grid.corners[k].position, clip, mapping);
    for (int j = 0; j + 1 < rows; ++j)
        for (int i = 0; i + 1 < columns; ++i) {
            const std::size_t k00 = static_cast<std::size_t>(j) * columns + i, k10 = k00 + 1,
                              k01 = k00 + columns, k11 = k01 + 1;
            const WindowPoint &p00 = window[k00], &p10 = window[k10], &p01 = window[k01], &p11 = window[k11];
            if (!p00.seen || !p10.seen || !p01.seen || !p11.seen) continue;
            const double cx = (p00.x + p10.x + p01.x + p11.x) / 4, cy = (p00.y + p10.y + p01.y + p11.y) / 4;
            const int* v = mapping.viewport;
            // A cell counts or not by its centre alone, so one straddling the viewport's border is
            // never split.
            if (cx < v[0] || cy < v[1] || cx > v[0] + v[2] || cy > v[1] + v[3]) continue;
            // The cell as a parallelogram: its mean step across the columns (a) and along the
            // rows (b), on the screen and in texels.
            const double ax = (p10.x - p00.x + p11.x - p01.x) / 2, ay = (p10.y - p00.y + p11.y - p01.y) / 2;
            const double bx = (p01.x - p00.x + p11.x - p10.x) / 2, by = (p01.y - p00.y + p11.y - p10.y) / 2;
            const LabelCorner &t00 = grid.corners[k00], &t10 = grid.corners[k10], &t01 = grid.corners[k01],
                              &t11 = grid.corners[k11];
            const double au = (t10.u - t00.u + t11.u - t01.u) / 2, av = (t10.v - t00.v + t11.v - t01.v) / 2;
            const double bu = (t01.u - t00.u + t11.u - t10.u) / 2, bv = (t01.v - t00.v + t11.v - t10.v) / 2;
            const double det = ax * by - bx * ay;
            const double area = std::fabs(det);
            // A cell seen edge-on has almost no area, and dividing by its determinant would give a
            // meaningless factor.
            if (!(area > 1e-6)) continue;
            // Texels per pixel: [au bu; av bv] times the inverse of [ax bx; ay by].
            const double dudx = (au * by - bu * ay) / det, dvdx = (av * by - bv * ay) / det;
            const double dudy = (bu * ax - au * bx) / det, dvdy = (bv * ax - av * bx) / det;
            // The larger squared texel step of one pixel in x or y. A 10 x 10 pixel cell covering
            // 40 x 20 texels has steps 4 and 2, so rho2 is 16.
            const double rho2 = std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
            if (!(rho2 > 0) || !std::isfinite(rho2)) continue;
            cells->emplace_back(rho2, area);
        }
}

}  // namespace

double labelMinification(const std::vector<LabelGrid>& grids, const WindowMapping& mapping) {
    std::vector<std::pair<double, double>> cells;  // (the scale factor squared, screen area)
    const ClipMatrix clip = clipMatrix(mapping);
    for (const LabelGrid& grid : grids) gridCells(grid, clip, mapping, &cells);
    double totalArea = 0;
    for (const auto& cell : cells) totalArea += cell.second;
    if (cells.empty()) return noLabelSeen;
    // Pairs sort by factor first, as the running area sum below requires.
    std::sort(cells.begin(), cells.end());
    double area = 0;
    for (const auto& cell : cells) {
        area += cell.second;
        // Halving the logarithm undoes the square: 16 gives 2, a reduction by 4. With areas 10, 30
        // and 60 in sorted order the sums are 10, 40 and 100, so the third cell is chosen; many
        // tiny cells can't outweigh a few large ones.
        if (area >= totalArea / 2) return 0.5 * std::log2(cell.first);
    }
    return 0.5 * std::log2(cells.back().first);
}

double labelLodBias(double minification) {
    // Written as a negation so that NaN takes this branch too.
    if (!(minification > plainUpTo)) return largeLabelBias;
    if (minification >= mippedFrom) return smallLabelBias;
    // Here minification lies strictly between the two limits, so the divisor is positive and f
    // runs from 0 to 1; halfway between them the result is the mean of both biases.
    const double f = (minification - plainUpTo) / (mippedFrom - plainUpTo);
    return largeLabelBias + f * (smallLabelBias - largeLabelBias);
}
