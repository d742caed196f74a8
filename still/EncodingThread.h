// EncodingThread: encodes a film's frames on a second thread while the next
// frame is drawn. Frames wait in a short queue; drawing waits when it is full,
// so memory stays the same for any film length. The signals that remove
// temporary files are blocked on the encoding thread, so their handler always
// runs on the drawing one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "still/FrameEncoder.h"

class EncodingThread {
public:
    /// Starts the thread; at most `depth` frames wait for it.
    explicit EncodingThread(FrameEncoder& encoder, std::size_t depth = 2);
    /// Ends the thread once the frames queued are encoded.
    ~EncodingThread();
    EncodingThread(const EncodingThread&) = delete;
    EncodingThread& operator=(const EncodingThread&) = delete;

    /// Queues frame k, waiting while the queue is full. False, with the encoder's message,
    /// once an earlier frame has failed.
    bool submit(int k, std::vector<std::uint8_t> pixels, std::string* error);
    /// Waits for every queued frame, ends the thread, then finishes the encoder on the
    /// calling thread. False and the first failure's message.
    bool finish(std::string* error);

private:
    void run();
    void stop();

    FrameEncoder& encoder_;
    std::size_t depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::pair<int, std::vector<std::uint8_t>>> queue_;
    bool closing_ = false;
    bool failed_ = false;
    std::string error_;
    std::thread thread_;
};
