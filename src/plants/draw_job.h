// A drawing that runs on a thread of its own while the thread that started it goes on.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "plants/draw_control.h"

struct BITMAP;

// Every drawing the program grows in the background is one of these: a tray's cells, a
// pasted cell, the enlarged and zoomed plant, the pedigree, plant-tool's pictures. A job is
// stopped in one way, Stop, and is gone only once its thread is.
class DrawJob {
public:
    // What a job draws: into the job's picture (or a bitmap its starter keeps for as long as
    // the job lives), marking each of its parts done, and returning once all are done or
    // the job's control says stop.
    using Work = std::function<void(DrawJob& job)>;

    // Takes picture (null when the work draws elsewhere) and runs work on a new thread at
    // once, with `parts` parts, each stopped with the whole.
    DrawJob(BITMAP* picture, int parts, Work work);
    // Stops the work and waits for its thread, then destroys the picture.
    ~DrawJob();
    DrawJob(const DrawJob&) = delete;
    DrawJob& operator=(const DrawJob&) = delete;

    BITMAP* Picture() const { return picture_; }
    // Hands the picture over to the caller, once the work has ended; the job then has none.
    BITMAP* TakePicture();
    int Parts() const { return parts_; }
    // True once part i is drawn; its pixels in the picture then stay as they are.
    bool PartDone(int i) const { return part_[i].Done(); }
    // Stops part i for good: it is then never done, and the other parts go on.
    void StopPart(int i) { part_[i].control.stop = true; }
    bool PartStopped(int i) const { return part_[i].control.StopRequested(); }
    // Tells the whole drawing to stop, without waiting: its threads unwind within a few
    // thousand segments each, and the destructor waits for them.
    void Stop() { control_.stop = true; }

    // Waits up to `seconds` for the work to return; true when it has returned.
    bool WaitFor(double seconds);
    // True once the work has returned, finished or stopped.
    bool Ended();
    // True once the work has returned without being told to stop: the picture is whole but
    // for the parts stopped on their own.
    bool Finished();
    // How much of the drawing is done, from 0 to 1: its parts, or the tiles of a single part.
    double DoneFraction() const;

    // For the work: the control of the whole, and of each part.
    DrawControl& Control() { return control_; }
    DrawPart& Part(int i) { return part_[i]; }

private:
    BITMAP* picture_;
    int parts_;
    DrawControl control_;
    std::unique_ptr<DrawPart[]> part_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool endedFlag_ = false;
    std::thread thread_;
};
