// The labelled bottle: the label as a textured patch of the grid, the rest of
// the bottle as glass that lets the label show through.
#include "gl/GlFace.h"

#include <algorithm>
#include <vector>

#include "geom/GlHelpers.h"
#include "scenes/klein/GlassPass.h"
#include "scenes/klein/KleinSurface.h"
#include "scenes/klein/LabelImage.h"
#include "scenes/klein/LabelMinification.h"
#include "scenes/klein/LabelMipmaps.h"
#include "scenes/klein/LabelPlacement.h"
#include "texts/VisitorTexts.h"

void KleinSurface::drawLabelled() {
    setMaterial(GL_FRONT_AND_BACK, GL_SPECULAR, 0.2, 0.2, 0.2, 1);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 10);
    setMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, 0.7, 0.7, 0.7, 1);

    const LabelImage& image = builtInLabelImage();
    if (image.width > 0 && image.height > 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // One texture object a language, specified on the first frame that language's label
        // is shown: handing the 768 KB image to OpenGL again every frame costs a large share
        // of a frame at hall sizes. Every program draws in one GL context, so the names stay
        // valid for the whole run.
        static GLuint textures[languageCount] = {};
        const int language = std::max(0, languageIndex(visitorTexts().language));
        GLuint& texture = textures[language];
        if (texture == 0) {
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            // Every level down to 1 x 1, so that a label drawn small blends its texels
            // instead of skipping them and breaking its words up.
            const std::vector<LabelImage> levels = mipmapLevels(image);
            for (std::size_t k = 0; k < levels.size(); ++k)
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(k), 3, levels[k].width, levels[k].height, 0, GL_RGB,
                             GL_UNSIGNED_BYTE, levels[k].pixels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        // Lit through the grey label material.
        glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }

    const LabelPlacement place = labelPlacement(morph, rows, columns);
    // The level bias from how small the label is drawn in this frame (LabelMinification.h):
    // the texture unit's bias, from OpenGL 1.4 (EXT_texture_lod_bias before it), the one call
    // here past 1.1. A driver without it would report GL_INVALID_ENUM and show the label
    // mipmapped at every size.
    std::vector<LabelGrid> grids;
    for (int k = 0; k < place.patchCount; ++k) grids.push_back(labelGrid(place.patches[k], image.width, image.height));
    WindowMapping mapping;
    glGetFloatv(GL_MODELVIEW_MATRIX, mapping.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, mapping.projection);
    glGetIntegerv(GL_VIEWPORT, mapping.viewport);
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS,
              static_cast<GLfloat>(labelLodBias(labelMinification(grids, mapping))));
    for (int k = 0; k < place.patchCount; ++k) {
        const LabelPatch& p = place.patches[k];
        drawTexturedPatch(p.rows.first, p.rows.last, 1, p.rows.firstColumn, p.rows.lastColumn, p.t0, p.t1, p.sFirst,
                          p.sLast);
    }
    glTexEnvf(GL_TEXTURE_FILTER_CONTROL, GL_TEXTURE_LOD_BIAS, 0);

    // The glass: as the glass style, but with the depth test kept and depth
    // writes off, so glass in front of the label lets it show and glass
    // behind it is hidden, while the layers of glass never hide one another.
    lightGlassFromViewer(0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glassMaterial();
    glNewList(23, GL_COMPILE_AND_EXECUTE);
    for (int k = 0; k < place.glassCount; ++k) {
        const RowGroup& g = place.glass[k];
        drawRows(g.first, g.last, 1, g.firstColumn, g.lastColumn);
    }
    glEndList();
    glDisable(GL_LIGHT4);
    glEnable(GL_LIGHT0);
    highlightMaterial();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glCallList(23);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void KleinSurface::drawTexturedPatch(int first, int last, int step, int firstColumn, int lastColumn, double t0,
                                     double t1, double sFirst, double sLast) {
    glEnable(GL_TEXTURE_2D);
    const int columnSpan = lastColumn - firstColumn;
    for (int j = first; step > 0 && j < last; j += step) {
        // Strips outside the grid are skipped rather than read past its end.
        if (j < 0 || j + 1 >= rows) continue;
        const int m = j - first;
        const double ta = t0 + m * (t1 - t0) / (last - first);
        const double tb = t0 + (m + 1) * (t1 - t0) / (last - first);
        glBegin(GL_QUAD_STRIP);
        for (int w = 0; w <= columnSpan; ++w) {
            const int i = firstColumn + w;
            if (i < 0 || i >= columns) continue;
            const double s = columnSpan > 0 ? sFirst + (sLast - sFirst) * w / columnSpan : sFirst;
            glTexCoord2d(s, ta);
            glNormal3dv(normal(i, j).data());
            glVertex3dv(position(i, j).data());
            glTexCoord2d(s, tb);
            glNormal3dv(normal(i, j + 1).data());
            glVertex3dv(position(i, j + 1).data());
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}
