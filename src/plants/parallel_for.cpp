// The pool of drawing threads: batches of items in a list, taken by whichever thread is free.
#include "plants/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "plants/drawing_priority.h"

namespace {

int Cores() {
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// One call's items. Helpers join while it is open; its caller closes it once every item is
// taken and waits for the helpers still at work.
struct Batch {
    const std::function<void(int, int)>* body;
    int count;
    int workers;
    std::atomic<int> next{0};
    // Guarded by the pool's mutex.
    bool listed = false;
    int joined = 1;
    int working = 0;
    std::condition_variable helpersDone;

    void Run(int worker) {
        for (int item = next++; item < count; item = next++) (*body)(worker, item);
    }
};

class Pool {
public:
    explicit Pool(int threads) {
        for (int i = 0; i < threads; i++) std::thread([this] { Serve(); }).detach();
    }

    void Run(Batch& batch) {
        std::list<Batch*>::iterator place;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            place = open_.insert(open_.end(), &batch);
            batch.listed = true;
        }
        work_.notify_all();
        batch.Run(0);
        std::unique_lock<std::mutex> lock(mutex_);
        if (batch.listed) open_.erase(place);
        batch.helpersDone.wait(lock, [&] { return batch.working == 0; });
    }

private:
    void Serve() {
        RunAtDrawingPriority();
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [this] { return !open_.empty(); });
            Batch& batch = *open_.front();
            // A batch that is full, or has no item left to take, takes no more helpers.
            if (batch.next.load() >= batch.count || batch.joined == batch.workers) {
                open_.pop_front();
                batch.listed = false;
                continue;
            }
            const int worker = batch.joined++;
            batch.working++;
            lock.unlock();
            batch.Run(worker);
            lock.lock();
            if (--batch.working == 0) batch.helpersDone.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;
    // Batches that still take helpers, oldest first.
    std::list<Batch*> open_;
};

Pool& ThePool() {
    // Never destroyed: its threads wait on it until the process ends, whatever exits first.
    static Pool* const pool = new Pool(Cores() - 1);
    return *pool;
}

}  // namespace

int WorkerCount(int items) {
    return std::max(1, std::min(Cores(), items));
}

void ParallelFor(int count, int workers, const std::function<void(int worker, int item)>& body) {
    Batch batch;
    batch.body = &body;
    batch.count = count;
    batch.workers = std::max(1, std::min(workers, count));
    if (batch.workers == 1 || Cores() == 1) {
        batch.Run(0);
        return;
    }
    ThePool().Run(batch);
}
