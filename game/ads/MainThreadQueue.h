#pragma once
// Work handed to the main thread: an advertising SDK may report from any thread, but every handler
// touches scene objects and the store, so events are posted here and run when the main thread
// drains the queue (once a frame, from AdsManager::Update).

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace game {

class MainThreadQueue {
public:
    /// Safe from any thread.
    void Post(std::function<void()> task);
    /// Runs, in posting order, the tasks posted before the call; tasks they post wait for the next
    /// drain, so one drain always ends. Main thread only. Returns how many ran.
    std::size_t Drain();
    std::size_t Pending() const;
    void Clear();

    /// The queue the advertising SDK reports through.
    static MainThreadQueue& Ads();

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

} // namespace game
