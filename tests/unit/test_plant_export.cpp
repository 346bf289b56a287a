// The export's three files: their names, the picture's size, the code, and what a failure or a
// stop leaves behind.
#include <allegro.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "app_fixture.h"
#include "codes/plant_code.h"
#include "hanging_plants.h"
#include "pictures/plant_picture.h"
#include "plant_fixtures.h"
#include "plants/fast_draw.h"
#include "shell/commands/plant_export.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "test_support.h"
#include "tray_file_fixtures.h"
#include "trays/tray_layout.h"

namespace fs = std::filesystem;

namespace {

ExportRequest RequestOf(const Plant& plant, const std::string& name) {
    ExportRequest request;
    request.plant = plant;
    request.shown = {400, 450, 60};
    request.name = name;
    return request;
}

bool PngSize(const std::string& path, int* width, int* height) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    png_image_free(&image);
    return true;
}

// The pixels in which the PNG at path differs from expected, or -1 when it cannot be read.
long PixelsDiffering(const std::string& path, BITMAP* expected) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return -1;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return -1;
    long differing = 0;
    for (int y = 0; y < kExportHeight; y++) {
        for (int x = 0; x < kExportWidth; x++) {
            const int pixel = getpixel(expected, x, y);
            const png_byte* at = &rgb[3 * (static_cast<size_t>(y) * kExportWidth + x)];
            differing += at[0] != getr32(pixel) || at[1] != getg32(pixel) || at[2] != getb32(pixel);
        }
    }
    return differing;
}

std::string Text(const std::string& path) {
    const Bytes bytes = FileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

// Two exports of one name in one second: the second gets a name of its own, and each is a
// PNG of the export's size, an SVG document and the plant's code.
TEST(PlantExport, WritesThreeFilesUnderNamesOfTheirOwn) {
    ScopedWorkDir dir;
    srand(9);
    const Plant plant;
    bool failed = true;
    const ExportRequest request = RequestOf(plant, "tray3-4-2-20261225-193012");
    EXPECT_EQ(WritePlantExport(request, kExportFolder, nullptr, &failed),
              std::string(kExported) + "Exports/tray3-4-2-20261225-193012.png, .svg and .txt");
    EXPECT_FALSE(failed);
    EXPECT_EQ(WritePlantExport(request, kExportFolder, nullptr, &failed),
              std::string(kExported) + "Exports/tray3-4-2-20261225-193012-2.png, .svg and .txt");
    for (const std::string base :
         {"Exports/tray3-4-2-20261225-193012", "Exports/tray3-4-2-20261225-193012-2"}) {
        int width = 0, height = 0;
        ASSERT_TRUE(PngSize(base + ".png", &width, &height)) << base;
        EXPECT_EQ(width, kExportWidth);
        EXPECT_EQ(height, kExportHeight);
        EXPECT_EQ(Text(base + ".svg").rfind("<?xml", 0), 0u) << base;
        EXPECT_EQ(Text(base + ".txt"), PlantCode(plant) + "\n") << base;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator("Exports"), fs::directory_iterator()), 6);
}

// The export's PNG is the enlarged view's picture carried to the export's size: root, trunk
// and thinnest branch all twice the view's, unzoomed as plant-tool render draws a plant at
// 1600 x 1200, and zoomed from the values the view draws at.
TEST(PlantExport, ThePictureIsTheViewsPlacementGrownWithTheWidth) {
    const struct {
        const char* what;
        PlantPlacement shown;
        int x, y, length;
        float minLength;
    } cases[] = {
        {"unzoomed", EnlargedPlacement(kEnlargedViewWidth, kEnlargedViewHeight), 800, 900, 120,
         3.0f},
        {"zoomed", {385, 285, 900}, 770, 570, 1800, 3.0f},
    };
    srand(12);
    const Plant plant;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedWorkDir dir;
        ExportRequest request = RequestOf(plant, "x");
        request.shown = c.shown;
        bool failed = true;
        WritePlantExport(request, kExportFolder, nullptr, &failed);
        ASSERT_FALSE(failed);
        TestBitmap expected(kExportWidth, kExportHeight);
        DrawPlantFast(expected, plant, c.x, c.y, c.length, c.minLength, kDrawDepth);
        EXPECT_EQ(PixelsDiffering("Exports/x.png", expected), 0);
    }
}

