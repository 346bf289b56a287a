// A whole App with its three bitmaps and clean input globals, for handler and overlay tests.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app.h"

// Works with and without a graphics mode: the trays' progress marks skip a null screen.
class AppTest : public testing::Test {
protected:
    void SetUp() override {
        ClearInput();
        srand(20260101);
        app = std::make_unique<App>();
        app->buffer = create_bitmap(800, 600);
        app->trayImage = create_bitmap(800, 600);
        app->view = create_bitmap(800, 600);
        TrayRedraw(*app);
    }
    void TearDown() override {
        destroy_bitmap(app->buffer);
        destroy_bitmap(app->trayImage);
        destroy_bitmap(app->view);
        app.reset();
        ClearInput();
    }
    static void ClearInput() {
        for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
        mouse_x = 0;
        mouse_y = 0;
        mouse_b = 0;
    }

    std::unique_ptr<App> app;
};
