// The catalogue as the shipped programs see it: every static scene and shared
// rotator, constructed before main.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "scene/Scene.h"
#include "scene/SceneCatalogue.h"
#include "scene/SceneManager.h"
#include "scene/StartupPlaylist.h"

namespace {

struct Row {
    const char* name;
    const char* title;
    const Rotator* shared;  // null: the scene has a rotator of its own
};

// The catalogue's table, in construction order.
std::vector<Row> expectedRows() {
    std::vector<Row> rows;
    rows.push_back({"KleinBottle1", "Dal rettangolo alla bottiglia di Klein", &kleinRotator});
    rows.push_back({"KleinBottle3", "La bottiglia di Klein", &kleinRotator});
    rows.push_back({"KleinBottle4", "Etichetta sulla bottiglia", &kleinRotator});
    rows.push_back({"KleinBottle5", "Bottiglia di Klein tagliata in due", &kleinRotator});
    rows.push_back({"Moebius", "Dal quadrato al nastro di Moebius", &moebiusRotator});
    rows.push_back({"Moebius2", "Rotelline sul nastro", &moebiusRotator});
    rows.push_back({"Moebius3", "Nastro tagliato in due", &moebiusRotator});
    rows.push_back({"Moebius4", "Nastro che scorre su se stesso", &moebiusRotator});
    rows.push_back({"Moebius5", "Nastro tagliato in tre", &moebiusRotator});
    rows.push_back({"Moebius6", "Mappa sul nastro", &moebiusRotator});
    rows.push_back({"ProjectivePlane1", "Cappuccio incrociato", nullptr});
    rows.push_back({"ProjectivePlane2", "Cappuccio incrociato senza incroci", nullptr});
    rows.push_back({"ring", "Moebius intrecciato", nullptr});
    rows.push_back({"tetratetra", "Tetraedro / tetraedro", &polyhedraRotator});
    rows.push_back({"cubeocta", "Cubo / ottaedro", &polyhedraRotator});
    rows.push_back({"icododeca", "Icosaedro / dodecaedro", &polyhedraRotator});
    return rows;
}

TEST(SceneCatalogue, RegistersEveryScene) {
    const std::vector<Row> rows = expectedRows();
    const std::vector<Scene*>& registered = SceneManager::instance().registered();
    ASSERT_EQ(registered.size(), 16u);
    ASSERT_EQ(rows.size(), 16u);
    EXPECT_EQ(registered.size(), 16u);
    std::set<const Rotator*> ownRotators;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        Scene* scene = registered[i];
        EXPECT_EQ(scene->name(), rows[i].name);  // constructed in the table's order
        EXPECT_EQ(SceneManager::instance().find(rows[i].name), scene);
        EXPECT_EQ(scene->title(), rows[i].title);
        ASSERT_NE(scene->rotator(), nullptr);
        if (rows[i].shared) {
            EXPECT_EQ(scene->rotator(), rows[i].shared);
        } else {
            for (const Row& other : rows) EXPECT_NE(scene->rotator(), other.shared);
            EXPECT_TRUE(ownRotators.insert(scene->rotator()).second) << "rotator shared with another scene";
        }
    }
}

TEST(SceneCatalogue, PlaylistIsEmptyUntilTheStartupStep) {
    SceneManager& manager = SceneManager::instance();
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
    auto expectOrientation = [](const Rotator& r, const float expected[16]) {
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(r.orientation()[i], expected[i], 1e-6) << i;
    };
    const float c20 = static_cast<float>(std::cos(20 * M_PI / 180)), s20 = static_cast<float>(std::sin(20 * M_PI / 180));
    const float c10 = static_cast<float>(std::cos(10 * M_PI / 180)), s10 = static_cast<float>(std::sin(10 * M_PI / 180));
    // Turned 90 degrees about the viewing axis by the first Klein scene.
    const float klein[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Rx(20): the Moebius strip tilted towards the viewer.
    const float moebius[16] = {1, 0, 0, 0, 0, c20, s20, 0, 0, -s20, c20, 0, 0, 0, 0, 1};
    // Rx(20) * Ry(10).
    const float polyhedra[16] = {c10,       s20 * s10, -c20 * s10, 0, 0, c20, s20, 0,
                                 s10,       -s20 * c10, c20 * c10, 0, 0, 0,   0,   1};
    expectOrientation(kleinRotator, klein);
    expectOrientation(moebiusRotator, moebius);
    expectOrientation(polyhedraRotator, polyhedra);
}

}  // namespace

namespace {

TEST(SceneCatalogue, EveryStartupPlaylistNameIsRegistered) {
    for (const std::string& name : startupPlaylistNames())
        EXPECT_NE(SceneManager::instance().find(name), nullptr)
            << "the start-up playlist names '" << name << "', which no scene registers";
}

}  // namespace