// Each kind of picture says itself in the names of its three files, the whole plant's names
// as they always were; a request of two pictures writes both, and two in one second share
// the number that tells them from the first.
TEST(PlantExport, TheNamesTellWhatTheyShow) {
    const struct {
        std::vector<ExportKind> kinds;
        std::vector<std::string> stems;
        const char* says;
    } cases[] = {
        {{ExportKind::Whole}, {"t"}, "Exports/t.png, .svg and .txt"},
        {{ExportKind::Zoom}, {"t-zoom"}, "Exports/t-zoom.png, .svg and .txt"},
        {{ExportKind::Fit}, {"t-fit"}, "Exports/t-fit.png, .svg and .txt"},
        {{ExportKind::Whole, ExportKind::Fit},
         {"t", "t-fit"},
         "Exports/t.png, .svg and .txt, and -fit"},
    };
    srand(16);
    const Plant plant;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        ScopedWorkDir dir;
        ExportRequest request = RequestOf(plant, "t");
        request.kinds = c.kinds;
        bool failed = true;
        EXPECT_EQ(WritePlantExport(request, kExportFolder, nullptr, &failed),
                  std::string(kExported) + c.says);
        EXPECT_FALSE(failed);
        EXPECT_EQ(WritePlantExport(request, kExportFolder, nullptr, &failed)
                      .rfind(std::string(kExported) + "Exports/t-2" + ExportKindSuffix(c.kinds[0]) +
                                 ".png",
                             0),
                  0u);
        for (const std::string& stem : c.stems) {
            for (const char* n : {"", "-2"}) {
                const std::string base = "Exports/" + stem.substr(0, 1) + n + stem.substr(1);
                for (const char* extension : {".png", ".svg", ".txt"})
                    EXPECT_TRUE(fs::exists(base + extension)) << base << extension;
                EXPECT_EQ(Text(base + ".txt"), PlantCode(plant) + "\n") << base;
            }
        }
        EXPECT_EQ(std::distance(fs::directory_iterator("Exports"), fs::directory_iterator()),
                  static_cast<long>(6 * c.stems.size()));
    }
}

// A plant of a few short lines, a speck in the enlarged view: the fitted export draws it at
// the placement plant-tool render --fit takes at the export's size, pixel for pixel, and it
// spans at least 85 in 100 of the picture's width or height. The whole picture beside it is
// the view's, as it always was.
TEST(PlantExport, TheFittedPictureFillsTheExport) {
    Plant plant = BarePlant();
    SetGene(plant, 0, 0.1f, 0.0f, 200, 200, 200, {1, 2});
    SetGene(plant, 1, 0.5f, 40.0f, 0, 200, 0, {});
    SetGene(plant, 2, 0.5f, -30.0f, 200, 0, 0, {});
    ScopedWorkDir dir;
    ExportRequest request = RequestOf(plant, "s");
    request.shown = EnlargedPlacement(kEnlargedViewWidth, kEnlargedViewHeight);
    request.kinds = {ExportKind::Whole, ExportKind::Fit};
    bool failed = true;
    WritePlantExport(request, kExportFolder, nullptr, &failed);
    ASSERT_FALSE(failed);

    PlantPlacement fit;
    ASSERT_TRUE(FitPlacement(plant, kExportWidth, kExportHeight,
                             FitMargin(kExportWidth, kExportHeight), 1, &fit));
    TestBitmap fitted(kExportWidth, kExportHeight);
    DrawPlacedPlant(fitted, plant, fit);
    EXPECT_EQ(PixelsDiffering("Exports/s-fit.png", fitted), 0);
    TestBitmap whole(kExportWidth, kExportHeight);
    DrawPlacedPlant(whole, plant, EnlargedPlacement(kExportWidth, kExportHeight));
    EXPECT_EQ(PixelsDiffering("Exports/s.png", whole), 0);

    int left = kExportWidth, right = -1, top = kExportHeight, bottom = -1;
    for (const auto& [x, y] : LitPixels(fitted)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_TRUE((right - left + 1) * 100 >= 85 * kExportWidth ||
                (bottom - top + 1) * 100 >= 85 * kExportHeight)
        << "spans " << right - left + 1 << " x " << bottom - top + 1;
    const auto wholeLit = LitPixels(whole);
    EXPECT_LT(wholeLit.size() * 4, LitPixels(fitted).size()) << "the plant is no speck";
}

// An export that cannot be written says so, naming the file, and a stopped one writes
// nothing and says nothing.
TEST(PlantExport, FailuresAndStopsLeaveNoExport) {
    struct Case {
        const char* name;
        // Exports/ is a file, not a folder; or the drawing is stopped before it starts.
        bool folderIsAFile;
        bool stopped;
        const char* says;
    };
    const Case cases[] = {
        {"Exports is a file", true, false, "Export failed: Exports/x.png: "},
        {"stopped", false, true, ""},
    };
    srand(10);
    const Plant plant;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedWorkDir dir;
        if (c.folderIsAFile) WriteFile("Exports", {'x'});
        DrawControl control;
        control.stop = c.stopped;
        bool failed = false;
        const std::string said =
            WritePlantExport(RequestOf(plant, "x"), kExportFolder, &control, &failed);
        EXPECT_TRUE(failed);
        EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
        EXPECT_EQ(said.empty(), c.stopped) << said;
        EXPECT_FALSE(fs::exists("Exports/x.png"));
        EXPECT_FALSE(fs::exists("Exports/x.svg"));
        EXPECT_FALSE(fs::exists("Exports/x.txt"));
    }
}

