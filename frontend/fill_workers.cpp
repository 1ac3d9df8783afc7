/*
 * Spreads numbered tasks over a fixed set of threads plus the caller. run() publishes the task
 * under the mutex and raises generation_, which wakes the helpers; everyone then draws indexes
 * from the atomic next_ until they pass count_. run() returns once each helper has reported back
 * through busy_, so it must not be entered twice at the same time.
 */
#include "frontend/fill_workers.hpp"

#include <algorithm>

namespace frontend {

FillWorkers::FillWorkers(int helpers) {
    for (int i = 0; i < helpers; ++i) {
        threads_.emplace_back([this] { work(); });
    }
}

FillWorkers::~FillWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

int FillWorkers::default_helpers() {
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, 7);
}

void FillWorkers::run(int count, const std::function<void(int)>& task) {
    if (count <= 0) {
        return;
    }
    if (threads_.empty() || count == 1) {
        for (int i = 0; i < count; ++i) {
            task(i);
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        task_ = &task;
        count_ = count;
        next_.store(0);
        // Counts every helper, even one that wakes too late to get a task, so none can still be
        // reading task_ or count_ when the next run changes them.
        busy_ = static_cast<int>(threads_.size());
        ++generation_;
    }
    start_.notify_all();
    take_tasks();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    task_ = nullptr;
}

void FillWorkers::take_tasks() {
    for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) {
        (*task_)(i);
    }
}

void FillWorkers::work() {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing generations catches a run that was published before this helper began to
            // wait.
            start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) {
                return;
            }
            seen = generation_;
        }
        take_tasks();
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        done_.notify_one();
    }
}

}  // namespace frontend
