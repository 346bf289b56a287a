// F11: the window becomes the library's full screen, or the full screen the window again.
#pragma once

// When F11 is down, takes it and switches the screen (window.h). The trays, the mode, the
// drawings, the message and the history are the app's, in memory bitmaps and records that
// outlive the mode, and stay as they were; the next frame is composed whole. False when no
// screen could be set again, and the run must end.
bool SwitchScreenOnF11();
