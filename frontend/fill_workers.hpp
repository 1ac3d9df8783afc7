#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace frontend {

// Threads that help the rasterizer fill a frame. They run nothing of the game: a task only
// writes the pixels of the rows it was given, so a picture is the same whatever the number of
// threads and whichever thread fills which rows.
class FillWorkers {
  public:
    // `helpers` threads besides the caller's; none runs every task on the caller.
    explicit FillWorkers(int helpers);
    ~FillWorkers();
    FillWorkers(const FillWorkers&) = delete;
    FillWorkers& operator=(const FillWorkers&) = delete;

    // The helpers a machine can spare: one fewer than its cores, at most 7.
    static int default_helpers();

    // Runs task(i) once for every i in [0, count), spread over the helpers and the caller;
    // returns when all have run.
    void run(int count, const std::function<void(int)>& task);

  private:
    void work();
    void take_tasks();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable start_;
    std::condition_variable done_;
    std::uint64_t generation_ = 0;  // one more for every run
    int busy_ = 0;                  // helpers still in the current run
    bool stopping_ = false;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    std::atomic<int> next_{0};
};

}  // namespace frontend