// Both pictures written and the code failing: the export leaves none of its files, as a
// stop leaves none. The plant is a bare trunk with a long list nothing reaches, so its
// pictures are small and its code is long; a file-size limit between them stops the code.
TEST(PlantExport, AFailureHalfWayTakesBackTheFilesAlreadyWritten) {
    ScopedWorkDir dir;
    Plant plant = BarePlant();
    plant.chromosomes[63].children.assign(100000, 5);
    bool failed = false;
    WritePlantExport(RequestOf(plant, "whole"), kExportFolder, nullptr, &failed);
    const rlim_t pictures =
        std::max(fs::file_size("Exports/whole.png"), fs::file_size("Exports/whole.svg"));
    ASSERT_LT(pictures * 2, fs::file_size("Exports/whole.txt")) << "the code is not the largest";
    fs::remove_all(kExportFolder);

    rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    const sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = pictures * 2;
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string said =
        WritePlantExport(RequestOf(plant, "x"), kExportFolder, nullptr, &failed);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_TRUE(failed);
    EXPECT_EQ(said, std::string(kExportFailed) + "Exports/x.txt: File too large");
    EXPECT_EQ(std::distance(fs::directory_iterator("Exports"), fs::directory_iterator()), 0);
}

// What an export killed half-way left in Exports/ goes with the next export, but only the
// temporaries of export names, and only while no other export is writing there.
TEST(PlantExport, LeftTemporariesGoWhenNoOtherExportIsWriting) {
    ScopedWorkDir dir;
    fs::create_directory(kExportFolder);
    const std::string left = "Exports/tray3-4-2-20261225-193012.png.tmp-Ab12Cd";
    const std::vector<std::string> kept = {"Exports/mine.png.tmp-Ab12Cd",
                                           "Exports/tray3-4-2-20261225-193012.png.tmp-Ab12",
                                           "Exports/tray3-4-2-2026.svg.tmp-Ab12Cd"};
    WriteFile(left, {'h'});
    for (const std::string& name : kept) WriteFile(name, {'m'});
    srand(12);
    const Plant plant;
    bool failed = false;
    // Another copy of the program exporting holds the folder shared.
    const int other = open(kExportFolder, O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(other, LOCK_SH), 0);
    WritePlantExport(RequestOf(plant, "tray0-0-0-20270101-000000"), kExportFolder, nullptr,
                     &failed);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(fs::exists(left)) << "taken from under another export";
    close(other);
    WritePlantExport(RequestOf(plant, "tray0-0-0-20270101-000000"), kExportFolder, nullptr,
                     &failed);
    EXPECT_FALSE(fs::exists(left));
    for (const std::string& name : kept) EXPECT_EQ(FileBytes(name), Bytes{'m'}) << name;
}

