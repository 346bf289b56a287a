// A whole App with its three bitmaps and clean input globals, for handler and overlay tests.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "shell/app.h"

// Clears the input globals that handlers read.
inline void ClearInput() {
    for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
    mouse_x = 0;
    mouse_y = 0;
    mouse_b = 0;
}

// Stands in for the user while a handler waits for a button's release: a little later it
// moves the pointer to `to` and lets go of every button. Join it once the handler returns.
// The wait is long enough for a handler that draws before it waits (a zoom, then a right
// click) to reach its wait even on a loaded machine.
inline std::thread ReleaseButtonsLater(Point to) {
    return std::thread([to] {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        mouse_x = to.x;
        mouse_y = to.y;
        mouse_b = 0;
    });
}

// An App with its ten trays grown from a fixed seed, its three bitmaps and tray 0 drawn.
// Works with and without a graphics mode: the trays' progress marks skip a null screen.
struct TestApp {
    std::unique_ptr<App> app;
    explicit TestApp(unsigned seed = 20260101) {
        ClearInput();
        srand(seed);
        app = std::make_unique<App>();
        app->buffer = create_bitmap(800, 600);
        app->trayImage = create_bitmap(800, 600);
        app->view = create_bitmap(800, 600);
        // Every picture whole before a test looks at it, however busy the machine is.
        app->drawings.budgetSeconds = kWholePictureBudgetSeconds;
        TrayRedraw(*app);
    }
    ~TestApp() {
        destroy_bitmap(app->buffer);
        destroy_bitmap(app->trayImage);
        destroy_bitmap(app->view);
        if (app->pedigreeImage) destroy_bitmap(app->pedigreeImage);
        if (app->album.image) destroy_bitmap(app->album.image);
        ClearInput();
    }
    TestApp(const TestApp&) = delete;
    TestApp& operator=(const TestApp&) = delete;
};

class AppTest : public testing::Test {
protected:
    void SetUp() override {
        holder = std::make_unique<TestApp>();
        app = holder->app.get();
    }
    void TearDown() override { holder.reset(); }

    std::unique_ptr<TestApp> holder;
    App* app = nullptr;
};
