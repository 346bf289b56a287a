// The pool of drawing threads: every item once, worker numbers held by one thread at a time,
// calls from several threads and from inside an item, and threads kept from call to call.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "plants/parallel_for.h"

namespace {

// Runs one call of `count` items on up to `workers` threads and checks it: each item once,
// each worker number in range and never on two threads at once. Counts the threads that
// run an item for the first time.
void CheckedCall(int count, int workers, int* threadsStarted, std::mutex* guard) {
    std::vector<std::atomic<int>> runs(count);
    std::vector<std::atomic<int>> busy(std::max(workers, 1));
    std::atomic<int> clashes{0}, outOfRange{0};
    ParallelFor(count, workers, [&](int worker, int item) {
        if (worker < 0 || worker >= std::max(workers, 1)) {
            outOfRange++;
            return;
        }
        if (busy[worker]++ != 0) clashes++;
        runs[item]++;
        // A thread's own variable starts afresh in every new thread, even where the system
        // gives a new thread the number of one that has ended.
        thread_local bool seen = false;
        if (!seen) {
            seen = true;
            std::lock_guard<std::mutex> lock(*guard);
            (*threadsStarted)++;
        }
        busy[worker]--;
    });
    EXPECT_EQ(outOfRange, 0);
    EXPECT_EQ(clashes, 0);
    for (int item = 0; item < count; item++) EXPECT_EQ(runs[item], 1) << "item " << item;
}

}  // namespace

TEST(ParallelFor, EveryItemOnceOnWorkersOfItsOwn) {
    int threads = 0;
    std::mutex guard;
    const struct {
        int count, workers;
    } cases[] = {{0, 4}, {1, 8}, {5, 1}, {1000, 64}, {3, 16}, {10000, WorkerCount(10000)}};
    for (const auto& c : cases) CheckedCall(c.count, c.workers, &threads, &guard);
}

// Several threads share the pool at once, and an item may share out work of its own; none
// of it waits for ever.
TEST(ParallelFor, CallsFromSeveralThreadsAndFromInsideAnItem) {
    int threads = 0;
    std::mutex guard;
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; t++) {
        callers.emplace_back([&] {
            for (int round = 0; round < 20; round++) CheckedCall(200, 8, &threads, &guard);
        });
    }
    std::atomic<int> inner{0};
    ParallelFor(16, 16, [&](int, int) { ParallelFor(50, 4, [&](int, int) { inner++; }); });
    for (std::thread& caller : callers) caller.join();
    EXPECT_EQ(inner, 16 * 50);
}

// The threads are started once: a hundred calls run on no more new threads than the machine
// has cores, the caller's included.
TEST(ParallelFor, ThreadsAreKeptFromCallToCall) {
    int threads = 0;
    std::mutex guard;
    for (int call = 0; call < 100; call++) CheckedCall(500, WorkerCount(500), &threads, &guard);
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    EXPECT_LE(threads, cores);
}
