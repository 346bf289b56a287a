// The application state that main owns and every mode handler and overlay works on.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/album.h"
#include "history/gone_plants.h"
#include "history/pedigree.h"
#include "pictures/plant_picture.h"
#include "plants/mutation.h"
#include "plants/plant.h"
#include "plants/progress.h"
#include "shell/commands/growing_drawings.h"
#include "shell/commands/pending_steps.h"
#include "shell/commands/plant_export.h"
#include "shell/message_line.h"
#include "shell/texts.h"
#include "trays/plant_tray.h"
#include "trays/tray_file.h"

struct BITMAP;
struct DesktopClipboard;
struct HistoryStore;

// The values index the table of modes (mode_table.cpp).
enum Mode {
    TrayView = 0,
    Enlarged = 1,
    Zoomed = 2,
    ConfirmBreed = 3,
    ConfirmRandomise = 4,
    Pedigree = 5,
    Help = 6,
    ConfirmMutate = 7,
    ConfirmSweep = 8,
    TypingName = 9,
    ConfirmReplace = 10,
    Album = 11,
    ConfirmForget = 12
};
constexpr int kModeCount = 13;

struct Cell {
    int column;
    int row;
};

// The cell of the grid nearest to cell: a pointer just past the grid names its edge's cell.
inline Cell InGrid(Cell cell) {
    return {std::clamp(cell.column, 0, kColumns - 1), std::clamp(cell.row, 0, kRows - 1)};
}

struct Point {
    int x;
    int y;
};

// An I waiting for the clipboard's answer: the view, tray and cell it was pressed over.
struct ClipboardPaste {
    bool waiting = false;
    Mode mode = TrayView;
    int tray = 0;
    Cell cell = {0, 0};
};

// A name being typed after A (to keep a plant in the album) or R (to rename an entry), on the
// message line, and what Enter does with it.
struct NameEntry {
    std::string name;
    // R renames the entry named `was`; A keeps `plant`, which came from `from`, told in words
    // by `fromText` ("tray 3 (2,4)").
    bool rename = false;
    std::string was;
    Plant plant{Plant::Blank};
    AlbumSource from;
    std::string fromText;
    // The view the name was asked for in, which it goes back to.
    Mode back = TrayView;
    // The next press of the keyboard's ring that the name has still to take.
    unsigned nextPress = 0;
    // Escape cancelled a name and is still down: it quits nothing until it is let go.
    bool escapeHeld = false;
};

// The album view (L): the kept plants, or with Tab the gone ones, a page of them at a time.
struct AlbumShown {
    bool gone = false;
    int page = 0;
    std::vector<AlbumEntry> entries;
    // Gone plants may be hundreds of thousands: their places, and the plants of the page on show.
    std::vector<GonePlace> gonePlaces;
    std::vector<Plant> gonePage;
    // The page as drawn, kept for the way back from a plant enlarged or a pedigree; stale once
    // a plant was kept meanwhile (A in the enlarged view), so the way back reads the album again.
    BITMAP* image = nullptr;
    bool stale = false;
    // The entry the Delete prompt forgets.
    std::string forgetting;
};

struct App {
    App() = default;
    // Start-up's: grows tray 0 as the default does, reporting its 70 plants. The nine trays
    // after it and the clipboard are left without plants for MakeLaterPlants, which the first
    // frame does not wait for: nothing takes random numbers in between, so every plant is
    // the default's. Their bars would sweep a screen already black with black: none report.
    explicit App(const Progress& firstTrayProgress)
        : trays{PlantTray(firstTrayProgress),
                UnmadeTray(),
                UnmadeTray(),
                UnmadeTray(),
                UnmadeTray(),
                UnmadeTray(),
                UnmadeTray(),
                UnmadeTray(),
                UnmadeTray(),
                UnmadeTray()},
          clipboard(Plant::Blank),
          laterPlantsMade(false) {}
    // A tray whose random plants are still to be made, and that a tray file may fill.
    static PlantTray UnmadeTray() {
        PlantTray tray(Plant::Blank);
        tray.plants.clear();
        return tray;
    }

    // The screen-sized bitmaps: the frame being composed, the drawn tray, the picture
    // under the overlays.
    BITMAP* buffer = nullptr;
    BITMAP* trayImage = nullptr;
    BITMAP* view = nullptr;

