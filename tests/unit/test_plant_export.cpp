// The export's three files: their names, the picture's size, the code, and what a failure or a
// stop leaves behind.
#include <allegro.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>

#include "shell/plant_export.h"
#include "shell/texts.h"
#include "test_support.h"
#include "tray_file_fixtures.h"
#include "trays/plant_code.h"

namespace fs = std::filesystem;

namespace {

ExportRequest RequestOf(const Plant& plant, const std::string& name) {
    ExportRequest request;
    request.plant = plant;
    request.rootX = 400;
    request.rootY = 450;
    request.length = 60;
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