// Watched while it is written, from the first file to the last, an export never shows a PNG
// without its SVG and code: the PNG takes its name after them, so a kill at any moment leaves
// no PNG that looks like a whole export.
TEST(PlantExport, APngNeverStandsWithoutItsSvgAndCode) {
    // One export, and the tray view's two, whose PNGs both wait for all four others.
    const std::vector<ExportKind> kindsOf[] = {{ExportKind::Whole},
                                               {ExportKind::Whole, ExportKind::Fit}};
    srand(14);
    const Plant plant;
    for (const std::vector<ExportKind>& kinds : kindsOf) {
        SCOPED_TRACE(kinds.size());
        ScopedWorkDir dir;
        const std::string base = "Exports/tray1-2-3-20270103-101500";
        std::atomic<bool> done{false};
        std::thread exporting([&] {
            bool failed = false;
            ExportRequest request = RequestOf(plant, "tray1-2-3-20270103-101500");
            request.kinds = kinds;
            WritePlantExport(request, kExportFolder, nullptr, &failed);
            done.store(true);
        });
        long looks = 0, halfPairs = 0;
        while (!done.load()) {
            for (const ExportKind kind : kinds) {
                // The PNG first: the others, once there, are never taken away.
                if (!fs::exists(base + ExportKindSuffix(kind) + ".png")) continue;
                for (const ExportKind other : kinds) {
                    const std::string name = base + ExportKindSuffix(other);
                    if (!fs::exists(name + ".svg") || !fs::exists(name + ".txt")) halfPairs++;
                }
                looks++;
            }
        }
        exporting.join();
        EXPECT_EQ(halfPairs, 0) << "of " << looks << " looks at a PNG";
        for (const ExportKind kind : kinds) {
            const std::string name = base + ExportKindSuffix(kind);
            EXPECT_TRUE(fs::exists(name + ".png") && fs::exists(name + ".svg") &&
                        fs::exists(name + ".txt"))
                << name;
        }
    }
}

// A kill between the renames leaves the SVG and the code with the PNG's temporary file: the
// next export takes all three back, a tray cell's or an album plant's. Nothing else goes: a
// whole export, files of an export whose PNG a user removed, and those of a name whose PNG is
// there beside a temporary file.
TEST(PlantExport, TheNextExportTakesBackHalfAnExportAKillLeft) {
    ScopedWorkDir dir;
    fs::create_directory(kExportFolder);
    const std::vector<std::string> halves = {"Exports/tray3-4-2-20261225-193012",
                                             "Exports/album-20261225-193012-zoom"};
    for (const std::string& half : halves) {
        WriteFile(half + ".svg", {'s'});
        WriteFile(half + ".txt", {'t'});
        WriteFile(half + ".png.tmp-Ab12Cd", {'p'});
    }
    const std::vector<std::string> kept = {
        "Exports/tray3-4-2-20261225-193013.png", "Exports/tray3-4-2-20261225-193013.svg",
        "Exports/tray3-4-2-20261225-193013.txt", "Exports/tray5-0-0-20261225-193012.svg",
        "Exports/tray5-0-0-20261225-193012.txt", "Exports/tray6-0-0-20261225-193012.png",
        "Exports/tray6-0-0-20261225-193012.svg", "Exports/tray6-0-0-20261225-193012.txt"};
    for (const std::string& name : kept) WriteFile(name, {'k'});
    WriteFile("Exports/tray6-0-0-20261225-193012.png.tmp-Zz99Yy", {'p'});
    srand(15);
    const Plant plant;
    bool failed = true;
    WritePlantExport(RequestOf(plant, "tray0-0-0-20270101-000000"), kExportFolder, nullptr,
                     &failed);
    EXPECT_FALSE(failed);
    for (const std::string& half : halves)
        for (const char* extension : {".svg", ".txt", ".png.tmp-Ab12Cd"})
            EXPECT_FALSE(fs::exists(half + extension)) << half << extension;
    for (const std::string& name : kept) EXPECT_EQ(FileBytes(name), Bytes{'k'}) << name;
    EXPECT_FALSE(fs::exists("Exports/tray6-0-0-20261225-193012.png.tmp-Zz99Yy"));
}

