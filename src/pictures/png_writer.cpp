// PNG files through libpng, one row at a time, from 32-bit memory bitmaps.
#include "pictures/png_writer.h"

#include <allegro.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "files/atomic_file.h"

namespace {

constexpr long long kAllFiltersMaxPixels = 4096LL * 4096;

// Where the encoded bytes go, and what went wrong: the system's error of a failed write,
// or libpng's text, kept before it jumps back out of the library.
struct PngSink {
    int fd = -1;
    int error = 0;
    char text[256] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::snprintf(sink->text, sizeof sink->text, "%s", message);
    std::longjmp(png_jmpbuf(png), 1);
}

// libpng's own writer would only say "Write Error"; this one keeps errno for the message.
void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->error = WriteAll(sink->fd, data, length);
    if (sink->error) png_error(png, "the write failed");
}

void OnPngFlush(png_structp) {}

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
bool Encode(BITMAP* picture, png_byte* row, PngSink* sink) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, OnPngError, OnPngWarning);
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
    png_set_write_fn(png, sink, OnPngWrite, OnPngFlush);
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

bool WritePng(BITMAP* picture, int fd, std::string* error) {
    std::vector<png_byte> row(static_cast<size_t>(picture->w) * 3);
    PngSink sink;
    sink.fd = fd;
    if (Encode(picture, row.data(), &sink)) return true;
    *error = sink.error ? std::strerror(sink.error)
                        : (sink.text[0] ? sink.text : "the PNG library failed");
    return false;
}
