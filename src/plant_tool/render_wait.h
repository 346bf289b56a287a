// Waiting on a drawing: a progress bar on standard error once it takes long, and a time limit.
#pragma once

#include <functional>

#include "plants/draw_job.h"

// Renders that take longer than this show a bar.
constexpr double kProgressBarAfterSeconds = 1.0;
constexpr double kProgressBarEverySeconds = 0.1;
constexpr int kProgressBarWidth = 40;

// Waits for the job, drawing a bar of how much is done (fraction() from 0 to 1) on standard
// error after the first second, and ending it with a newline. With a limit above 0 the job is
// told to stop once that many seconds have passed: false then.
bool WaitForRender(DrawJob& job, const std::function<double()>& fraction, double limitSeconds,
                   const char* subcommand);
