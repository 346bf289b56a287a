// A drawing that runs on a thread of its own while the thread that started it goes on.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "plants/draw_control.h"

class DrawJob {
public:
    // Runs work on a new thread at once; work draws under the job's control and returns when
    // it is done or sees its stop. A work that stops by other means than the job's control
    // is told to through onStop, which Cancel calls.
    explicit DrawJob(std::function<void(DrawControl&)> work,
                     std::function<void()> onStop = nullptr);
    // Cancels the work, so nothing outlives the job.
    ~DrawJob();
    DrawJob(const DrawJob&) = delete;
    DrawJob& operator=(const DrawJob&) = delete;

    // Waits up to `seconds` for the work to return; true when it has returned.
    bool WaitFor(double seconds);
    // True once the work has returned, finished or stopped.
    bool Ended();
    // True once the work has returned without being asked to stop: the picture is whole.
    bool Finished();
    // Asks the work to stop and waits for its thread, which unwinds within a few thousand
    // segments of each drawing thread.
    void Cancel();

    DrawControl control;

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool endedFlag_ = false;
    std::function<void()> onStop_;
    std::thread thread_;
};
