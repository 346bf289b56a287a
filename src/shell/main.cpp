// The entry point: start-up, the frame loop until Escape, and shutdown, one step a line.
#include <allegro.h>

#include <cstdlib>
#include <ctime>

#include "app.h"
#include "frame.h"
#include "frame_pace.h"
#include "modes.h"
#include "startup.h"

int main() {
    srand(time(nullptr));
    if (!StartGraphics()) exit(-1);
    const ScreenBitmaps bitmaps = CreateScreenBitmaps();
    InstallInputAndTimer();
    StartFramePace();
    ShowTitle();
    ClearScreenToGrey();
    // Making the app grows the ten random trays and then the clipboard.
    App app;
    UseScreenBitmaps(app, bitmaps);
    LoadTrays(app.trays);
    TrayRedraw(app);

    while (!key[KEY_ESC]) {
        const InputState input = ReadInput();
        RunHandler(app);
        if (FrameCanDiffer(app, input)) ComposeFrame(app);
        WaitForNextFrame();
    }

    SaveTrays(app.trays);
    DestroyScreenBitmaps(app);
    return 0;
}
END_OF_MAIN()