    // Constructed before the clipboard, so the random plants come in that order.
    static_assert(kTrayCount == 10, "App(trayProgress) names every tray");
    PlantTray trays[kTrayCount];
    // What each tray file held when the program last read or wrote it.
    TrayFileState trayFiles[kTrayCount];
    int currentTray = 0;
    int destinationTray = 0;
    Cell parent1Cell = {0, 0};
    Cell parent2Cell = {1, 0};
    Cell enlargedCell = {0, 0};
    // Where the enlarged view draws its plant, as the zoom has put it.
    PlantPlacement zoom{0.0f, 0.0f, static_cast<float>(kResetLength)};
    bool dragging = false;
    Point dragStart = {0, 0};
    // Whether the Enlarged view shows the plant fitted to it (F) rather than at the reset.
    bool fitted = false;
    // The wheel's zoom and the mode it started in, which no notches bring back.
    WheelZoom wheel;
    Mode wheelFrom = Enlarged;
    Plant clipboard;
    // False from App(firstTrayProgress) until MakeLaterPlants has made the other trays' plants
    // and the clipboard.
    bool laterPlantsMade = true;
    // Where the plant in clipboard came from, in words, for V's message.
    std::string clipboardFrom = kStartClipboardPlant;
    Mode mode = TrayView;
    // Whether Save/ was there at start-up: only then does the run read and write its files,
    // so a Save/ made meanwhile, maybe another copy's, is never written.
    bool saveFolder = false;
    // Every tray change, for undo and pedigrees; null when the run has none.
    HistoryStore* history = nullptr;
    // Steps the history could not take yet because another process held the file.
    PendingSteps pendingSteps;
    // What the program's own commands say, and the cells an undo or redo changed.
    MessageLine message;
    CellFlash flash;
    // Warnings start-up has yet to show, in turn, each once the one before it has gone.
    std::vector<std::string> waitingWarnings;
    // The last command taken, in a few words, for the help screen.
    std::string lastAction;
    // The pedigree screen's family tree and its picture, kept while one of its plants is
    // enlarged so that the right button brings back the same picture.
    std::vector<PedigreeNode> pedigree;
    BITMAP* pedigreeImage = nullptr;
    // The screen the enlarged view was entered from (TrayView, Pedigree or Album), and the
    // plant it shows when that was not the tray view, with where the plant lives now.
    Mode enlargedFrom = TrayView;
    Plant enlargedPlant{Plant::Blank};
    std::string enlargedHome;
    // Where a plant enlarged from the album view was: a gone plant's cell, else no tray.
    AlbumSource enlargedSource;
    // The view the pedigree screen was entered from (TrayView or Album), which it goes back to.
    Mode pedigreeFrom = TrayView;
    NameEntry nameEntry;
    AlbumShown album;
    // The help screen: the mode it was asked for in, which it goes back to, and its picture,
    // drawn once on entry and freed on leaving, so the view under it stays as it was.
    Mode helpFrom = TrayView;
    BITMAP* helpImage = nullptr;
    // Whether that mode's view is a copy of trayImage, which the way back brings up to date.
    bool helpOverTray = false;
    // The export under way, if any (E).
    std::unique_ptr<PlantExport> plantExport;
    // How many mutations each mutant of M carries, changed with [ and ], kept in the history.
    int mutationStrength = kDefaultStrength;
    // The desktop clipboard's connection (null without a display or once broken), and the cell of
    // the current tray that an I fills once the clipboard answers.
    DesktopClipboard* desktopClipboard = nullptr;
    // The connection broke during the run and was closed: K and I say so.
    bool desktopClipboardBroke = false;
    ClipboardPaste clipboardPaste;
    // When the frame loop last woke from its idle sleep: it stays awake for a while after, as
    // after a frame, so input the library's threads take in just after the wake-up is seen.
    std::chrono::steady_clock::time_point idleWoke{};
    // Last, so its threads stop before anything they draw from goes.
    GrowingDrawings drawings;
};

// Makes the random plants App(firstTrayProgress) left unmade, in the default's order: the
// clipboard and every tray after tray 0 that no tray file has filled since. Once only.
void MakeLaterPlants(App& app);

// Brings tray currentTray into trayImage and view, painting its progress on the screen;
// meanwhile, when given, runs once while the cells draw, before anything shows them.
void TrayRedraw(App& app, const std::function<void()>& meanwhile = {});
// Shows a whole drawing of tray currentTray made elsewhere (800 x 560, as DrawTrayCells draws
// it) in trayImage and view, in place of any drawing still growing, and destroys it.
void ShowTrayPicture(App& app, BITMAP* picture);

// Repaints one cell of trayImage with its new plant, exactly as a whole-tray redraw would
// draw it, and brings it into view when view shows the tray.
void CellRedraw(App& app, Cell cell, const Plant& plant);
