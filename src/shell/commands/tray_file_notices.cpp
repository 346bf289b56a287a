// What start-up says of each tray file it could not take in, on standard error and on screen.
#include "shell/commands/tray_file_notices.h"

#include <cstdio>

#include "shell/action_text.h"
#include "shell/message_line.h"
#include "shell/texts.h"

namespace {

// The fault in the words of a line on standard error and of the shorter message line.
struct FaultWords {
    const char* line;
    const char* warning;
};

FaultWords WordsOf(TrayFileFault fault) {
    switch (fault) {
        case TrayFileFault::Damaged: return {"is damaged", "was damaged"};
        case TrayFileFault::TooLarge: return {"is too large", "was too large"};
        case TrayFileFault::NotAFile: return {"is not a file", "was not a file"};
        case TrayFileFault::Unreadable: return {"cannot be read", "could not be read"};
        case TrayFileFault::BytesAfter:
            return {"has bytes after its tray", "had bytes after its tray"};
        case TrayFileFault::None: break;
    }
    return {"", ""};
}

// The file's place after start-up and what the tray holds, in the words of both texts.
std::string WhereAndWhat(int t, const TrayFileState& file, const std::string& notKept, bool line) {
    std::string where;
    if (!file.keptAs.empty()) {
        where = ActionText(kTrayFileKeptAs, file.keptAs.c_str());
    } else if (!notKept.empty()) {
        where = line ? ActionText(kTrayFileNotKept, notKept.c_str()) : kTrayFileLeft;
    }
    const bool read = file.fault == TrayFileFault::BytesAfter;
    // The message line leaves out what the screen itself shows: the tray of a sound file.
    if (read && !line) return where;
    const char* what = read ? kTrayReadFromFile : line ? kTrayHoldsNewPlants : kTrayHasNewPlants;
    const std::string tray = ActionText(what, t);
    return where.empty() ? tray : where + "; " + tray;
}

// What standard error and the message line say of tray t's file, as start-up left it, with
// why it could not be kept aside (empty when it was, or was never to be).
std::string TrayFileFaultLine(int t, const TrayFileState& file, const std::string& notKept) {
    const std::string name = TrayFileName(t);
    return name + " " + WordsOf(file.fault).line + " (" + file.faultText +
           "): " + WhereAndWhat(t, file, notKept, true);
}

std::string TrayFileFaultWarning(int t, const TrayFileState& file, const std::string& notKept) {
    std::string text = ActionText(kTrayFileFault, t, WordsOf(file.fault).warning);
    if (file.fault == TrayFileFault::Unreadable) text += " (" + file.faultText + ")";
    return text + ": " + WhereAndWhat(t, file, notKept, false);
}

}  // namespace

void KeepFaultyTrayFilesAside(App& app) {
    for (int t = 0; t < kTrayCount; t++) {
        TrayFileState& file = app.trayFiles[t];
        if (file.fault == TrayFileFault::None) continue;
        std::string notKept;
        KeepTrayFileAside(t, &file, &notKept);
        std::fprintf(stderr, "%s\n", TrayFileFaultLine(t, file, notKept).c_str());
        app.waitingWarnings.push_back(TrayFileFaultWarning(t, file, notKept));
    }
}

void ShowWaitingWarning(App& app) {
    if (app.waitingWarnings.empty() || MessageShade(app.message, MessageClock::now()) != 0) return;
    ShowWarning(app, app.waitingWarnings.front());
    app.waitingWarnings.erase(app.waitingWarnings.begin());
}
