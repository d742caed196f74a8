// Antialiased stills of the ring: graded pixels along its silhouette, and the same
// picture as the plain still everywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "still/StillRenderer.h"
#include "scene/Scene.h"
#include "scene/SceneManager.h"

namespace {

constexpr int width = 800;
constexpr int height = 600;
// Above the controls along the bottom edge, which are no part of the ring.
constexpr int firstModelRow = 100;

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

const Pixel background{9, 48, 75};

class Still {
public:
    explicit Still(int antialias) {
        Scene* ring = SceneManager::instance().find("ring");
        EXPECT_NE(ring, nullptr);
        StillOptions options;
        options.antialias = antialias;
        options.scene = "ring";
        if (ring) {
            StillRenderer renderer(*ring, options);
            std::string error;
            EXPECT_TRUE(renderer.ok()) << renderer.error();
            EXPECT_TRUE(renderer.ok() && renderer.render(0, &rgb_, &error)) << error;
        }
        rgb_.resize(static_cast<std::size_t>(width) * height * 3);
    }
    // Origin bottom-left, as OpenGL reads the rows.
    Pixel at(int x, int y) const {
        const std::uint8_t* p = &rgb_[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }

private:
    std::vector<std::uint8_t> rgb_;
};

// The pixels of the model that touch the background outside it: the outside is the
// background reached from the frame's top edge without crossing the model.
std::vector<std::pair<int, int>> outerSilhouette(const Still& still) {
    std::vector<char> outside(static_cast<std::size_t>(width) * height, 0);
    std::vector<std::pair<int, int>> todo;
    for (int x = 0; x < width; ++x) todo.push_back({x, height - 1});
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || x >= width || y < firstModelRow || y >= height) continue;
        char& seen = outside[static_cast<std::size_t>(y) * width + x];
        if (seen || !(still.at(x, y) == background)) continue;
        seen = 1;
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    const auto isOutside = [&](int x, int y) {
        return x >= 0 && x < width && y >= firstModelRow && y < height && outside[static_cast<std::size_t>(y) * width + x];
    };
    std::vector<std::pair<int, int>> silhouette;
    for (int y = firstModelRow; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (!isOutside(x, y) && !(still.at(x, y) == background) &&
                (isOutside(x + 1, y) || isOutside(x - 1, y) || isOutside(x, y + 1) || isOutside(x, y - 1)))
                silhouette.push_back({x, y});
    return silhouette;
}

// The ring's outer edge is its grey tube (red equals green) and the background's
// green exceeds its red by 39, so a pixel that mixes the two lies strictly between.
bool mixesTubeAndBackground(const Pixel& p) { return p.g - p.r > 0 && p.g - p.r < background.g - background.r; }

}  // namespace

TEST(AntialiasedStill, RingSilhouetteIsGraded) {
    const Still plain(1);
    const Still smooth(4);
    for (const Still* still : {&plain, &smooth}) {
        const std::vector<std::pair<int, int>> edge = outerSilhouette(*still);
        ASSERT_GT(edge.size(), 800u) << "the ring's outline is missing";
        int mixed = 0;
        std::set<int> levels;
        for (const auto& [x, y] : edge) {
            const Pixel p = still->at(x, y);
            if (mixesTubeAndBackground(p)) {
                ++mixed;
                levels.insert(p.g - p.r);
            }
        }
        const double share = static_cast<double>(mixed) / edge.size();
        if (still == &plain) {
            // One sample a pixel: tube or background, a staircase.
            EXPECT_LT(share, 0.1) << "plain still: " << mixed << " of " << edge.size();
        } else {
            EXPECT_GT(share, 0.75) << "antialiased still: " << mixed << " of " << edge.size();
            EXPECT_GE(levels.size(), 20u) << "edge pixels should take many grades between tube and background";
        }
    }
}

// Scaled together, the 3D view and the overlay make the same picture: pixels away
// from edges keep their colour, and the controls keep their place and size.
TEST(AntialiasedStill, SamePictureAsThePlainStill) {
    const Still plain(1);
    const Still smooth(3);
    int far = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel a = plain.at(x, y);
            const Pixel b = smooth.at(x, y);
            far += std::abs(a.r - b.r) > 24 || std::abs(a.g - b.g) > 24 || std::abs(a.b - b.b) > 24;
        }
    EXPECT_LT(far, width * height / 50) << far << " pixels differ by more than 24";
    // The bounding box of the controls at the bottom-left (sliders, dial, menu square).
    const auto controlsBox = [](const Still& still, int box[4]) {
        box[0] = width;
        box[1] = height;
        box[2] = -1;
        box[3] = -1;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 320; ++x)
                if (!(still.at(x, y) == background)) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
    };
    int a[4];
    int b[4];
    controlsBox(plain, a);
    controlsBox(smooth, b);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1) << "side " << i;
}
