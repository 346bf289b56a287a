// The enlarged view: entering it, dragging to zoom, stepping back, and its overlays.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "plant_fixtures.h"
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
    // These are Allegro's global input variables, and each pass overwrites all three. The wheel
    // position and the key flags are left as the caller set them, which is how RunWheelPass and
    // RunFPass add their own input.
    mouse_x = pointer.x;
    mouse_y = pointer.y;
    mouse_b = buttons;
    std::thread releaser;
    // The thread has to be running before the handler is called. A handler that waits for a
    // release blocks this thread, so nothing after RunHandler could let the button go.
    if (waits) releaser = ReleaseButtonsLater(releaseAt);
    RunHandler(app);
    if (waits) {
        // This is read before the join on purpose: once the releasing thread has finished, the
        // buttons are up anyway and an early return would go unnoticed.
        EXPECT_EQ(mouse_b, 0) << "the handler returned before the button was released";
        releaser.join();
    }
}

// The picture of one plant drawn straight into a cleared bitmap.
long DifferenceFromPlant(BITMAP* view, const Plant& plant, int x, int y, int length) {
    // The smallest length and the depth are fixed at 1.5 and 16 here. DifferenceAt takes the
    // smallest length from the placement instead, as fitted and wheel-zoomed views need.
    TestBitmap expected(800, 600);
    plant.Draw(expected, x, y, length, 1.5f, 16);
    return DifferingPixels(view, expected);
}

// Selects what app.view is compared with after a pass: the plant drawn afresh at the expected
// zoom, or the app's own trayImage.
enum class Picture { Plant, Tray };

// The first five fields are the input of one RunPass, the rest the state expected once it returns.
// State carries over from row to row within a scenario, so the order of the rows matters.
struct Pass {
    const char* what;
    Point pointer;
    int buttons;
    bool waits;
    // Used only when waits is true; other rows put kNone here.
    Point releaseAt;
    // Afterwards:
    Mode mode;
    bool dragging;
    // Checked after every pass, whether or not a drag is going on. The app keeps the start of the
    // last drag, so later rows still expect (420, 470).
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

// The placement on entering the enlarged view: root x, root y and trunk length. minLength is not
// listed and takes its default, which SamePlacement compares as well.
constexpr PlantPlacement kReset = {400.0f, 450.0f, 60.0f};
// The result of dragging from (420, 470) to (381, 431) starting at kReset. The drag covers 40 by
// 40 pixels counting both ends, and 600 / 40 = 15 fits its height to the view, so the length is 60
// * 15 = 900. The root's x is (400 - 381) * 15 = 285 plus 100 to centre the 600 pixels of width in
// 800, and its y is (450 - 431) * 15 = 285.
constexpr PlantPlacement kWorkedExample = {385.0f, 285.0f, 900.0f};
// Stands for a release point that is not used, and for the dragStart of an app in which no drag
// has begun.
constexpr Point kNone = {0, 0};
// The buttons are bits of mouse_b, so both held together is kLeft | kRight.
constexpr int kLeft = 1;
constexpr int kRight = 2;

// Enters the enlarged view on cell (5, 3) with a click that is released where it was pressed.
const Pass kEnterOnCell53 = {"enter",  {445, 275}, kLeft, true,   {445, 275},
                             Enlarged, false,      kNone, kReset, Picture::Plant};

}  // namespace

