// StripStyleRow: the choice of the wheel scene's band surface: solid, striped, translucent.
#pragma once

#include "overlay/ChoiceRow.h"

class StripStyleRow : public ChoiceRow {
public:
    /// Three items, 20 pixels apart.
    StripStyleRow() : ChoiceRow(3, 20) {}
    /// A filled square, four stripes, or the square half transparent.
    void drawItem(int i) override;
};
