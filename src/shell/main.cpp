// The entry point: start-up, the frame loop until Escape, and shutdown, one step a line.
#include <allegro.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "shell/app.h"
#include "shell/commands/clipboard_commands.h"
#include "shell/commands/history_commands.h"
#include "shell/commands/plant_export.h"
#include "shell/commands/screen_switch.h"
#include "shell/commands/tray_file_notices.h"
#include "shell/frame.h"
#include "shell/idle.h"
#include "shell/machine/command_line.h"
#include "shell/machine/frame_pace.h"
#include "shell/machine/key_taps.h"
#include "shell/machine/pointer.h"
#include "shell/machine/progress_painters.h"
#include "shell/machine/save_folder_claim.h"
#include "shell/machine/window.h"
#include "shell/modes.h"
#include "shell/startup.h"
#include "shell/texts.h"
#include "shell/views/name_entry.h"

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    // Before anything is written: the history and --user-folder's folders write too.
    IgnoreFileSizeSignal();
    // --help and --version need no display; --user-folder changes directory before anything.
    WindowChoice window;
    const std::string titleFile = StartFromCommandLine(argc, argv, &window);
    srand(time(nullptr));
    if (!StartLibrary()) exit(-1);
    if (!WindowFitsDesktop(window)) return 2;
    // A second copy in the same folder stops before it opens a screen or touches a file.
    const SaveFolderClaim claim = ClaimSaveFolder();
    if (claim == SaveFolderClaim::InUse) return 1;
    if (!OpenScreen(window)) exit(-1);
    const ScreenBitmaps bitmaps = CreateScreenBitmaps();
    InstallInputAndTimer();
    StartFramePace();
    // The wait on the title picture does not count against the first frame.
    const auto titleWait = ShowTitle(titleFile.c_str());
    ClearScreenToGrey();
    // Making the app grows tray 0's random plants, sweeping the bar; the rest follow the frame.
    App app(ProgressBar{});
    UseScreenBitmaps(app, bitmaps);
    app.saveFolder = claim == SaveFolderClaim::Ours;
    if (app.saveFolder) LoadTrays(app.trays, app.trayFiles);
    // Before the history sees the files: a file kept aside is recorded as what it was.
    KeepFaultyTrayFilesAside(app);
    app.drawings.firstFrameDeadline = FirstFrameDeadline(started + titleWait);
    // Tray 0 draws while the history opens and takes it: the first frame shows it only once
    // the history holds it, and as the history left it.
    bool otherTraysWait = false;
    TrayRedraw(app, [&] {
        otherTraysWait = OpenHistoryForFirstFrame(app);
        TakeKeptMutationStrength(app);
    });
    // The run goes on as ever, but the user hears at once that nothing will be kept.
    if (!app.saveFolder) ShowWarning(app, kNoSaveFolderWarning);
    ShowWaitingWarning(app);
    ComposeFrame(app);
    // What the first frame does not need, before any key is taken: the other nine trays and
    // the clipboard's plant, the history's record of them, and the clipboard's connection,
    // which only K and I use.
    MakeLaterPlants(app);
    if (otherTraysWait) ReconcileOtherTrays(app);
    OpenClipboard(app);

    for (;;) {
        // A key tapped while an earlier pass waited counts as held for this pass.
        PutBackKeyTap();
        // A click between two passes is shown to this pass, its release to the next.
        NextButtonChange();
        // The window's close button saves and quits as Escape does; a name being typed takes
        // Escape as its own cancel.
        if ((EscapeQuits(app) && key[KEY_ESC]) || CloseWanted()) break;
        if (!SwitchScreenOnF11()) break;
        const InputState input = ReadInput();
        RunHandler(app);
        FinishPlantExport(app);
        const bool answered = ServeClipboard(app);
        TakeBackKeyTap();
        ShowWaitingWarning(app);
        const bool grew = ShowGrowingDrawings(app);
        if (grew || answered || FrameCanDiffer(app, input)) ComposeFrame(app);
        WaitForNextFrame();
        // Nothing to show but what input or a known moment brings: the loop sleeps till then.
        SleepWhileIdle(app);
        RetryHistorySteps(app);
    }

    // The drawings stop on their own threads while the trays are written.
    StopAllDrawings(app);
    const bool saved = !app.saveFolder || SaveTrays(app.trays, app.trayFiles);
    CloseHistory(app);
    CloseClipboard(app);
    DestroyScreenBitmaps(app);
    if (!app.saveFolder) std::fprintf(stderr, "%s\n", kNoSaveFolderWarning);
    return saved ? 0 : 1;
}
END_OF_MAIN()
