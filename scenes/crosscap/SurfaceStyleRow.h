// SurfaceStyleRow: three pictured choices for how a surface is shown: not at
// all, solid, or in stripes.
#pragma once

#include "overlay/ChoiceRow.h"

class SurfaceStyleRow : public ChoiceRow {
public:
    /// Three items, 20 pixels apart.
    SurfaceStyleRow();

    /// Item 0 an outline square, 1 a filled square, 2 four bars, all in green.
    void drawItem(int i) override;
};