namespace {

class ExportKey : public AppTest {
protected:
    // Passes of the frame loop's export part until the export has ended.
    bool Finished() {
        for (int i = 0; i < 2000 && app->plantExport; i++) {
            FinishPlantExport(*app);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !app->plantExport;
    }
    ScopedWorkDir dir;
};

}  // namespace

// A plant that never finishes drawing: a second E stops its export, which ends at once and
// leaves nothing in Exports/, and the next E exports again.
TEST_F(ExportKey, ASecondEStopsTheExportUnderWay) {
    app->trays[0].SetPlant(3, 2, HangingPlant(12, 0.9f, 30.0f));
    mouse_x = 3 * kCellSize + 10;
    mouse_y = 2 * kCellSize + 10;
    ExportShownPlant(*app);
    EXPECT_EQ(app->message.text, kExporting);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    FinishPlantExport(*app);
    ASSERT_TRUE(app->plantExport) << "the drawing ended by itself";
    ExportShownPlant(*app);
    EXPECT_EQ(app->message.text, kExportStopped);
    ASSERT_TRUE(Finished()) << "the stopped export never ended";
    EXPECT_EQ(app->message.text, kExportStopped);
    EXPECT_EQ(std::distance(fs::directory_iterator("Exports"), fs::directory_iterator()), 0);

    mouse_x = 5 * kCellSize + 10;
    ExportShownPlant(*app);
    EXPECT_EQ(app->message.text, kExporting);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(app->message.text.rfind(kExported, 0), 0u) << app->message.text;
}

// The pointer just below the grid, where the tray view's E may still find it: the names
// and the plant are the bottom row's.
TEST_F(ExportKey, NamesOnlyARealCell) {
    mouse_x = 799;
    mouse_y = kGridHeight + 5;
    ExportShownPlant(*app);
    ASSERT_TRUE(Finished());
    EXPECT_EQ(app->lastAction, "Exported tray 0 (9,6)");
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("Exports"))
        names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 6u);
    for (const std::string& name : names) EXPECT_EQ(name.rfind("tray0-9-6-", 0), 0u) << name;
    EXPECT_EQ(Text("Exports/" + names[0].substr(0, names[0].size() - 4) + ".txt"),
              PlantCode(app->trays[0].GetPlant(9, 6)) + "\n");
}

// An album plant has no cell, and a pedigree's plant is not the cell's: the files and the
// last action name where the plant was shown, not the cell the tray view last enlarged.
TEST_F(ExportKey, AnAlbumOrPedigreePlantIsNamedForWhereItWasShown) {
    const struct {
        Mode from;
        const char* home;
        const char* action;
        const char* name;
    } cases[] = {
        {Album, "\"fern\" of the album", "Exported \"fern\" of the album", "album-"},
        {Pedigree, "gone", "Exported a plant of the pedigree (gone)", "ancestor-of-tray0-4-1-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        fs::remove_all(kExportFolder);
        app->mode = Enlarged;
        app->enlargedFrom = c.from;
        app->enlargedCell = {4, 1};
        app->enlargedPlant = app->trays[0].GetPlant(2, 3);
        app->enlargedHome = c.home;
        app->zoom = EnlargedPlacement(kEnlargedViewWidth, kEnlargedViewHeight);
        ExportShownPlant(*app);
        ASSERT_TRUE(Finished());
        EXPECT_EQ(app->lastAction, c.action);
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator("Exports"))
            names.push_back(entry.path().filename().string());
        ASSERT_EQ(names.size(), 3u) << app->message.text;
        for (const std::string& name : names) EXPECT_EQ(name.rfind(c.name, 0), 0u) << name;
    }
}

// The tray view writes the plant whole and fitted; the enlarged view the whole plant under
// the names it always had, and the zoomed view says it is zoomed.
TEST_F(ExportKey, EachViewNamesWhatItWrites) {
    const struct {
        Mode mode;
        bool fitted;
        std::vector<std::string> endings;
    } cases[] = {
        {TrayView, false, {"-fit\\.png", "-fit\\.svg", "-fit\\.txt", "\\.png", "\\.svg", "\\.txt"}},
        {Enlarged, false, {"\\.png", "\\.svg", "\\.txt"}},
        {Enlarged, true, {"-fit\\.png", "-fit\\.svg", "-fit\\.txt"}},
        {Zoomed, false, {"-zoom\\.png", "-zoom\\.svg", "-zoom\\.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SCOPED_TRACE(c.fitted ? "fitted" : "not fitted");
        fs::remove_all(kExportFolder);
        app->mode = c.mode;
        app->fitted = c.fitted;
        app->enlargedCell = {1, 2};
        app->zoom = c.mode == Zoomed ? PlantPlacement{385, 285, 900}
                                     : EnlargedPlacement(kEnlargedViewWidth, kEnlargedViewHeight);
        mouse_x = 1 * kCellSize + 10;
        mouse_y = 2 * kCellSize + 10;
        ExportShownPlant(*app);
        ASSERT_TRUE(Finished());
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator("Exports"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), c.endings.size()) << app->message.text;
        for (size_t i = 0; i < names.size(); i++) {
            EXPECT_TRUE(std::regex_match(names[i],
                                         std::regex("tray0-1-2-[0-9]{8}-[0-9]{6}" + c.endings[i])))
                << names[i];
        }
        EXPECT_EQ(app->message.text.rfind(kExported, 0), 0u) << app->message.text;
    }
}
