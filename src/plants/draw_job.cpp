// The drawing thread of a job, and the waits and the cancel of the thread that started it.
#include "plants/draw_job.h"

#include <cerrno>
#include <chrono>

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

// How much lower than the thread that starts it a job's drawing runs: the frame loop and the
// library's own threads come first. Threads the drawing starts inherit it.
constexpr int kDrawingNiceness = 5;

static void LowerThisThreadsPriority() {
#ifdef __linux__
    const int thread = static_cast<int>(syscall(SYS_gettid));
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno == 0) setpriority(PRIO_PROCESS, thread, now + kDrawingNiceness);
#endif
}

DrawJob::DrawJob(std::function<void(DrawControl&)> work, std::function<void()> onStop)
    : onStop_(std::move(onStop)) {
    thread_ = std::thread([this, work = std::move(work)] {
        LowerThisThreadsPriority();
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
    if (!Ended()) {
        control.stop = true;
        if (onStop_) onStop_();
    }
    thread_.join();
}
