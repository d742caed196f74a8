// The one shader program of the back end: GL 1.1's per-vertex lighting (two-sided
// through the front-facing test, positional lights, local viewer), the vertex's
// own matrix from the batch's palette, wide lines widened into quads, and the
// texture modulating the colour, with GL_CLAMP's border emulated.
#pragma once

#include <string>

#include "gl/es2/Batch.h"
#include "gl/es2/FixedState.h"

/// How the bound texture is sampled: per axis whether its coordinate is clamped to
/// [0, 1] and mapped into the image inside its one-texel border.
struct TextureMapping {
    bool clampS = false, clampT = false;
    float scaleS = 1, offsetS = 0, scaleT = 1, offsetT = 0;
};

class LightingProgram {
public:
    /// Compiles for a palette of `paletteSize` matrix entries; false and why on failure.
    bool build(int paletteSize, std::string* error);
    /// Draws the batch with the state's lighting, texture and viewport (the raster
    /// state is the caller's). The vertex and index buffers are the program's own.
    void draw(const Batch& batch, const FixedState& state, bool textured, const TextureMapping& mapping);

    /// The palette size that fits in `vertexUniformVectors` vec4 uniforms.
    static int paletteSizeFor(int vertexUniformVectors);

private:
    unsigned program_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int paletteSize_ = 0;
    int matrices_ = -1, lighting_ = -1, normalize_ = -1, twoSide_ = -1, localViewer_ = -1, lightCount_ = -1;
    int lightPosition_ = -1, lightAmbient_ = -1, lightDiffuse_ = -1, lightSpecular_ = -1;
    int sceneAmbient_ = -1, emission_ = -1, viewportHalf_ = -1;
    int textured_ = -1, forceFront_ = -1, sampler_ = -1, textureS_ = -1, textureT_ = -1;
};
