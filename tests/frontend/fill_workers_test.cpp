#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "frontend/fill_workers.hpp"

namespace frontend {
namespace {

// Every task runs once per run, whatever the number of helpers and however often runs follow
// each other (a helper that misses a run would leave tasks undone or the caller waiting).
TEST(FillWorkers, RunsEveryTaskOnceInEveryRun) {
    for (const int helpers : {0, 1, 3}) {
        FillWorkers workers(helpers);
        for (const int count : {1, 2, 7, 64}) {
            for (int run = 0; run < 20; ++run) {
                std::vector<std::atomic<int>> ran(static_cast<std::size_t>(count));
                workers.run(count, [&](int i) { ran[static_cast<std::size_t>(i)].fetch_add(1); });
                for (int i = 0; i < count; ++i) {
                    ASSERT_EQ(ran[static_cast<std::size_t>(i)].load(), 1)
                        << helpers << " helpers, " << count << " tasks, run " << run;
                }
            }
        }
    }
}

}  // namespace
}  // namespace frontend
