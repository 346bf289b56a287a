// Work shared out over the run's drawing threads: each takes the next item until none are left.
#pragma once

#include <functional>

// The threads worth using on this machine for `items` pieces of work, the caller's included.
int WorkerCount(int items);

// Calls body(worker, item) for every item in [0, count) on at most `workers` threads, the
// calling thread being worker 0 and every other worker number in [1, workers) held by one
// thread at a time; returns when all are done. The other threads come from one pool started
// at the first call and kept for the run, sized to the machine. Any thread may call it, one
// of its items too: the caller always works on its own items, so every call ends.
void ParallelFor(int count, int workers, const std::function<void(int worker, int item)>& body);
