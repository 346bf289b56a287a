// plant-tool sheet: ten trays in one picture, the missing and the damaged named and left blank.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "tool_fixtures.h"
#include "tool_runner.h"

namespace {

// Trays 0-4 in the top row, 5-9 below, 800 x 560 each under a 16-pixel label, 16 apart.
int TrayX(int t) {
    return 16 + (t % 5) * 816;
}
int TrayY(int t) {
    return 32 + (t / 5) * 592;
}

TEST(ToolSheet, TraysSideBySideWithTheMissingAndDamagedBlank) {
    ScopedWorkDir dir;
    std::filesystem::create_directory("Save");
    const auto trays = SeededTrays(kSeedOf2026);
    for (int t : {0, 4, 6, 9}) WriteTray("Save/Tray" + std::to_string(t) + ".plt", trays[t]);
    Bytes damaged = TrayFileBytes(trays[3]);
    damaged.resize(1000);
    WriteFile("Save/Tray3.plt", damaged);
    const TrayFileCheck check = ReadTrayFile(damaged.data(), damaged.size(), nullptr);

    const ToolRun run = RunTool({"sheet", "Save", "-o", "sheet.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Tray 0: Save/Tray0.plt: sound\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Tray 1: Save/Tray1.plt: missing\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Tray 3: Save/Tray3.plt: damaged at byte " +
                           std::to_string(check.offset) + ": " + check.problem + "\n"),
              std::string::npos)
        << run.out;

    Picture sheet;
    ASSERT_TRUE(ReadPng("sheet.png", &sheet));
    ASSERT_EQ(sheet.width, 4096);
    ASSERT_EQ(sheet.height, 1200);
    // Drawn trays are the program's tray pictures; missing ones are black; the damaged one
    // carries its problem in writing.
    for (int t = 0; t < kTrayCount; t++) {
        SCOPED_TRACE("tray " + std::to_string(t));
        TestBitmap expected(kGridWidth, kGridHeight);
        if (t == 0 || t == 4 || t == 6 || t == 9) {
            PlantTray tray;
            tray.plants = trays[t];
            tray.Draw(expected);
        }
        const long differing =
            DifferingInRegion(sheet, TrayX(t), TrayY(t), expected, kGridWidth, kGridHeight);
        if (t == 3) {
            EXPECT_GT(differing, 0);
        } else {
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(ToolSheet, AFolderWithoutTrayFilesIsRefused) {
    ScopedWorkDir dir;
    std::filesystem::create_directories("data/Save");
    const struct {
        const char* folder;
        const char* says;
    } cases[] = {
        {"data", "plant-tool sheet: data holds none of Tray0.plt to Tray9.plt (is it data/Save?)"},
        {"data/Save", "plant-tool sheet: data/Save holds none of Tray0.plt to Tray9.plt"},
        {"nowhere", "plant-tool sheet: nowhere is not a folder"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool({"sheet", c.folder, "-o", "sheet.png"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, std::string(c.says) + "\n");
        EXPECT_FALSE(std::filesystem::exists("sheet.png"));
    }
}

}  // namespace
