// Shared helpers for the unit tests: scripted random sources and bitmap comparison.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "plants/draw_target.h"
#include "plants/random_source.h"

// True when the tests run with a graphics mode, so screen and SCREEN_W exist.
extern bool g_haveScreen;

#define REQUIRE_SCREEN() \
    if (!g_haveScreen) GTEST_SKIP() << "needs a graphics mode (run under test.sh)"

// Installs a source that yields the given values in turn (and then repeats the last one)
// for the lifetime of the object.
class ScriptedSource {
public:
    explicit ScriptedSource(std::vector<int> values) {
        Values() = std::move(values);
        Next() = 0;
        kw_set_source([] {
            auto& v = Values();
            size_t& n = Next();
            const int value = n < v.size() ? v[n] : (v.empty() ? 0 : v.back());
            n++;
            return value;
        });
    }
    ~ScriptedSource() { kw_set_source(nullptr); }
    // How many values have been drawn so far.
    static size_t Drawn() { return Next(); }

private:
    static std::vector<int>& Values() {
        static std::vector<int> v;
        return v;
    }
    static size_t& Next() {
        static size_t n = 0;
        return n;
    }
};

// A source that always yields one value.
class ConstantSource : public ScriptedSource {
public:
    explicit ConstantSource(int value) : ScriptedSource({value}) {}
};

// A 32-bit memory bitmap cleared to black, freed at the end of the scope.
struct TestBitmap {
    BITMAP* bmp;
    TestBitmap(int w, int h, int depth = 32) : bmp(create_bitmap_ex(depth, w, h)) {
        clear_bitmap(bmp);
    }
    ~TestBitmap() { destroy_bitmap(bmp); }
    TestBitmap(const TestBitmap&) = delete;
    TestBitmap& operator=(const TestBitmap&) = delete;
    operator BITMAP*() const { return bmp; }
    operator DrawTarget() const { return DrawTarget(bmp); }
};

// Number of pixels that differ between two bitmaps of the same size and depth.
inline long DifferingPixels(BITMAP* a, BITMAP* b) {
    long n = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) n++;
    return n;
}
