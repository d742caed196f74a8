// The one shader program of the back end: GL 1.1's per-vertex lighting (two-sided
// through the front-facing test, positional lights, local viewer), the vertex's
// own matrix from the batch's palette, wide lines widened into quads, and the
// texture modulating the colour, with GL_CLAMP's border emulated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gl/es2/Batch.h"
#include "gl/es2/FixedState.h"

/// How the bound texture is sampled: per axis whether its coordinate is clamped to
/// [0, 1] and mapped into the image inside its one-texel border.
struct TextureMapping {
    bool clampS = false, clampT = false;
    float scaleS = 1, offsetS = 0, scaleT = 1, offsetT = 0;
    float lodBias = 0;  // added to the level of detail, as GL_TEXTURE_LOD_BIAS
};

class LightingProgram {
public:
    /// Compiles for a palette of `paletteSize` matrix entries; false and why on failure.
    bool build(int paletteSize, std::string* error);
    /// Draws the batch with the state's lighting, texture and viewport (the raster
    /// state is the caller's). The vertex and index buffers are the program's own.
    /// Gives the number of draw calls made.
    int draw(const Batch& batch, const FixedState& state, bool textured, const TextureMapping& mapping);

    /// The palette size that fits in `vertexUniformVectors` vec4 uniforms.
    static int paletteSizeFor(int vertexUniformVectors);

private:
    // A program for each combination of switches in use: no branch on state in the shaders.
    struct VariantKey {
        bool lighting, twoSide, localViewer;
        int lights;
        bool normalize, textured, wideLines, singleMatrix;
        unsigned vertexMaterial;  // the parts of the material given per vertex (Batch::Part)
        bool ambientFromDiffuse;  // the ambient part per vertex is the diffuse's
        bool uniformAlpha;        // lit, and every vertex has the same alpha: not interpolated
        unsigned bits() const;
    };
    struct Variant {
        unsigned program = 0;
        int matrices = -1, lightPosition = -1, lightAmbient = -1, lightDiffuse = -1, lightSpecular = -1;
        int sceneAmbient = -1, emission = -1, viewport = -1, forceFront = -1, sampler = -1;
        int textureS = -1, textureT = -1, lodBias = -1, material = -1, zero = -1, alpha = -1;
    };
    const Variant* variant(const VariantKey& key, std::string* error);

    static bool clientArrays();
    static void reserve(unsigned target, std::size_t bytes, std::size_t* capacity);

    std::map<unsigned, Variant> variants_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::size_t vertexCapacity_ = 0;
    std::size_t indexCapacity_ = 0;
    std::vector<BatchRun> runs_;                  // storage reused by every draw
    std::vector<float> rows_;
    std::vector<std::uint16_t> orderedIndices_;
    int paletteSize_ = 0;
};
