// Samples the main thread's program counter at a steady wall-clock rate and
// tells how much of its time lay in the system's own code (the executable and
// the maths and C++ runtime it calls directly), as opposed to the GL driver,
// X or waiting for the renderer's threads.
#pragma once

#include <atomic>
#include <thread>

class OwnCodeSampler {
public:
    /// Starts sampling the calling thread every intervalMicroseconds of wall time.
    explicit OwnCodeSampler(int intervalMicroseconds = 50);
    ~OwnCodeSampler();
    OwnCodeSampler(const OwnCodeSampler&) = delete;
    OwnCodeSampler& operator=(const OwnCodeSampler&) = delete;

    /// Forgets the samples so far.
    void reset();
    /// Share of the samples since reset() that lay in the system's own code, 0 to 1.
    double ownShare() const;
    /// Samples since reset().
    long samples() const;

private:
    std::atomic<bool> running_{true};
    std::thread ticker_;
};
