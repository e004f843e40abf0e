/*
 * Keeps a mutex-guarded list of tasks that threads add to and that Drain takes out and runs as one
 * batch.
 */
#include "game/ads/MainThreadQueue.h"

#include <utility>

namespace game {

void MainThreadQueue::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(mutex);
    tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // The swap empties the shared list under the lock, and the tasks then run unlocked, so a
        // task may call Post without deadlocking.
        batch.swap(tasks);
    }
    for (auto& task : batch)
        if (task) task();
    return batch.size();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return tasks.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    tasks.clear();
}

MainThreadQueue& MainThreadQueue::Ads() {
    static MainThreadQueue queue;
    return queue;
}

} // namespace game
