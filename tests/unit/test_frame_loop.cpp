// The frame loop composes a frame only when it can differ from the one on the screen.
#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>

#include "app_fixture.h"
#include "shell/frame.h"
#include "shell/message_line.h"
#include "shell/modes.h"
#include "test_support.h"

// Each case puts one frame on the screen, changes something, then runs one pass of reading input
// and handling it, and checks the verdict on whether a new frame is needed.
TEST(FrameLoop, ComposesOnlyAFrameThatCanDiffer) {
    REQUIRE_SCREEN();
    struct Case {
        const char* what;
        // Runs before the frame on the screen is composed, then before the pass.
        std::function<void(App&)> beforeFrame;
        // Time is moved rather than waited for: taking the whole kMessageTime or kFlashTime off
        // shownAt makes the message or flash run out at once.
        std::function<void(App&)> beforePass;
        bool differs;
    };
    const auto nothing = [](App&) {};
    // The hook a change sits in decides the result: "Nothing to undo" shown before the frame is
    // already on the screen, so false; shown before the pass it is new, so true.
    const Case cases[] = {
        {"nothing changed", nothing, nothing, false},
        {"the pointer moved", nothing, [](App&) { mouse_x = 300; }, true},
        {"a key came down and the handler took it", nothing, [](App&) { key[KEY_SPACE] = 1; },
         true},
        {"a button went down", nothing,
         [](App&) {
             mouse_y = 570;  // over the status area, where a click does not wait
             mouse_b = 1;
         },
         true},
        {"a key the mode does not take stays down", [](App&) { key[KEY_N] = 1; }, nothing, false},
        {"the mode changed without input", nothing, [](App& app) { app.mode = ConfirmRandomise; },
         true},
        {"the breed prompt's frames flicker", [](App& app) { app.mode = ConfirmBreed; }, nothing,
         true},
        {"the randomise prompt is steady", [](App& app) { app.mode = ConfirmRandomise; }, nothing,
         false},
        {"the zoomed view is steady", [](App& app) { app.mode = Zoomed; }, nothing, false},
        {"a message came", nothing, [](App& app) { ShowMessage(app, "Nothing to undo"); }, true},
        {"a message stays as it was", [](App& app) { ShowMessage(app, "Nothing to undo"); },
         nothing, false},
        {"a message went", [](App& app) { ShowMessage(app, "Nothing to undo"); },
         [](App& app) { app.message.shownAt -= kMessageTime; }, true},
        {"another message came in its place, by itself",
         [](App& app) { ShowMessage(app, "Nothing to undo"); },
         [](App& app) {
             ShowMessage(app, "Plant code copied");
             // Both messages can be shown within one clock tick; the extra millisecond keeps their
             // times apart.
             app.message.shownAt += std::chrono::milliseconds(1);
         },
         true},
        {"a flash began", nothing, [](App& app) { FlashCells(app, 0, {3}); }, true},
        {"a flash ended", [](App& app) { FlashCells(app, 0, {3}); },
         [](App& app) { app.flash.shownAt -= kFlashTime; }, true},
    };
    for (const Case& c : cases) {
        // A new app for each case keeps one case's mode, message or flash out of the next.
        TestApp f;
        App& app = *f.app;
        c.beforeFrame(app);
        ComposeFrame(app);
        c.beforePass(app);
        // Input is read before the handler runs, so a key the handler takes still counts as a
        // change.
        const InputState input = ReadInput();
        RunHandler(app);
        EXPECT_EQ(FrameCanDiffer(app, input), c.differs) << c.what;
    }
}
