// KioskStartState: everything a visitor can change, as it was when the kiosk
// started (every registered scene's controls, rotator and spin, what the scene
// itself owns, the background colour), so that the kiosk can go back to it.
#pragma once

#include <functional>
#include <vector>

class KioskStartState {
public:
    /// Takes the state of every registered scene as it is now (after static construction,
    /// before any input). Needs no GL context.
    void capture();
    /// Puts every scene, widget, rotator and the background colour back as captured. The
    /// playlist position is the caller's: it selects the scene it wants shown.
    void restore() const;
    /// How many things capture found to restore.
    int size() const { return static_cast<int>(restorers_.size()); }

private:
    std::vector<std::function<void()>> restorers_;
};
