// Immediate-mode drawing of the duality morph: the tessellated triangles with
// their dark outlines. The maths lives in MorphSchedule and MorphTriangleGrid;
// this only hands their results to OpenGL.
#pragma once

#include "geom/Vector3.h"
#include "scenes/polyhedra/MorphGeometry.h"

/// Draws triangle (A, B, C) as an n-per-side patch of sphericity s in the current material,
/// then its outline in dark grey. NOTE: the surface is wound clockwise seen from outside with
/// inward normals, which two-sided lighting turns into a correctly lit outer side.
void drawMorphTriangle(const Vector3& A, const Vector3& B, const Vector3& C, double s, int n);

/// Draws every triangle of the geometry at morph parameter t, each in its scheduled colour;
/// faceColours and vertexColours are the palette tables of the base solid.
void drawMorphGeometry(const MorphGeometry& geometry, double t, const int* faceColours, const int* vertexColours,
                       int n);
