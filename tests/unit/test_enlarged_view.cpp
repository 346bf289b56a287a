// The enlarged view: entering it, dragging to zoom, stepping back, and its overlays.
#include <allegro.h>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "shell/modes.h"
#include "shell/views/zoom.h"
#include "test_support.h"

namespace {

// The trays of this seed have plants at the cells the tests enlarge.
struct AppFixture : TestApp {
    AppFixture() : TestApp(5) {}
};

// Sets the pointer and the buttons, then runs one command stage. When the handler is
// expected to wait for a release, the buttons are let go at `releaseAt` a little later;
// the handler must not return before that.
void RunPass(App& app, Point pointer, int buttons, bool waits, Point releaseAt) {
    mouse_x = pointer.x;
    mouse_y = pointer.y;
    mouse_b = buttons;
    std::thread releaser;
    if (waits) releaser = ReleaseButtonsLater(releaseAt);
    RunHandler(app);
    if (waits) {
        EXPECT_EQ(mouse_b, 0) << "the handler returned before the button was released";
        releaser.join();
    }
}

// The picture of one plant drawn straight into a cleared bitmap.
long DifferenceFromPlant(BITMAP* view, const Plant& plant, int x, int y, int length) {
    TestBitmap expected(800, 600);
    plant.Draw(expected, x, y, length, 1.5f, 16);
    return DifferingPixels(view, expected);
}

enum class Picture { Plant, Tray };

struct Pass {
    const char* what;
    Point pointer;
    int buttons;
    bool waits;
    Point releaseAt;
    // Afterwards:
    Mode mode;
    bool dragging;
    Point dragStart;
    PlantPlacement zoom;
    Picture view;
};

struct Scenario {
    const char* name;
    Cell enlarged;  // as stored, unclamped
    Cell shown;     // the cell whose plant the view shows
    std::vector<Pass> passes;
};

constexpr PlantPlacement kReset = {400.0f, 450.0f, 60.0f};
constexpr PlantPlacement kWorkedExample = {385.0f, 285.0f, 900.0f};
constexpr Point kNone = {0, 0};
constexpr int kLeft = 1;
constexpr int kRight = 2;

// Enters the enlarged view on cell (5, 3) with a click that is released where it was pressed.
const Pass kEnterOnCell53 = {"enter",  {445, 275}, kLeft, true,   {445, 275},
                             Enlarged, false,      kNone, kReset, Picture::Plant};

}  // namespace

TEST(EnlargedViewHandlers, PassByPass) {
    // One pass a row: what, pointer, buttons, waits, released at; then mode, dragging,
    // dragStart, zoom and picture afterwards.
    // clang-format off
    const Scenario scenarios[] = {
        {"drag, zoom, back twice", {5, 3}, {5, 3}, {
             kEnterOnCell53,
             {"press", {420, 470}, kLeft, false, kNone, Enlarged, true, {420, 470}, kReset, Picture::Plant},
             {"drag", {381, 431}, kLeft, false, kNone, Enlarged, true, {420, 470}, kReset, Picture::Plant},
             {"release", {381, 431}, 0, false, kNone, Zoomed, false, {420, 470}, kWorkedExample, Picture::Plant},
             {"left press in Zoomed", {100, 100}, kLeft, false, kNone, Zoomed, false, {420, 470}, kWorkedExample, Picture::Plant},
             {"left release in Zoomed", {200, 200}, 0, false, kNone, Zoomed, false, {420, 470}, kWorkedExample, Picture::Plant},
             {"right click in Zoomed", {200, 200}, kRight, true, {200, 200}, Enlarged, false, {420, 470}, kReset, Picture::Plant},
             {"right click in Enlarged", {200, 200}, kRight, true, {200, 200}, TrayView, false, {420, 470}, kReset, Picture::Tray},
         }},
        {"right click during a drag", {5, 3}, {5, 3}, {
             kEnterOnCell53,
             {"press", {420, 470}, kLeft, false, kNone, Enlarged, true, {420, 470}, kReset, Picture::Plant},
             {"right click, left held", {400, 450}, kLeft | kRight, true, {400, 450}, TrayView, true, {420, 470}, kReset, Picture::Tray},
             {"enter again", {445, 275}, kLeft, true, {445, 275}, Enlarged, true, {420, 470}, kReset, Picture::Plant},
             // The first pass finds the left button up with the old drag still set.
             {"first pass", {381, 431}, 0, false, kNone, Zoomed, false, {420, 470}, kWorkedExample, Picture::Plant},
         }},
        {"release and right button in one pass", {5, 3}, {5, 3}, {
             kEnterOnCell53,
             {"press", {420, 470}, kLeft, false, kNone, Enlarged, true, {420, 470}, kReset, Picture::Plant},
             {"release with right down", {381, 431}, kRight, true, {381, 431}, TrayView, false, {420, 470}, kWorkedExample, Picture::Tray},
         }},
        {"released over the status area", {3, 7}, {3, 6}, {
             {"enter", {250, 300}, kLeft, true, {250, 580}, Enlarged, false, kNone, kReset, Picture::Plant},
         }},
        {"released over another plant", {6, 1}, {6, 1}, {
             {"enter", {250, 300}, kLeft, true, {500, 100}, Enlarged, false, kNone, kReset, Picture::Plant},
         }},
    };
    // clang-format on
    for (const Scenario& s : scenarios) {
        AppFixture f;
        App& app = *f.app;
        const Plant shown = app.trays[0].plants[s.shown.column + s.shown.row * 10];
        for (const Pass& p : s.passes) {
            SCOPED_TRACE(std::string(s.name) + ": " + p.what);
            RunPass(app, p.pointer, p.buttons, p.waits, p.releaseAt);
            EXPECT_EQ(app.mode, p.mode);
            EXPECT_EQ(app.dragging, p.dragging);
            EXPECT_EQ(app.dragStart.x, p.dragStart.x);
            EXPECT_EQ(app.dragStart.y, p.dragStart.y);
            EXPECT_EQ(app.zoom.rootX, p.zoom.rootX);
            EXPECT_EQ(app.zoom.rootY, p.zoom.rootY);
            EXPECT_EQ(app.zoom.length, p.zoom.length);
            EXPECT_EQ(app.enlargedCell.column, s.enlarged.column);
            EXPECT_EQ(app.enlargedCell.row, s.enlarged.row);
            if (p.view == Picture::Tray) {
                EXPECT_EQ(DifferingPixels(app.view, app.trayImage), 0);
            } else {
                EXPECT_EQ(DifferenceFromPlant(app.view, shown, static_cast<int>(p.zoom.rootX),
                                              static_cast<int>(p.zoom.rootY),
                                              static_cast<int>(p.zoom.length)),
                          0);
            }
        }
    }
}

