// MiddleStyleRow: how the middle third of the band cut in three shows: as
// the rest, highlighted, or not at all.
#pragma once

#include "overlay/ChoiceRow.h"

class MiddleStyleRow : public ChoiceRow {
public:
    /// Three items, 20 pixels apart.
    MiddleStyleRow() : ChoiceRow(3, 20) {}
    /// Two outer bars and a middle bar in the band's colour, in yellow, or missing.
    void drawItem(int i) override;
};
