// The two canvases given the same calls: the SVG is valid XML and librsvg draws it back as the
// bitmap canvas draws, pixel for pixel but for the text.
#include <allegro.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/canvas.h"
#include "plants/fast_draw.h"
#include "test_support.h"
#include "tray_file_fixtures.h"
#include "trays/tray_drawing.h"
#include "trays/tray_layout.h"

namespace {

// Draws one scene on a bitmap canvas and on an SVG canvas, turns the SVG into a PNG with
// rsvg-convert and compares the two pictures pixel by pixel. DrawEveryKind makes the same calls on
// both, and BitmapRgb and ReadRgb bring both results to 0xRRGGBB values. The scene keeps its text
// low, because only the rows above 160 are compared. xmllint and rsvg-convert must be installed
// for the test to pass.
constexpr int kWidth = 520, kHeight = 200;

// Gives the command's exit status, or -1 when it did not exit normally. A tool that is not
// installed gives the shell's 127, so it fails the checks for 0. The output stays in shell.out in
// the current folder.
int Shell(const std::string& command) {
    const int raw = std::system((command + " >shell.out 2>&1").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool WriteCanvas(Canvas& canvas, const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string error;
    // A failed open gives -1 and skips Write, so the result is false without touching the canvas.
    const bool written = fd >= 0 && canvas.Write(fd, &error);
    if (fd >= 0) close(fd);
    return written;
}

// 0xRRGGBB pixels of a PNG, empty when it cannot be read.
std::vector<uint32_t> ReadRgb(const std::string& path, int* width, int* height) {
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    // Set after the header is read and before PNG_IMAGE_SIZE, which depends on it: three bytes a
    // pixel, so 520 by 200 needs 312000.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, which the 3 * i indexing below relies on.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    std::vector<uint32_t> pixels(rgb.size() / 3);
    for (size_t i = 0; i < pixels.size(); i++)
        pixels[i] = rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
    return pixels;
}

// getr32 and its fellows read 32-bit colours, so the bitmap must have that depth. The backdrop
// {48, 48, 48} comes out as 0x303030.
uint32_t BitmapRgb(BITMAP* bitmap, int x, int y) {
    const int c = getpixel(bitmap, x, y);
    return getr32(c) << 16 | getg32(c) << 8 | getb32(c);
}

// Every call a layout makes, with text that XML must escape and layers placed off the origin.
void DrawEveryKind(Canvas& canvas, const std::vector<Plant>& plants) {
    // Both corners are included, hence the - 1; the next fill covers 40 by 20 pixels.
    canvas.Fill(0, 0, kWidth - 1, kHeight - 1, {48, 48, 48});
    canvas.Fill(10, 10, 49, 29, {200, 100, 50});
    canvas.Line(60, 10, 60, 40, {255, 255, 0});
    canvas.Line(70, 10, 110, 10, {0, 255, 255});
    canvas.Line(70, 20, 100, 41, {255, 0, 255});
    // Start and end are the same point, which must still light one pixel.
    canvas.Line(120, 15, 120, 15, kWhite);
    canvas.Text(10, 170, "a<b & \"c\" > d", kWhite);
    canvas.Text(100, 185, "centred", kWhite, TextAlign::kCentre, 2);
    std::unique_ptr<PlantLayer> cells = canvas.NewLayer(2 * kCellSize, 2 * kCellSize);
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_TRUE(cells);
    cells->cellSize = kCellSize;
    // Counted row by row, these are the first cell and the one diagonally below it, so two corners
    // of the layer stay empty.
    cells->cells = {0, kColumns + 1};
    DrawTrayCells(cells->Target(), kCellSize, cells->cells, {plants[0], plants[1]});
    canvas.Place(*cells, 200, 10);
    std::unique_ptr<PlantLayer> plant = canvas.NewLayer(120, 90);
    ASSERT_TRUE(plant);
    DrawPlantFast(plant->Target(), plants[2], 60, 70, 30, 0.5f, kDrawDepth);
    canvas.Place(*plant, 380, 20);
}

TEST(Canvas, SvgIsValidAndDrawsBackAsTheBitmap) {
    ScopedWorkDir dir;
    // The plants are random, so the seed makes them repeatable, and one set is made for both
    // canvases.
    srand(3);
    const std::vector<Plant> plants = {Plant(), Plant(), Plant()};
    TestBitmap bitmap(kWidth, kHeight);
    DrawEveryKind(*BitmapCanvasOf(bitmap), plants);
    std::unique_ptr<Canvas> svg = NewSvgCanvas(kWidth, kHeight);
    DrawEveryKind(*svg, plants);
    ASSERT_TRUE(WriteCanvas(*svg, "every.svg"));
    ASSERT_EQ(Shell("xmllint --noout every.svg"), 0) << "every.svg is no valid XML";
    ASSERT_EQ(Shell("rsvg-convert every.svg -o back.png"), 0);
    int width = 0, height = 0;
    const std::vector<uint32_t> back = ReadRgb("back.png", &width, &height);
    // An unreadable PNG leaves the sizes at 0 and stops the test here, before the loop indexes the
    // pixels by kWidth.
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    // Above the text every pixel is the bitmap's: the fills, every line with its ends, the
    // plants with their frames and clips, the layers' black.
    long lit = 0, differing = 0;
    for (int y = 0; y < 160; y++) {
        for (int x = 0; x < kWidth; x++) {
            const uint32_t drawn = BitmapRgb(bitmap, x, y);
            // Counts pixels that are not backdrop, so that two blank pictures cannot pass as
            // equal.
            lit += drawn != 0x303030;
            // The count goes up for every differing pixel, but only the first ten are reported one
            // by one.
            if (back[y * kWidth + x] != drawn && differing++ < 10)
                ADD_FAILURE() << "pixel " << x << "," << y << " differs";
        }
    }
    EXPECT_GT(lit, 1000);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(back[15 * kWidth + 120], 0xFFFFFFu) << "a one-pixel line";
}

TEST(Canvas, SvgNamesAreTheirFormat) {
    // Only the last ending counts, in either case, and it needs its dot: "x.svg.png" and "svg" are
    // refused, "dir/.svg" is accepted.
    const struct {
        const char* name;
        bool svg;
    } cases[] = {
        {"x.svg", true},  {"x.SVG", true}, {"dir/.svg", true}, {"x.svg.png", false},
        {"x.png", false}, {"svg", false},  {"x.svgz", false},  {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSvgName(c.name), c.svg) << c.name;
}

}  // namespace
