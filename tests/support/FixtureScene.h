// A small scene for framework tests: its own rotator, a draw callback, and a
// count of every Scene operation the framework calls on it.
#pragma once

#include <functional>
#include <string>

#include "scene/Scene.h"
#include "view/Rotator.h"

class FixtureScene : public Scene {
public:
    explicit FixtureScene(std::string name, std::string title = "") : Scene(std::move(name)), title_(std::move(title)) {}

    std::string title() const override { return title_.empty() ? Scene::title() : title_; }
    void setupProjection(int width, int height) override {
        ++projections;
        lastWidth = width;
        lastHeight = height;
        Scene::setupProjection(width, height);
    }
    void setupLighting() override {
        ++lightings;
        Scene::setupLighting();
    }
    void selectionChanged() override { ++selectionChanges; }
    void draw() override {
        ++draws;
        if (content) content();
    }
    Rotator* rotator() override { return &ownRotator; }

    /// Every call the framework made, summed.
    int calls() const { return projections + lightings + selectionChanges + draws; }

    Rotator ownRotator;
    std::function<void()> content;
    int projections = 0;
    int lightings = 0;
    int selectionChanges = 0;
    int draws = 0;
    int lastWidth = -1;
    int lastHeight = -1;

private:
    std::string title_;
};

/// A registry name no other test has used, since the registry outlives the
/// fixture scenes and keeps the first scene of every name.
inline std::string uniqueSceneName(const std::string& stem) {
    static int counter = 0;
    return stem + "-" + std::to_string(++counter);
}
