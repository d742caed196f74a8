// The fixed-function state that GL 1.1 keeps and ES 2 does not: lights, light
// model, material, the switches and the few raster settings the drawing code
// changes. Plain values, compared and copied whole (glPushAttrib keeps one).
#pragma once

#include <array>

using Vec4 = std::array<float, 4>;

struct Light {
    bool enabled = false;
    Vec4 ambient{0, 0, 0, 1};
    Vec4 diffuse{0, 0, 0, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 position{0, 0, 1, 0};  // in eye coordinates, as transformed when it was set
};

struct Material {
    Vec4 ambient{0.2f, 0.2f, 0.2f, 1};
    Vec4 diffuse{0.8f, 0.8f, 0.8f, 1};
    Vec4 specular{0, 0, 0, 1};
    Vec4 emission{0, 0, 0, 1};
    float shininess = 0;
};

struct FixedState {
    static constexpr int lightCount = 8;
    std::array<Light, lightCount> lights;
    Vec4 modelAmbient{0.2f, 0.2f, 0.2f, 1};
    bool twoSide = false;
    bool localViewer = false;
    Material material;
    bool colorMaterial = false;
    unsigned colorMaterialMode = 0x1602;  // GL_AMBIENT_AND_DIFFUSE
    bool lighting = false;
    bool normalize = false;
    bool depthTest = false;
    bool depthMask = true;
    bool blend = false;
    unsigned blendSource = 1;       // GL_ONE
    unsigned blendDestination = 0;  // GL_ZERO
    std::array<bool, 4> colorMask{true, true, true, true};
    bool scissorTest = false;
    std::array<int, 4> scissor{0, 0, 0, 0};
    bool texture2D = false;
    unsigned boundTexture = 0;
    float lineWidth = 1;
    std::array<int, 4> viewport{0, 0, 0, 0};
    Vec4 clearColor{0, 0, 0, 0};
    bool flatShading = false;
    bool cullFace = false;
    bool dither = true;
};
