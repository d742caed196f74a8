/*
 * Exercises the scene manager's registry, playlist and selection, along with the scene behaviour
 * that selection relies on. Fixture scenes register themselves on construction under unique names,
 * are added to the playlist by name, and count the calls they receive. Selecting a scene notifies
 * the old and the new one, then sets up projection, lighting and overlay from the current GL
 * viewport. The manager and the background colour are shared by the whole process, so tests must
 * put back what they change.
 */
#include "scene/SceneManager.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

#include "overlay/BackgroundColorEditor.h"
#include "support/FixtureScene.h"
#include "support/GlTestSupport.h"

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps playlist entries of one test from reaching the next, and drops
    // them after the test body's local scenes are gone.
    void SetUp() override { SceneManager::instance().clearPlaylist(); }
    void TearDown() override { SceneManager::instance().clearPlaylist(); }
    SceneManager& manager = SceneManager::instance();
};

TEST_F(SceneManagerTest, FirstSceneOfANameKeepsIt) {
    const std::string name = uniqueSceneName("twin");
    FixtureScene first(name, "first");
    // The duplicate name is tolerated: the later scene is constructed normally, but lookups and
    // the playlist keep resolving to the first.
    FixtureScene second(name, "second");
    EXPECT_EQ(manager.find(name), &first);
    manager.addToPlaylist(name);
    EXPECT_EQ(manager.current(), &first);
}

TEST_F(SceneManagerTest, PlaylistRules) {
    FixtureScene a(uniqueSceneName("a")), b(uniqueSceneName("b"));
    EXPECT_EQ(manager.current(), nullptr);
    manager.addToPlaylist("nobody-registered-this");
    EXPECT_EQ(manager.count(), 0);
    manager.addToPlaylist(a.name());
    manager.addToPlaylist(b.name());
    // A scene may appear more than once; entries are positions, not unique scenes.
    manager.addToPlaylist(a.name());
    EXPECT_EQ(manager.count(), 3);
    EXPECT_EQ(manager.currentIndex(), 0);
    EXPECT_EQ(manager.sceneAt(0), &a);
    EXPECT_EQ(manager.sceneAt(1), &b);
    EXPECT_EQ(manager.sceneAt(2), &a);
    EXPECT_EQ(manager.sceneAt(-1), nullptr);
    EXPECT_EQ(manager.sceneAt(3), nullptr);
}

TEST_F(SceneManagerTest, SelectIgnoresTheCurrentAndOutOfRangeIndices) {
    FixtureScene a(uniqueSceneName("a")), b(uniqueSceneName("b"));
    manager.addToPlaylist(a.name());
    manager.addToPlaylist(b.name());
    // Index 0 is already current, and 2 is one past the end of a two-entry playlist. No setup call
    // may reach either scene.
    for (int index : {0, -1, 2, 100}) {
        SCOPED_TRACE(index);
        manager.select(index);
        EXPECT_EQ(manager.currentIndex(), 0);
        EXPECT_EQ(a.calls() + b.calls(), 0);
    }
}

TEST_F(SceneManagerTest, SelectSetsTheNewSceneUpForTheViewport) {
    FixtureScene a(uniqueSceneName("a")), b(uniqueSceneName("b"));
    manager.addToPlaylist(a.name());
    manager.addToPlaylist(b.name());
    glViewport(0, 0, 640, 480);
    // Shown on purpose beforehand, so that finding it hidden afterwards proves select closed it.
    b.overlay().colorEditor()->hidden = false;
    manager.select(1);
    EXPECT_EQ(manager.current(), &b);
    EXPECT_EQ(a.selectionChanges, 1);
    EXPECT_EQ(b.selectionChanges, 1);
    EXPECT_EQ(b.projections, 1);
    EXPECT_EQ(b.lightings, 1);
    EXPECT_EQ(b.lastWidth, 640);
    EXPECT_EQ(b.lastHeight, 480);
    EXPECT_TRUE(b.overlay().colorEditor()->hidden);
    // Laid out for 640 x 480: the editor hangs 80 px below the top edge.
    EXPECT_EQ(b.overlay().colorEditor()->position.y, 400);
    glViewport(0, 0, 800, 600);
}

TEST_F(SceneManagerTest, TitleDefaultsToTheName) {
    FixtureScene plain(uniqueSceneName("plain"));
    FixtureScene titled(uniqueSceneName("titled"), "Un titolo");
    EXPECT_EQ(plain.title(), plain.name());
    EXPECT_EQ(titled.title(), "Un titolo");
}

TEST_F(SceneManagerTest, BackgroundColourIsSharedByEveryScene) {
    FixtureScene a(uniqueSceneName("a")), b(uniqueSceneName("b"));
    TestFrame frame(64, 64);
    // The colour is a global that later tests read too, so it is saved here and restored at the
    // end.
    const int saved[3] = {backgroundColor[0], backgroundColor[1], backgroundColor[2]};
    a.clear();
    frame.capture();
    EXPECT_EQ(frame.pixel(5, 5), (Rgb{9, 48, 75}));
    backgroundColor[0] = 200;  // as the editor of scene a would set it
    b.clear();
    frame.capture();
    EXPECT_EQ(frame.pixel(5, 5), (Rgb{200, 48, 75}));
    for (int i = 0; i < 3; ++i) backgroundColor[i] = saved[i];
}

TEST_F(SceneManagerTest, HitTestFallsBackToTheRotator) {
    FixtureScene a(uniqueSceneName("a"));
    // Hit testing needs the widgets placed first; a point that no widget claims, such as the
    // window's middle, goes to the rotator.
    a.overlay().layout(800, 600);
    EXPECT_EQ(a.hitTest({400, 300}), a.rotator());
    EXPECT_NE(a.hitTest({40, 20}), a.rotator());  // the previous-scene arrow
}

}  // namespace
