// PNG files through libpng, one row at a time, from 32-bit memory bitmaps.
#include "png_writer.h"

#include <allegro.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tool_texts.h"

namespace {

constexpr long long kAllFiltersMaxPixels = 4096LL * 4096;

// Where libpng's error text lands before it jumps back out of the library.
struct PngFailure {
    char text[256] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    std::snprintf(failure->text, sizeof failure->text, "%s", message);
    std::longjmp(png_jmpbuf(png), 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void FillRow(BITMAP* picture, int y, png_byte* row) {
    const int depth = bitmap_color_depth(picture);
    if (depth == 32) {
        // The common case read straight from the row, as getpixel would, only faster.
        const uint32_t* pixels = reinterpret_cast<const uint32_t*>(picture->line[y]);
        for (int x = 0; x < picture->w; x++) {
            const int c = static_cast<int>(pixels[x]);
            row[3 * x] = static_cast<png_byte>(getr32(c));
            row[3 * x + 1] = static_cast<png_byte>(getg32(c));
            row[3 * x + 2] = static_cast<png_byte>(getb32(c));
        }
        return;
    }
    for (int x = 0; x < picture->w; x++) {
        const int c = getpixel(picture, x, y);
        row[3 * x] = static_cast<png_byte>(getr_depth(depth, c));
        row[3 * x + 1] = static_cast<png_byte>(getg_depth(depth, c));
        row[3 * x + 2] = static_cast<png_byte>(getb_depth(depth, c));
    }
}

// Everything that a jump out of libpng can skip is made before setjmp and has no destructor
// that matters; the caller owns the row buffer and the file.
bool Encode(BITMAP* picture, FILE* file, png_byte* row, PngFailure* failure) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture->w, picture->h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Trying every filter on every row halves the speed of huge pictures, mostly black,
    // for little gain; smaller ones get the library's best.
    if (static_cast<long long>(picture->w) * picture->h > kAllFiltersMaxPixels)
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < picture->h; y++) {
        FillRow(picture, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WritePng(BITMAP* picture, const std::string& path, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = std::strerror(errno);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(picture->w) * 3);
    PngFailure failure;
    bool written = Encode(picture, file, row.data(), &failure);
    if (!written) *error = failure.text[0] ? failure.text : "the PNG library failed";
    if (std::ferror(file) && written) {
        *error = std::strerror(errno);
        written = false;
    }
    if (std::fclose(file) != 0 && written) {
        *error = std::strerror(errno);
        written = false;
    }
    if (!written) std::remove(path.c_str());
    return written;
}

int SavePicture(BITMAP* picture, const std::string& path, const char* subcommand) {
    std::string error;
    const bool written = WritePng(picture, path, &error);
    destroy_bitmap(picture);
    if (written) return 0;
    std::fprintf(stderr, "%s %s: cannot write %s: %s\n", kToolName, subcommand, path.c_str(),
                 error.c_str());
    return 1;
}
