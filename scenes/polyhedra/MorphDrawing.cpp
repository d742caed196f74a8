/*
 * Turns the morph at one moment t into OpenGL calls. drawMorphGeometry walks the subdivision,
 * takes colour and corner positions for t from the schedule, sets the material and passes each
 * triangle to drawMorphTriangle, which tessellates it into strips and an outline. The outline
 * leaves its dark material current, so the colour has to be set again before each triangle.
 */
#include "scenes/polyhedra/MorphDrawing.h"

#include "gl/GlFace.h"

#include <vector>

#include "geom/GlHelpers.h"
#include "scenes/polyhedra/MorphSchedule.h"
#include "scenes/polyhedra/MorphTriangleGrid.h"

void drawMorphTriangle(const Vector3& A, const Vector3& B, const Vector3& C, double s, int n) {
    const MorphTriangleGrid grid = morphTriangleGrid(A, B, C, s, n);
    const int m = grid.n;

    auto surfaceVertex = [&](int i, int j) {
        const Vector3 inward = -grid.normal(i, j);
        glNormal3dv(inward.data());
        glVertex3dv(grid.position(i, j).data());
    };
    // Strip e joins grid rows e - 1 and e with 2e + 1 vertices, hence 2e - 1 triangles; with m = 3
    // the strips hold 1 and 3. Starting on row e rather than e - 1 is what makes the winding
    // clockwise.
    for (int e = 1; e < m; ++e) {
        glBegin(GL_TRIANGLE_STRIP);
        surfaceVertex(e, 0);
        for (int k = 0; k < e; ++k) {
            surfaceVertex(e - 1, k);
            surfaceVertex(e, k + 1);
        }
        glEnd();
    }

    // Lifted a little outwards so that the surface it lies on does not hide it.
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.1, 0.1, 0.1, 1);
    auto outlineVertex = [&](int i, int j) {
        const Vector3& normal = grid.normal(i, j);
        const Vector3 lifted = grid.position(i, j) + 0.01 * normal;
        glNormal3dv(normal.data());
        glVertex3dv(lifted.data());
    };
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < m; ++i) outlineVertex(i, 0);
    for (int k = 0; k < m; ++k) outlineVertex(m - 1, k);
    for (int i = m - 1; i >= 0; --i) outlineVertex(i, i);
    glEnd();
}

void drawMorphGeometry(const MorphGeometry& geometry, double t, const int* faceColours, const int* vertexColours,
                       int n) {
    if (!geometry.subdivision || !faceColours || !vertexColours) return;
    const Polyhedron& mesh = *geometry.subdivision;
    const double s = morphSphericity(t);
    const int triangles = mesh.faceCount();
    for (int i = 0; i < triangles; ++i) {
        const TriangleLabel& label = geometry.triangleLabels[i];
        const MorphColour c = morphTriangleColour(t, faceColours[label.face], vertexColours[label.vertex]);
        setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, c.r, c.g, c.b, 1);
        // Has to start empty for each triangle because faceVertices appends; a reused list would
        // hold 6 entries on the second pass and fail the size test.
        std::vector<int> corners;
        mesh.faceVertices(i, corners);
        if (corners.size() != 3) continue;
        drawMorphTriangle(morphCornerPosition(geometry, corners[0], t), morphCornerPosition(geometry, corners[1], t),
                          morphCornerPosition(geometry, corners[2], t), s, n);
    }
}