TEST(EnlargedViewHandlers, ZoomedPlantIsDrawnAtTheTruncatedValues) {
    AppFixture f;
    App& app = *f.app;
    RunPass(app, {445, 275}, kLeft, true, {445, 275});
    RunPass(app, {397, 449}, kLeft, false, kNone);
    RunPass(app, {403, 451}, 0, false, kNone);
    ASSERT_EQ(app.mode, Zoomed);
    const Plant plant = app.trays[0].plants[5 + 3 * 10];
    // 342.857, 242.857 and 6857.14 lose their fractions; rounding would give 343 and 243.
    EXPECT_EQ(DifferenceFromPlant(app.view, plant, 342, 242, 6857), 0);
    EXPECT_GT(DifferenceFromPlant(app.view, plant, 343, 243, 6857), 0);
}

TEST(EnlargedViewHandlers, EnlargedPictureComesFromTheCurrentTray) {
    AppFixture f;
    App& app = *f.app;
    app.currentTray = 4;
    RunPass(app, {445, 275}, kLeft, true, {445, 275});
    EXPECT_EQ(DifferenceFromPlant(app.view, app.trays[4].plants[35], 400, 450, 60), 0);
    EXPECT_GT(DifferenceFromPlant(app.view, app.trays[0].plants[35], 400, 450, 60), 0);
}

TEST(EnlargedViewOverlays, RectangleOnlyWhileDraggingWithTheButtonDown) {
    struct Case {
        const char* what;
        Mode mode;
        bool dragging;
        int buttons;
        bool rectangle;
        const char* help;
    };
    const Case cases[] = {
        {"dragging, button down", Enlarged, true, kLeft, true, "Left-Drag = Zoom   RMB = Back"},
        {"dragging, button up", Enlarged, true, 0, false, "Left-Drag = Zoom   RMB = Back"},
        {"button down, not dragging", Enlarged, false, kLeft, false,
         "Left-Drag = Zoom   RMB = Back"},
        {"zoomed, dragging, button down", Zoomed, true, kLeft, false, "RMB = Back"},
    };
    for (const Case& c : cases) {
        AppFixture f;
        App& app = *f.app;
        clear_bitmap(app.view);
        app.mode = c.mode;
        app.dragging = c.dragging;
        app.dragStart = {500, 100};
        mouse_x = 300;
        mouse_y = 580;
        mouse_b = c.buttons;
        blit(app.view, app.buffer, 0, 0, 0, 0, 800, 600);
        RunOverlay(app);

        // The rectangle runs from dragStart to the pointer, into the status area; the help
        // line goes over it.
        TestBitmap expected(800, 600);
        if (c.rectangle) rect(expected, 500, 100, 300, 580, makecol(255, 255, 0));
        textprintf_ex(expected, font, 4, 568, -1, 0, "%s", c.help);
        EXPECT_EQ(DifferingPixels(app.buffer, expected), 0) << c.what;
    }
}
