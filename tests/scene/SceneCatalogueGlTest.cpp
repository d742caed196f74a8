// The catalogue as the shipped programs see it: every static scene and shared
// rotator, constructed before main.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "scene/Scene.h"
#include "scenes/SceneCatalogue.h"
#include "scene/SceneManager.h"
#include "scene/StartupPlaylist.h"
#include "support/ExpectedTexts.h"

namespace {

// One expected catalogue entry; its position in the table is also the expected registration order.
struct Row {
    const char* name;
    const Rotator* shared;  // null: the scene has a rotator of its own
};

// The catalogue's table, in construction order; the titles are those of the build's language.
std::vector<Row> expectedRows() {
    std::vector<Row> rows;
    rows.push_back({"KleinBottle1", &kleinRotator});
    rows.push_back({"KleinBottle3", &kleinRotator});
    rows.push_back({"KleinBottle4", &kleinRotator});
    rows.push_back({"KleinBottle5", &kleinRotator});
    rows.push_back({"Moebius", &moebiusRotator});
    rows.push_back({"Moebius2", &moebiusRotator});
    rows.push_back({"Moebius3", &moebiusRotator});
    rows.push_back({"Moebius4", &moebiusRotator});
    rows.push_back({"Moebius5", &moebiusRotator});
    rows.push_back({"Moebius6", &moebiusRotator});
    rows.push_back({"ProjectivePlane1", nullptr});
    rows.push_back({"ProjectivePlane2", nullptr});
    rows.push_back({"ring", nullptr});
    rows.push_back({"tetratetra", &polyhedraRotator});
    rows.push_back({"cubeocta", &polyhedraRotator});
    rows.push_back({"icododeca", &polyhedraRotator});
    return rows;
}

TEST(SceneCatalogue, RegistersEveryScene) {
    const std::vector<Row> rows = expectedRows();
    const std::vector<Scene*>& registered = SceneManager::instance().registered();
    // The loop below indexes both lists with the same i, so a size mismatch has to stop the test
    // here.
    ASSERT_EQ(registered.size(), 16u);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(registered.size(), 16u);
    std::set<const Rotator*> ownRotators;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        Scene* scene = registered[i];
        EXPECT_EQ(scene->name(), rows[i].name);  // constructed in the table's order
        // Lookup by name must lead to the same object as the position in the list, which also
        // rules out an earlier scene holding the name.
        EXPECT_EQ(SceneManager::instance().find(rows[i].name), scene);
        EXPECT_EQ(scene->title(), expectedTitle(rows[i].name));
        ASSERT_NE(scene->rotator(), nullptr);
        if (rows[i].shared) {
            EXPECT_EQ(scene->rotator(), rows[i].shared);
        } else {
            // A private rotator must differ from the three shared ones; for rows whose shared is
            // null the comparison repeats the null check above.
            for (const Row& other : rows) EXPECT_NE(scene->rotator(), other.shared);
            // insert reports false for a pointer already in the set, so ProjectivePlane1,
            // ProjectivePlane2 and ring must bring three different rotators.
            EXPECT_TRUE(ownRotators.insert(scene->rotator()).second) << "rotator shared with another scene";
        }
    }
}

TEST(SceneCatalogue, PlaylistIsEmptyUntilTheStartupStep) {
    SceneManager& manager = SceneManager::instance();
    // Registration alone leaves the playlist empty. These two checks depend on earlier tests in
    // the same process having cleared whatever they loaded.
    EXPECT_EQ(manager.count(), 0);
    EXPECT_EQ(manager.current(), nullptr);
    manager.loadStartupPlaylist();
    EXPECT_EQ(manager.count(), 3);
    EXPECT_EQ(manager.currentIndex(), 0);
    EXPECT_EQ(manager.current(), manager.find("tetratetra"));
    EXPECT_EQ(manager.sceneAt(1), manager.find("cubeocta"));
    EXPECT_EQ(manager.sceneAt(2), manager.find("icododeca"));
    manager.clearPlaylist();
}

TEST(SceneCatalogue, SharedRotatorsStartWhereTheTableSays) {
    // Orientations are compared element by element in OpenGL's column-major order: elements 0 to 3
    // are the image of the x axis, 4 to 7 that of the y axis.
    auto expectOrientation = [](const Rotator& r, const float expected[16]) {
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(r.orientation()[i], expected[i], 1e-6) << i;
    };
    // For the product Rx(20) * Ry(10), the x axis first becomes (c10, 0, -s10), then the tilt
    // about x gives (c10, s20 * s10, -c20 * s10), roughly (0.985, 0.059, -0.163). That is the
    // first column of polyhedra below.
    const float c20 = static_cast<float>(std::cos(20 * M_PI / 180)), s20 = static_cast<float>(std::sin(20 * M_PI / 180));
    const float c10 = static_cast<float>(std::cos(10 * M_PI / 180)), s10 = static_cast<float>(std::sin(10 * M_PI / 180));
    // Turned 90 degrees about the viewing axis by the first Klein scene.
    const float klein[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Rx(20): the Moebius strip tilted towards the viewer.
    const float moebius[16] = {1, 0, 0, 0, 0, c20, s20, 0, 0, -s20, c20, 0, 0, 0, 0, 1};
    // Rx(20) * Ry(10).
    const float polyhedra[16] = {c10,       s20 * s10, -c20 * s10, 0, 0, c20, s20, 0,
                                 s10,       -s20 * c10, c20 * c10, 0, 0, 0,   0,   1};
    // The rotators are globals shared by several scenes, so the starting values can be seen here
    // as long as nothing run earlier in the process has turned them.
    expectOrientation(kleinRotator, klein);
    expectOrientation(moebiusRotator, moebius);
    expectOrientation(polyhedraRotator, polyhedra);
}

}  // namespace

namespace {

// addToPlaylist skips a name it cannot find, so a misspelt entry would just shorten the playlist;
// this test makes it fail by name.
TEST(SceneCatalogue, EveryStartupPlaylistNameIsRegistered) {
    for (const std::string& name : startupPlaylistNames())
        EXPECT_NE(SceneManager::instance().find(name), nullptr)
            << "the start-up playlist names '" << name << "', which no scene registers";
}

}  // namespace