// Right clicks step back from Zoomed to Enlarged to the tray. Two scenarios cover overlapping
// buttons: a right click during a drag leaves dragging set, so after entering again the first pass
// with the left button up completes the old drag; and a release seen together with the right
// button first computes the zoom, then goes straight to the tray, leaving the zoomed placement
// behind. The last two show that the cell is taken from where the button is released: (500, 100)
// gives column 500 / 80 = 6, row 100 / 80 = 1.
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
        // A new app for each scenario, so that no drag, zoom or cell is left over from the one
        // before.
        AppFixture f;
        App& app = *f.app;
        // The index uses the shown cell, not the stored one. A release at (250, 580) stores row
        // 580 / 80 = 7, but the view shows the plant of row 6, index 3 + 6 * 10 = 63.
        const Plant shown = app.trays[0].plants[s.shown.column + s.shown.row * 10];
        for (const Pass& p : s.passes) {
            SCOPED_TRACE(std::string(s.name) + ": " + p.what);
            RunPass(app, p.pointer, p.buttons, p.waits, p.releaseAt);
            EXPECT_EQ(app.mode, p.mode);
            EXPECT_EQ(app.dragging, p.dragging);
            EXPECT_EQ(app.dragStart.x, p.dragStart.x);
            EXPECT_EQ(app.dragStart.y, p.dragStart.y);
            // The floats are compared exactly; the numbers of the worked example come out whole.
            EXPECT_EQ(app.zoom.rootX, p.zoom.rootX);
            EXPECT_EQ(app.zoom.rootY, p.zoom.rootY);
            EXPECT_EQ(app.zoom.length, p.zoom.length);
            // The cell stays as stored after going back to the tray, so one value serves every
            // pass of the scenario.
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

// The drag from (397, 449) to (403, 451) covers 7 by 3 pixels, so its width decides the scale: 800
// / 7 = 114.2857. The length becomes 60 * 114.2857 = 6857.14 and the root's x (400 - 397) *
// 114.2857 = 342.857. The root's y is 114.286 plus 128.571, which centres the 3 scaled rows in
// 600.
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
    // Shows that the two roundings give different pictures of this plant; without that, the match
    // above would prove nothing about truncation.
    EXPECT_GT(DifferenceFromPlant(app.view, plant, 343, 243, 6857), 0);
}

TEST(EnlargedViewHandlers, EnlargedPictureComesFromTheCurrentTray) {
    AppFixture f;
    App& app = *f.app;
    // Has to be set before the pass that enters the view, since that pass draws the picture.
    app.currentTray = 4;
    RunPass(app, {445, 275}, kLeft, true, {445, 275});
    EXPECT_EQ(DifferenceFromPlant(app.view, app.trays[4].plants[35], 400, 450, 60), 0);
    // Guards against the two trays holding plants that look the same in this cell, which would let
    // a picture from the wrong tray pass.
    EXPECT_GT(DifferenceFromPlant(app.view, app.trays[0].plants[35], 400, 450, 60), 0);
}

// The rectangle needs three things together: the Enlarged mode, a drag and the button down. The
// first case has them all, and each of the others lacks exactly one. The state is set directly,
// without running the handlers.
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
        // With a black view copied to the buffer, the overlay's own pixels are all that can be
        // lit, so the expected picture needs just the rectangle and the help line.
        clear_bitmap(app.view);
        app.mode = c.mode;
        app.dragging = c.dragging;
        // The drag runs left and down, so the rectangle's corners reach the overlay with x in
        // descending order.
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

