// BottleStyleRow: the three drawing styles of the Klein bottle (solid,
// striped, glass) as a row of small green pictures.
#pragma once

#include "overlay/ChoiceRow.h"

class BottleStyleRow : public ChoiceRow {
public:
    /// Three items, 20 pixels apart.
    BottleStyleRow() : ChoiceRow(3, 20) {}
    /// A filled square, four bars, or the square half transparent.
    void drawItem(int i) override;
};
