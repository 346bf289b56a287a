// The drawing thread of a job, and the waits and the stop of the thread that started it.
#include "plants/draw_job.h"

#include <allegro.h>

#include <chrono>

#include "plants/drawing_priority.h"

DrawJob::DrawJob(BITMAP* picture, int parts, Work work)
    : picture_(picture), parts_(parts), part_(std::make_unique<DrawPart[]>(parts)) {
    // Linked before the thread starts, so a stop of the whole reaches each part from its first
    // check.
    for (int i = 0; i < parts_; i++) part_[i].control.whole = &control_;
    thread_ = std::thread([this, work = std::move(work)] {
        RunAtDrawingPriority();
        work(*this);
        {
            // Set under the mutex, so a waiter cannot test the flag, miss the notification and
            // then sleep.
            std::lock_guard<std::mutex> lock(mutex_);
            endedFlag_ = true;
        }
        ended_.notify_all();
    });
}

DrawJob::~DrawJob() {
    Stop();
    // The work may still be writing to the picture until the join returns, so destroying it comes
    // after.
    thread_.join();
    if (picture_) destroy_bitmap(picture_);
}

BITMAP* DrawJob::TakePicture() {
    BITMAP* const picture = picture_;
    picture_ = nullptr;
    return picture;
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
    // A Stop that arrives after the work has returned also makes this false.
    return Ended() && !control_.StopRequested();
}

double DrawJob::DoneFraction() const {
    if (parts_ == 1 && !part_[0].Done()) {
        // Zero tiles means the split has not been set yet; 3 of 12 gives 0.25.
        const int tiles = part_[0].control.tiles;
        return tiles > 0 ? static_cast<double>(part_[0].control.tilesDone) / tiles : 0.0;
    }
    int done = 0;
    for (int i = 0; i < parts_; i++) done += part_[i].Done();
    return parts_ > 0 ? static_cast<double>(done) / parts_ : 1.0;
}
