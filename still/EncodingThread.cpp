/*
 * Passes frames from the drawing thread to an encoder through a bounded queue guarded by one
 * mutex, with one condition variable for both directions. A failure is kept in shared state and
 * reported by the next submit or by finish. Call finish last: it ends the thread that empties the
 * queue.
 */
#include "still/EncodingThread.h"

#include "still/OutputFile.h"

// A depth of 0 becomes 1, or submit would wait forever. The thread is the last member declared, so
// it starts after the state it uses exists.
EncodingThread::EncodingThread(FrameEncoder& encoder, std::size_t depth)
    : encoder_(encoder), depth_(depth < 1 ? 1 : depth), thread_([this] { run(); }) {}

EncodingThread::~EncodingThread() { stop(); }

void EncodingThread::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void EncodingThread::run() {
    CleanupSignalsBlocked blocked;  // for this thread's whole life
    for (;;) {
        std::pair<int, std::vector<std::uint8_t>> item;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return !queue_.empty() || closing_; });
            // Closing alone does not end the loop: frames still queued are encoded first.
            if (queue_.empty() || failed_) return;
            item = std::move(queue_.front());
            queue_.pop_front();
        }
        changed_.notify_all();
        std::string error;
        const bool ok = encoder_.add(item.first, item.second, &error);
        if (!ok) {
            std::lock_guard<std::mutex> lock(mutex_);
            failed_ = true;
            error_ = error;
            queue_.clear();
        }
        changed_.notify_all();
        if (!ok) return;
    }
}

bool EncodingThread::submit(int k, std::vector<std::uint8_t> pixels, std::string* error) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < depth_ || failed_; });
    if (failed_) {
        *error = error_;
        return false;
    }
    queue_.emplace_back(k, std::move(pixels));
    lock.unlock();
    changed_.notify_all();
    return true;
}

bool EncodingThread::finish(std::string* error) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return queue_.empty() || failed_; });
    }
    // An empty queue does not mean the last frame is encoded, as run takes it out first. The join
    // waits for it, and makes reading failed_ without the lock sound.
    stop();
    if (failed_) {
        *error = error_;
        return false;
    }
    return encoder_.finish(error);
}
