// Drawings still growing: the current tray's cells and the enlarged plant, drawn on threads
// of their own and shown as far as they got while the frame loop goes on.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "pictures/plant_picture.h"
#include "plants/draw_job.h"
#include "plants/plant.h"
#include "shell/commands/kept_tray_pictures.h"

struct App;
struct Cell;

// How long a drawing may hold up the pass that starts it; what is not done by then grows on
// in the background. Every plant bred in ordinary use finishes well within it.
constexpr double kDrawBudgetSeconds = 0.5;
// A budget for programs that wait for every picture to be whole, as long as any would.
constexpr double kWholePictureBudgetSeconds = 600;
// The drawing of the first tray waits only until this long after start-up began, and at
// least kLeastDrawBudgetSeconds, so the first frame comes at once whatever the trays hold.
constexpr double kFirstFrameSeconds = 0.07;
constexpr double kLeastDrawBudgetSeconds = 0.015;
// While a drawing holds up its pass, finished cells are looked for this often.
constexpr double kProgressPollSeconds = 0.002;

// A growing cell, and the enlarged view while it grows, carry a small filled square this
// far inside their top right corner.
constexpr int kGrowingMarkSize = 5;
constexpr int kGrowingMarkInset = 2;
constexpr int kGrowingMarkRed = 255;
constexpr int kGrowingMarkGreen = 160;
constexpr int kGrowingMarkBlue = 0;

// One job drawing cells of the current tray: part i draws cell cells[i] (0 to 69); and which
// of them trayImage holds for good.
struct GrowingCells {
    std::unique_ptr<DrawJob> job;
    std::vector<int> cells;
    std::vector<bool> shown;
};

struct GrowingDrawings {
    // How long each drawing may hold up its pass; programs that need every picture whole
    // before they go on (reference pictures, tests) set it high.
    double budgetSeconds = kDrawBudgetSeconds;
    // The tray's drawing first, then one job per cell pasted while it grew.
    std::vector<GrowingCells> cells;
    std::unique_ptr<DrawJob> enlarged;
    // When set, the next tray drawing waits no later than this; cleared by that drawing.
    std::chrono::steady_clock::time_point firstFrameDeadline{};
    // Each tray's last whole picture, and what trayImage shows.
    KeptTrayPictures kept;
};

// When the first tray drawing gives way, for a start-up that began at `started`.
inline std::chrono::steady_clock::time_point FirstFrameDeadline(
    std::chrono::steady_clock::time_point started) {
    return started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(kFirstFrameSeconds));
}

// The one wait of a pass on a drawing: until job ends, the budget runs out or Escape is down
// (or tapped in an earlier wait), looking every kProgressPollSeconds and calling progress,
// when given, after each look. True when the job has ended. Keys tapped meanwhile are kept
// for the frame loop.
bool WaitWithin(DrawJob& job, double budget, const std::function<void()>& progress = {});

// Draws tray currentTray into the cleared trayImage as PlantTray::Draw would, in place of
// every cell drawing still growing: shows the tray's kept picture when its plants are those
// the picture shows; else waits up to the budget (or until Escape is down), filling each
// finished cell white on the screen in reading order, and leaves the rest growing.
// meanwhile, when given, runs once on this thread while the cells draw.
void DrawCurrentTray(App& app, const std::function<void()>& meanwhile = {});

// Shows the current tray from a job already drawing its 70 cells (part k cell k) in place of
// every cell drawing still growing, as DrawCurrentTray leaves it after its wait, without one.
void GrowCurrentTray(App& app, std::unique_ptr<DrawJob> job);

// Draws the plant into the given cell of trayImage, whose clip covers that cell, as
// DrawCell would; only that cell's earlier drawing is replaced.
void DrawPastedCell(App& app, Cell cell, const Plant& plant);

// Draws the plant into the cleared view as Plant::Draw would at the placement, its values
// truncated to whole pixels, with the enlarged view's depth, in tiles of tileSize pixels, in place
// of any enlarged drawing still growing.
void DrawEnlarged(App& app, const Plant& plant, const PlantPlacement& at, int tileSize);

// Abandons the enlarged drawing, when the view leaves it.
void StopEnlargedDrawing(App& app);

// Once per pass, after the handler: brings what the drawings have added into trayImage, and
// into view when view shows it. True when view changed, so the frame must be composed.
bool ShowGrowingDrawings(App& app);

// Puts the mark on every cell, or the enlarged view, that is still growing in this frame.
void MarkGrowingDrawings(App& app);

// Tells every drawing and an export under way to stop, without waiting: the jobs draw from
// copies of their plants, so the trays can be saved while their threads unwind, and they
// are joined as App goes.
void StopAllDrawings(App& app);
