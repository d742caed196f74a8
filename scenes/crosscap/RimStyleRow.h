// RimStyleRow: four pictured choices for the cross-cap's rim: none, plain,
// rainbow, and rainbow with the cross-section and its dial.
#pragma once

#include <vector>

#include "geom/Vector2.h"
#include "overlay/ChoiceRow.h"

class RimStyleRow : public ChoiceRow {
public:
    /// Four items, 20 pixels apart, with the ring outline built once.
    RimStyleRow();

    /// Item 0 a dashed circle, 1 an olive ring, 2 a rainbow ring, 3 the rainbow ring crossed by a bar.
    void drawItem(int i) override;

    /// The ring outline: for each of 20 angles (the last closing the ring) the inner point at radius 6, then the outer at 8.
    const std::vector<Vector2>& outline() const { return outline_; }

private:
    void drawRing(bool rainbow) const;

    std::vector<Vector2> outline_;
};
