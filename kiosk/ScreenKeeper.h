// ScreenKeeper: keeps the X screen on while the kiosk shows something. The
// attract turn sends no input, so the X server's screen saver (600 s on a
// fresh server) and the monitor's power saving (DPMS) would blank the hall's
// screen under it; the keeper switches both off on its own connection and puts
// back what it found when it is done.
#pragma once

struct _XDisplay;

class ScreenKeeper {
public:
    /// What the X server had before the keeper changed it.
    struct Saved {
        int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;  // XGetScreenSaver
        bool hasDpms = false;     // the server has the DPMS extension and the screen is capable
        bool dpmsEnabled = false; // DPMS was on
    };

    /// Opens its own connection to the display named (the DISPLAY variable's for null), switches
    /// the screen saver off and, where the server has DPMS, the monitor's power saving, and
    /// wakes the screen. ok() is false when there is no such display.
    explicit ScreenKeeper(const char* displayName = nullptr);
    /// Puts back what it found and closes its connection.
    ~ScreenKeeper();
    ScreenKeeper(const ScreenKeeper&) = delete;
    ScreenKeeper& operator=(const ScreenKeeper&) = delete;

    bool ok() const { return display_ != nullptr; }
    const Saved& saved() const { return saved_; }

private:
    _XDisplay* display_ = nullptr;
    Saved saved_;
};
