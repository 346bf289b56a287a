// Fuzz target: one plant drawn by the fast path into a small clipped bitmap, compared pixel
// for pixel with the plain recursion wherever the plain recursion is cheap enough.
#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "draw_input.h"
#include "fuzz_check.h"
#include "plants/plant.h"

namespace {

// The fast path is drawn only to depths where the plant has at most this many segments; a
// deeper drawing of the same plant could take minutes whichever way it is drawn.
constexpr uint64_t kMostFastSegments = 4000;
// The plain recursion also walks every pixel of every line: it is compared only within
// this many segments and this much total line length.
constexpr uint64_t kMostPlainSegments = 1500;
constexpr double kMostPlainLength = 30000;

// What the plain recursion draws to each depth, by lengths alone: level by level, like the
// recursion it follows only lengths above minLength; it ignores the end points, so it may
// count more than is drawn, never less.
struct Cost {
    uint64_t segments = 0;
    double length = 0;
};

// Cost of the drawing to depths 0 .. depth, as long as it stays within kMostFastSegments.
std::vector<Cost> CostsByDepth(const Plant& plant, float trunk, float minLength, int depth) {
    std::vector<Cost> costs(1);
    const int count = static_cast<int>(plant.chromosomes.size());
    struct Branch {
        int chromosome;
        float length;
    };
    std::vector<Branch> level, next;
    if (count > 0) level.push_back({0, trunk});
    for (int d = 1; d <= depth && !level.empty(); d++) {
        Cost cost = costs.back();
        next.clear();
        for (const Branch& b : level) {
            const double p = static_cast<double>(b.length) *
                             static_cast<double>(plant.chromosomes[b.chromosome].lengthScale);
            if (!(p > minLength)) continue;
            cost.segments++;
            cost.length += std::fabs(p) + 2;
            if (cost.segments > kMostFastSegments) return costs;
            for (int k : plant.chromosomes[b.chromosome].children)
                if (k >= 0 && k < count) next.push_back({k, static_cast<float>(p)});
        }
        costs.push_back(cost);
        level.swap(next);
    }
    // Deeper levels add nothing once no branch is left.
    while (static_cast<int>(costs.size()) <= depth) costs.push_back(costs.back());
    return costs;
}

// A background that is not black, so pixels a plant must leave alone are checked too.
void PaintBackground(BITMAP* bmp) {
    for (int y = 0; y < bmp->h; y++)
        for (int x = 0; x < bmp->w; x++)
            putpixel(bmp, x, y, makecol((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255));
}

BITMAP* ClippedBitmap(const DrawInput& in) {
    BITMAP* bmp = create_bitmap_ex(in.colourDepth, in.width, in.height);
    FUZZ_CHECK(bmp, "no memory for a small bitmap");
    PaintBackground(bmp);
    set_clip_rect(bmp, in.clipX1, in.clipY1, in.clipX2, in.clipY2);
    return bmp;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DrawInput in = DecodeDrawInput(data, size);
    const std::vector<Cost> costs =
        CostsByDepth(in.plant, static_cast<float>(in.length), in.minLength, in.depth);
    const int depth = static_cast<int>(costs.size()) - 1;
    set_color_depth(in.colourDepth);
    BITMAP* fast = ClippedBitmap(in);
    const int clip[] = {fast->cl, fast->ct, fast->cr, fast->cb};
    in.plant.Draw(fast, in.x, in.y, in.length, in.minLength, depth);
    FUZZ_CHECK(
        fast->cl == clip[0] && fast->ct == clip[1] && fast->cr == clip[2] && fast->cb == clip[3],
        "the fast path left the clip rectangle changed");
    if (costs[depth].segments <= kMostPlainSegments && costs[depth].length <= kMostPlainLength) {
        BITMAP* plain = ClippedBitmap(in);
        DrawPlantPlain(plain, in.plant, in.x, in.y, in.length, in.minLength, depth);
        const size_t rowBytes = static_cast<size_t>(in.width) * ((in.colourDepth + 7) / 8);
        for (int y = 0; y < in.height; y++)
            FUZZ_CHECK(std::memcmp(fast->line[y], plain->line[y], rowBytes) == 0,
                       "the fast path drew other pixels than the plain recursion");
        destroy_bitmap(plain);
    }
    destroy_bitmap(fast);
    return 0;
}