namespace {

// One pass with the wheel turned by notches at the pointer, no button down.
void RunWheelPass(App& app, Point pointer, int notches) {
    // mouse_z is a running total, so a turn is added to it rather than assigned. What counts is
    // the change since the handlers last looked, not the value.
    mouse_z += notches;
    RunPass(app, pointer, 0, false, kNone);
}

// One pass with F down; the handler takes it.
void RunFPass(App& app) {
    key[KEY_F] = 1;
    RunPass(app, {300, 200}, 0, false, kNone);
    // The flag has to be cleared by the handler; if it stayed set, the next pass would act on the
    // same key press again and undo the fit.
    EXPECT_EQ(key[KEY_F], 0) << "F was not taken";
}

// The picture of the plant at the placement, its values truncated, drawn plainly.
long DifferenceAt(BITMAP* view, const Plant& plant, const PlantPlacement& at) {
    TestBitmap expected(800, 600);
    plant.Draw(expected, static_cast<int>(at.rootX), static_cast<int>(at.rootY),
               static_cast<int>(at.length), at.minLength, 16);
    return DifferingPixels(view, expected);
}

// Exact comparison is intended: expected placements are constants or come from the same functions
// the app is checked against, so even the smallest difference counts.
bool SamePlacement(const PlantPlacement& a, const PlantPlacement& b) {
    return a.rootX == b.rootX && a.rootY == b.rootY && a.length == b.length &&
           a.minLength == b.minLength;
}

PlantPlacement FitOf(const Plant& plant) {
    PlantPlacement fit;
    // A plant that cannot be fitted is reported as a failure here, but the function still returns
    // and the test goes on.
    EXPECT_TRUE(FitPlacement(plant, 800, 600, FitMargin(800, 600), 1, &fit));
    return fit;
}

// Edges are inclusive, so a width is right - left + 1. The box starts inside out so that the first
// lit pixel sets all four edges; right stays -1 when nothing is lit.
struct LitBox {
    int left = 800, top = 600, right = -1, bottom = -1;
};

LitBox LitBoxOf(BITMAP* b) {
    LitBox box;
    for (const auto& [x, y] : LitPixels(b)) {
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
    return box;
}

}  // namespace

TEST(EnlargedViewHandlers, FFitsThePlantAndFOrTheRightButtonBringsBackTheEnlargedPicture) {
    AppFixture f;
    App& app = *f.app;
    RunPass(app, kEnterOnCell53.pointer, kLeft, true, kEnterOnCell53.releaseAt);
    const Plant plant = app.trays[0].plants[5 + 3 * 10];
    TestBitmap enlarged(800, 600);
    // A copy is needed because the app redraws its view on the passes that follow.
    blit(app.view, enlarged, 0, 0, 0, 0, 800, 600);
    const PlantPlacement fit = FitOf(plant);
    // If the fit equalled the reset placement, F would change nothing and the checks below could
    // not tell the two views apart.
    ASSERT_FALSE(SamePlacement(fit, kReset));

    // The second round starts from the view the first one restored, so it also shows that F can
    // fit the plant again after being turned off.
    for (const char* back : {"F", "right button"}) {
        SCOPED_TRACE(back);
        RunFPass(app);
        EXPECT_EQ(app.mode, Enlarged);
        EXPECT_TRUE(SamePlacement(app.zoom, fit));
        EXPECT_EQ(DifferenceAt(app.view, plant, fit), 0);
        EXPECT_GT(DifferingPixels(app.view, enlarged), 0);
        if (back[0] == 'F') {
            RunFPass(app);
        } else {
            RunPass(app, {200, 200}, kRight, true, {200, 200});
        }
        EXPECT_EQ(app.mode, Enlarged);
        EXPECT_TRUE(SamePlacement(app.zoom, kReset));
        EXPECT_EQ(DifferingPixels(app.view, enlarged), 0);
    }
    // Unfitted, the right button goes back to the tray as before.
    RunPass(app, {200, 200}, kRight, true, {200, 200});
    EXPECT_EQ(app.mode, TrayView);
    EXPECT_EQ(DifferingPixels(app.view, app.trayImage), 0);
}

// The drag is applied to the placement on screen: the expected zoom starts from the fit, not from
// kReset. The same drag is then repeated to reach Zoomed again, because F has returned the mode to
// Enlarged.
TEST(EnlargedViewHandlers, AFittedViewIsDraggedIntoAndFFitsAZoom) {
    AppFixture f;
    App& app = *f.app;
    RunPass(app, kEnterOnCell53.pointer, kLeft, true, kEnterOnCell53.releaseAt);
    const Plant plant = app.trays[0].plants[5 + 3 * 10];
    const PlantPlacement fit = FitOf(plant);
    RunFPass(app);
    RunPass(app, {420, 470}, kLeft, false, kNone);
    RunPass(app, {381, 431}, 0, false, kNone);
    EXPECT_EQ(app.mode, Zoomed);
    const PlantPlacement zoomed = ZoomIntoDrag({420, 470}, {381, 431}, fit, 800);
    EXPECT_TRUE(SamePlacement(app.zoom, zoomed));
    EXPECT_EQ(DifferenceAt(app.view, plant, zoomed), 0);
    // F in the zoom fits the whole plant again; the right button from the zoom gives the
    // enlarged view's reset as ever.
    RunFPass(app);
    EXPECT_EQ(app.mode, Enlarged);
    EXPECT_TRUE(SamePlacement(app.zoom, fit));
    RunPass(app, {420, 470}, kLeft, false, kNone);
    RunPass(app, {381, 431}, 0, false, kNone);
    RunPass(app, {200, 200}, kRight, true, {200, 200});
    EXPECT_EQ(app.mode, Enlarged);
    // Although the drag started in the fitted view, going back gives the reset placement and not
    // the fit.
    EXPECT_TRUE(SamePlacement(app.zoom, kReset));
    EXPECT_EQ(DifferenceFromPlant(app.view, plant, 400, 450, 60), 0);
}

// The tray's smallest plants, specks in the enlarged view, fill the fitted view within its
// margin.
TEST(EnlargedViewHandlers, FittedSpecksFillTheViewWithinTheMargin) {
    AppFixture f;
    App& app = *f.app;
    const int margin = FitMargin(800, 600);
    std::vector<std::pair<int, int>> sizes;  // largest side of the enlarged picture, cell
    for (int i = 0; i < kPlantsPerTray; i++) {
        TestBitmap picture(800, 600);
        app.trays[0].plants[i].Draw(picture, 400, 450, 60, 1.5f, 16);
        const LitBox box = LitBoxOf(picture);
        // A plant without a lit pixel has no size to compare and cannot be fitted to anything
        // visible.
        if (box.right < 0) continue;
        sizes.push_back({std::max(box.right - box.left, box.bottom - box.top), i});
    }
    // Pairs sort by size first and by cell second, so the three smallest plants come first and
    // ties keep a fixed order.
    std::sort(sizes.begin(), sizes.end());
    ASSERT_GE(sizes.size(), 3u);
    for (int k = 0; k < 3; k++) {
        const int i = sizes[k].second;
        SCOPED_TRACE("cell " + std::to_string(i) + ", enlarged " + std::to_string(sizes[k].first));
        // Clicks the centre of the cell: cell 35, for example, is column 5, row 3, at (440, 280).
        RunPass(app, {i % 10 * 80 + 40, i / 10 * 80 + 40}, kLeft, true,
                {i % 10 * 80 + 40, i / 10 * 80 + 40});
        ASSERT_EQ(app.mode, Enlarged);
        RunFPass(app);
        const LitBox box = LitBoxOf(app.view);
        EXPECT_GE(box.left, margin);
        EXPECT_GE(box.top, margin);
        EXPECT_LT(box.right, 800 - margin);
        EXPECT_LT(box.bottom, 600 - margin);
        // One side is enough, since the plant keeps its proportions and the other may stay short.
        // The limits are 680 of 800 pixels across or 510 of 600 down.
        EXPECT_TRUE(box.right - box.left + 1 >= 0.85 * 800 ||
                    box.bottom - box.top + 1 >= 0.85 * 600)
            << box.left << "," << box.top << " to " << box.right << "," << box.bottom;
        // F leaves the fit and the right click then leaves the view. Both are needed to be back at
        // the tray, where the next cell can be clicked.
        RunFPass(app);
        RunPass(app, {200, 200}, kRight, true, {200, 200});
        ASSERT_EQ(app.mode, TrayView);
    }
}

TEST(EnlargedViewHandlers, WheelNotchesZoomAboutThePointerAndBackGiveEachViewsPicture) {
    struct Case {
        const char* what;
        bool fit;
        bool drag;
        // The mode expected once the notches add up to 0 again; at any other count the mode is
        // Zoomed.
        Mode backTo;
    };
    const Case cases[] = {
        {"enlarged", false, false, Enlarged},
        {"fitted", true, false, Enlarged},
        {"zoomed", false, true, Zoomed},
        {"fitted, then zoomed", true, true, Zoomed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppFixture f;
        App& app = *f.app;
        RunPass(app, kEnterOnCell53.pointer, kLeft, true, kEnterOnCell53.releaseAt);
        const Plant plant = app.trays[0].plants[5 + 3 * 10];
        if (c.fit) RunFPass(app);
        if (c.drag) {
            RunPass(app, {420, 470}, kLeft, false, kNone);
            RunPass(app, {381, 431}, 0, false, kNone);
        }
        const PlantPlacement start = app.zoom;
        TestBitmap before(800, 600);
        blit(app.view, before, 0, 0, 0, 0, 800, 600);

        // A second wheel state, turned in step with the app from the same start, supplies the
        // expected placement after each turn.
        WheelZoom expected = StartWheel(start);
        const struct {
            Point at;
            int notches;
        } turns[] = {{{300, 200}, 2}, {{650, 500}, 3}, {{10, 590}, -4}, {{400, 300}, -1}};
        for (const auto& t : turns) {
            RunWheelPass(app, t.at, t.notches);
            TurnWheel(&expected, t.notches, t.at.x, t.at.y);
            EXPECT_TRUE(SamePlacement(app.zoom, WheelPlacement(expected)));
            EXPECT_EQ(app.mode, expected.notches == 0 ? c.backTo : Zoomed);
            // At count 0 the picture is compared after the loop instead, with the copy taken
            // before the first turn.
            if (expected.notches != 0) {
                EXPECT_EQ(DifferenceAt(app.view, plant, WheelPlacement(expected)), 0);
            }
        }
        EXPECT_TRUE(SamePlacement(app.zoom, start));
        EXPECT_EQ(DifferingPixels(app.view, before), 0);

        // Zoomed by the wheel, the right button goes back to the whole plant, then the tray.
        RunWheelPass(app, {300, 200}, 1);
        EXPECT_EQ(app.mode, Zoomed);
        RunPass(app, {200, 200}, kRight, true, {200, 200});
        EXPECT_EQ(app.mode, Enlarged);
        // The right button gives the reset placement in all four cases, including those that began
        // fitted or dragged.
        EXPECT_TRUE(SamePlacement(app.zoom, kReset));
        RunPass(app, {200, 200}, kRight, true, {200, 200});
        EXPECT_EQ(app.mode, TrayView);
    }
}

TEST(EnlargedViewHandlers, NotchesDuringADragOrBeforeTheViewAreNotTaken) {
    AppFixture f;
    App& app = *f.app;
    // These notches come before the view is entered; neither the entering pass nor the idle one
    // after it may turn them into a zoom.
    mouse_z += 5;  // turned over the tray
    RunPass(app, kEnterOnCell53.pointer, kLeft, true, kEnterOnCell53.releaseAt);
    RunPass(app, {200, 200}, 0, false, kNone);
    EXPECT_EQ(app.mode, Enlarged);
    EXPECT_TRUE(SamePlacement(app.zoom, kReset));
    RunPass(app, {420, 470}, kLeft, false, kNone);
    // Turned between two passes of a drag. The placement must stay at the reset, and the release
    // must give the worked example as if the wheel had not moved.
    mouse_z += 2;
    RunPass(app, {400, 450}, kLeft, false, kNone);
    EXPECT_TRUE(SamePlacement(app.zoom, kReset));
    RunPass(app, {381, 431}, 0, false, kNone);
    EXPECT_EQ(app.mode, Zoomed);
    EXPECT_TRUE(SamePlacement(app.zoom, kWorkedExample));
}
