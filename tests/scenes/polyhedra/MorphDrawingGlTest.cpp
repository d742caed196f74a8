// What the morph drawing sends to OpenGL, read back through feedback mode: the
// strips and the outline of a patch, their winding and their lit colours.
#include "scenes/polyhedra/MorphDrawing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "geom/GlHelpers.h"
#include "support/ExpectNear.h"
#include "support/GlTestSupport.h"

namespace {

constexpr double tolerance = 1e-4;  // feedback positions come back through float window coordinates

// A counter-clockwise triangle seen from +z, where the eye of the feedback box looks from.
const Vector3 A(0, 0, 1), B(1, 0, 1), C(0, 1, 1);
const Vector3 lift(0, 0, 0.01);

// Draws under two-sided lighting with a white light shining along -z and a white surface.
std::vector<FeedbackPrimitive> capturePatch(const Vector3& a, const Vector3& b, const Vector3& c, double s, int n) {
    return captureFeedback([&] {
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_NORMALIZE);
        glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 1);
        const GLfloat direction[4] = {0, 0, 1, 0};
        const GLfloat white[4] = {1, 1, 1, 1};
        const GLfloat black[4] = {0, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_POSITION, direction);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_AMBIENT, black);
        glLightfv(GL_LIGHT0, GL_SPECULAR, black);
        setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 1, 1, 1, 1);
        drawMorphTriangle(a, b, c, s, n);
        glPopAttrib();
    });
}

std::vector<const FeedbackPrimitive*> ofKind(const std::vector<FeedbackPrimitive>& all, bool lines) {
    std::vector<const FeedbackPrimitive*> out;
    for (const FeedbackPrimitive& p : all) {
        const bool isLine = p.kind == FeedbackPrimitive::Line || p.kind == FeedbackPrimitive::LineReset;
        if (isLine == lines && (lines || p.kind == FeedbackPrimitive::Polygon)) out.push_back(&p);
    }
    return out;
}

TEST(MorphDrawing, TwoPointsPerSideDrawTheTriangleAndItsOutline) {
    const auto all = capturePatch(A, B, C, 0, 2);
    ASSERT_EQ(firstGlError(), 0u);

    const auto triangles = ofKind(all, false);
    ASSERT_EQ(triangles.size(), 1u);
    ASSERT_EQ(triangles[0]->vertices.size(), 3u);
    expectNear(triangles[0]->vertices[0], B, tolerance);
    expectNear(triangles[0]->vertices[1], A, tolerance);
    expectNear(triangles[0]->vertices[2], C, tolerance);

    // One line strip A, B, B, C, C, A, lifted off the surface: five segments end to end.
    const auto lines = ofKind(all, true);
    ASSERT_EQ(lines.size(), 5u);
    const Vector3 strip[] = {A, B, B, C, C, A};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k);
        expectNear(lines[k]->vertices[0], strip[k] + lift, tolerance);
        expectNear(lines[k]->vertices[1], strip[k + 1] + lift, tolerance);
    }
}

TEST(MorphDrawing, SurfaceIsWoundInwardsAndLitOnItsOuterSide) {
    const int n = 5;
    const auto all = capturePatch(A, B, C, 0, n);
    const auto triangles = ofKind(all, false);
    ASSERT_EQ(static_cast<int>(triangles.size()), (n - 1) * (n - 1));
    for (const FeedbackPrimitive* t : triangles) {
        ASSERT_EQ(t->vertices.size(), 3u);
        const Vector3 normal = (t->vertices[1] - t->vertices[0]).cross(t->vertices[2] - t->vertices[0]);
        // Clockwise seen from outside (+z), as the inward normals require.
        EXPECT_LT(normal.z, 0);
        // Two-sided lighting lights the outside as a back face with the normal turned
        // round: the full white light plus the scene ambient, not the ambient alone.
        for (const auto& colour : t->colours) {
            EXPECT_GT(colour[0], 0.95f);
            EXPECT_GT(colour[2], 0.95f);
        }
    }
    // The outline has 3n vertices, hence 3n - 1 segments, in the dark outline material.
    const auto lines = ofKind(all, true);
    ASSERT_EQ(static_cast<int>(lines.size()), 3 * n - 1);
    for (const FeedbackPrimitive* l : lines)
        for (const auto& colour : l->colours) EXPECT_NEAR(colour[1], 0.1f * 0.2f + 0.1f, 0.01f);
}

TEST(MorphDrawing, SphericalPatchOutlineLiesJustOutsideTheSphere) {
    // One triangle of the octahedron at radius 2, fully rounded.
    const Vector3 a(2, 0, 0), b(0, 2, 0), c(0, 0, 2);
    const int n = 6;
    const auto all = capturePatch(a, b, c, 1, n);
    const auto lines = ofKind(all, true);
    ASSERT_EQ(static_cast<int>(lines.size()), 3 * n - 1);
    for (const FeedbackPrimitive* l : lines)
        for (const Vector3& v : l->vertices) EXPECT_NEAR(v.length(), 2.01, tolerance);
    const auto triangles = ofKind(all, false);
    ASSERT_EQ(static_cast<int>(triangles.size()), (n - 1) * (n - 1));
    for (const FeedbackPrimitive* t : triangles)
        for (const Vector3& v : t->vertices) EXPECT_NEAR(v.length(), 2, tolerance);
}

}  // namespace
