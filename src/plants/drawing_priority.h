// The priority of every thread that draws: below the frame loop and the library's threads.
#pragma once

// Puts the calling thread a few steps of niceness below the program's main thread, whatever
// thread started it, so that drawing never delays a frame.
void RunAtDrawingPriority();
