// The zoom into a dragged rectangle: the 4:3 box, its smallest width and the scaling.
#include <gtest/gtest.h>

#include "shell/views/zoom.h"

TEST(ZoomArithmetic, ResetPutsTheRootAtHalfWidthAndThreeQuartersHeight) {
    const PlantPlacement zoom = EnlargedPlacement(800, 600);
    EXPECT_EQ(zoom.rootX, 400.0f);
    EXPECT_EQ(zoom.rootY, 450.0f);
    EXPECT_EQ(zoom.length, 60.0f);
    EXPECT_EQ(zoom.minLength, kEnlargedMinLength);
}

TEST(ZoomArithmetic, DraggedRectangles) {
    const PlantPlacement reset = {400.0f, 450.0f, 60.0f};
    const PlantPlacement zoomed = {385.0f, 285.0f, 900.0f};
    struct Case {
        const char* what;
        Point start;
        Point release;
        PlantPlacement current;
        PlantPlacement expected;
    };
    // Expected values are the exact results rounded once to float.
    const Case cases[] = {
        // h * 4 / 3 = 53.33 beats w = 40: the box is 53.33 wide, a magnification of 15.
        {"up and left", {420, 470}, {381, 431}, reset, {385.0f, 285.0f, 900.0f}},
        {"down and right", {381, 431}, {420, 470}, reset, {385.0f, 285.0f, 900.0f}},
        {"up and right", {381, 470}, {420, 431}, reset, {385.0f, 285.0f, 900.0f}},
        {"down and left", {420, 431}, {381, 470}, reset, {385.0f, 285.0f, 900.0f}},
        // 7 x 3: the width wins, S = 7.
        {"7 x 3",
         {397, 449},
         {403, 451},
         reset,
         {static_cast<float>(2400.0L / 7), static_cast<float>(1700.0L / 7),
          static_cast<float>(48000.0L / 7)}},
        // A click without moving: S is raised to 5, a magnification of 160.
        {"one pixel", {100, 100}, {100, 100}, reset, {48320.0f, 56220.0f, 9600.0f}},
        // 3 x 3: h * 4 / 3 = 4 is still below 5.
        {"3 x 3", {10, 10}, {12, 12}, reset, {62560.0f, 70460.0f, 9600.0f}},
        // 53 x 40: S stays 53.33; a box rounded to 53 would give other values.
        {"width just below h * 4 / 3", {0, 0}, {52, 39}, reset, {6002.5f, 6750.0f, 900.0f}},
        // 160 x 20: the width wins and the box is centred vertically.
        {"wide", {100, 200}, {259, 219}, reset, {1500.0f, 1500.0f, 300.0f}},
        // A box to the right of the root sends the root off the left edge.
        {"right of the root", {700, 100}, {779, 159}, reset, {-3000.0f, 3500.0f, 600.0f}},
        {"whole screen", {0, 0}, {799, 599}, reset, reset},
        {"whole screen, reversed", {799, 599}, {0, 0}, zoomed, zoomed},
    };
    for (const Case& c : cases) {
        const PlantPlacement z = ZoomIntoDrag(c.start, c.release, c.current, 800);
        EXPECT_EQ(z.rootX, c.expected.rootX) << c.what;
        EXPECT_EQ(z.rootY, c.expected.rootY) << c.what;
        EXPECT_EQ(z.length, c.expected.length) << c.what;
        // However far the zoom goes, the thinnest branch ends where the view's always does.
        EXPECT_EQ(z.minLength, kEnlargedMinLength) << c.what;
    }
}
