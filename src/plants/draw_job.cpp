// The drawing thread of a job, and the waits and the cancel of the thread that started it.
#include "draw_job.h"

#include <chrono>

DrawJob::DrawJob(std::function<void(DrawControl&)> work) {
    thread_ = std::thread([this, work = std::move(work)] {
        work(control);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            endedFlag_ = true;
        }
        ended_.notify_all();
    });
}

DrawJob::~DrawJob() {
    Cancel();
}

bool DrawJob::WaitFor(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    return ended_.wait_for(lock, std::chrono::duration<double>(seconds),
                           [this] { return endedFlag_; });
}

bool DrawJob::Ended() {
    std::lock_guard<std::mutex> lock(mutex_);
    return endedFlag_;
}

bool DrawJob::Finished() {
    return Ended() && !control.StopRequested();
}

void DrawJob::Cancel() {
    if (!thread_.joinable()) return;
    if (!Ended()) control.stop = true;
    thread_.join();
}
