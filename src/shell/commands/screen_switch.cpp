// The switch between the window and the full screen: only the screen is made anew.
#include "shell/commands/screen_switch.h"

#include <allegro.h>

#include "shell/frame.h"
#include "shell/machine/key_taps.h"
#include "shell/machine/window.h"

bool SwitchScreenOnF11() {
    if (!key[KEY_F11]) return true;
    key[KEY_F11] = 0;
    if (!SwitchFullScreen()) return false;
    // The new screen has the focus or takes it; the keys held until now are let go.
    ForgetHeldKeys();
    WatchKeyTaps();
    ForgetShownFrame();
    return true;
}
