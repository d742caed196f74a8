// The five drawing routines of the cross-cap models: each computes its strips
// afresh and sends them in immediate mode. The caller sets the model-view.
#pragma once

/// The morphing surface in translucent green, solid or in pairs of bands.
void drawCrossCapSurface(double m, bool striped);

/// The boundary tube, olive or in rainbow colours running twice through the hues.
void drawCrossCapRim(double m, bool rainbow);

/// The cross-section tube at vs, coloured as the rainbow rim where it starts.
void drawCrossSection(double m, double vs);

/// The band from the core circle out to edge, in the caller's material.
void drawBand(double edge, bool striped);

/// The tube along the band's edge, in the caller's material.
void drawBandEdge(double edge);
