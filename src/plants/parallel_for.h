// Work shared out over threads: each thread takes the next item until none are left.
#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// The threads worth starting on this machine for `items` pieces of work.
inline int WorkerCount(int items) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::max(1, std::min(cores, items));
}

// Calls body(worker, item) for every item in [0, count) on `workers` threads, the calling
// thread being worker 0; returns when all are done.
template <typename Body>
void ParallelFor(int count, int workers, Body body) {
    std::atomic<int> next{0};
    auto run = [&](int worker) {
        for (int item = next++; item < count; item = next++) body(worker, item);
    };
    std::vector<std::thread> threads;
    threads.reserve(workers > 1 ? workers - 1 : 0);
    for (int w = 1; w < workers; w++) threads.emplace_back(run, w);
    run(0);
    for (std::thread& t : threads) t.join();
}
