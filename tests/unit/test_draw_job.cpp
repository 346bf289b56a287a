// Drawings on a thread of their own: finished pictures exactly as drawn in place, stops that
// end the drawing, cells abandoned on their own, and pixels shown while growing that are final.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <numeric>

#include "hanging_plants.h"
#include "plants/draw_job.h"
#include "plants/fast_draw.h"
#include "plants/growing_copy.h"
#include "plants/plant_draw_job.h"
#include "test_support.h"
#include "trays/plant_tray.h"
#include "trays/tray_draw_job.h"

namespace {

std::vector<int> AllCells() {
    std::vector<int> cells(kPlantsPerTray);
    std::iota(cells.begin(), cells.end(), 0);
    return cells;
}

PlantTray SeededTray(unsigned seed) {
    srand(seed);
    return PlantTray();
}

bool SameRows(BITMAP* a, BITMAP* b) {
    for (int y = 0; y < a->h; y++)
        if (std::memcmp(a->line[y], b->line[y], static_cast<size_t>(a->w) * 4) != 0) return false;
    return true;
}

// The plain recursion's cell: the plant clipped to its cell, then the white frame.
void DrawPlainCell(BITMAP* bitmap, const Plant& plant, int cell) {
    const int x = (cell % kColumns) * kCellSize, y = (cell / kColumns) * kCellSize;
    set_clip_rect(bitmap, x, y, x + kCellSize - 1, y + kCellSize - 1);
    DrawPlantPlain(bitmap, plant, x + kCellRootX, y + kCellRootY, kCellTrunkLength, kCellMinLength,
                   kDrawDepth);
    rect(bitmap, x, y, x + kCellSize - 1, y + kCellSize - 1, kColourWhite);
    set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
}

// Small enough for the plain recursion in about a second, slow enough to need many rounds
// of a small segment limit.
Plant SmallHangingPlant() {
    return HangingPlant(3, 0.8f, 24.0f);
}

}  // namespace

// A whole tray in the background is PlantTray::Draw's picture, with the rounds' segment limit
// as it is and small enough to redraw most tiles several times.
TEST(TrayDrawJob, FinishedTrayIsTrayDrawsPicture) {
    const PlantTray tray = SeededTray(77);
    TestBitmap expected(kGridWidth, kGridHeight);
    tray.Draw(expected);
    for (long firstRound : {kFirstRoundSegments, 4096L}) {
        const auto job = StartTrayDrawJob(AllCells(), tray.plants, 32, kCellSize, firstRound);
        ASSERT_TRUE(job->WaitFor(60)) << "first round " << firstRound;
        EXPECT_TRUE(job->Finished());
        for (int i = 0; i < job->Parts(); i++) EXPECT_TRUE(job->PartDone(i)) << "cell " << i;
        EXPECT_TRUE(SameRows(job->Picture(), expected)) << "first round " << firstRound;
    }
}

// A hanging genome that does end: its cell, grown over many rounds, is the plain recursion's.
TEST(TrayDrawJob, SmallHangingGenomeFinishesAsPlainRecursion) {
    std::vector<Plant> plants = SeededTray(5).plants;
    const int hanging = 23;
    plants[hanging] = SmallHangingPlant();
    TestBitmap expected(kGridWidth, kGridHeight);
    DrawPlainCell(expected, plants[hanging], hanging);
    const auto job = StartTrayDrawJob({hanging}, {plants[hanging]}, 32, kCellSize, 4096);
    ASSERT_TRUE(job->WaitFor(120));
    ASSERT_TRUE(job->PartDone(0));
    EXPECT_TRUE(SameRows(job->Picture(), expected));
}

// Stop ends a drawing that would never finish; StopPart leaves one cell out and the others
// still finish.
TEST(TrayDrawJob, StopAndStopPartEndNeverEndingCells) {
    std::vector<Plant> plants = SeededTray(9).plants;
    const Plant hanging = HangingPlant(5, 0.97f, 32.0f);
    plants[0] = plants[40] = hanging;
    {
        const auto job = StartTrayDrawJob(AllCells(), plants, 32);
        EXPECT_FALSE(job->WaitFor(0.2));
        job->Stop();
        EXPECT_TRUE(job->WaitFor(60)) << "a stopped drawing goes on";
        EXPECT_FALSE(job->Finished());
        EXPECT_FALSE(job->PartDone(0));
        EXPECT_FALSE(job->PartDone(40));
        EXPECT_TRUE(job->PartStopped(0)) << "a part stops with the whole";
    }
    const auto job = StartTrayDrawJob(AllCells(), plants, 32);
    job->StopPart(0);
    job->StopPart(40);
    ASSERT_TRUE(job->WaitFor(60)) << "stopped cells still hold the drawing up";
    EXPECT_TRUE(job->Finished());
    for (int i = 0; i < job->Parts(); i++) {
        EXPECT_EQ(job->PartDone(i), i != 0 && i != 40) << "cell " << i;
        EXPECT_EQ(job->PartStopped(i), i == 0 || i == 40) << "cell " << i;
    }
    // Every other cell is exactly what the tray draws there.
    TestBitmap expected(kGridWidth, kGridHeight);
    for (int cell : {1, 39, 41, 69}) {
        clear_bitmap(expected);
        DrawCell(expected, plants[cell], cell % kColumns, cell / kColumns);
        const int x = (cell % kColumns) * kCellSize, y = (cell / kColumns) * kCellSize;
        for (int py = y; py < y + kCellSize; py++)
            EXPECT_EQ(0, std::memcmp(&reinterpret_cast<uint32_t*>(job->Picture()->line[py])[x],
                                     &reinterpret_cast<uint32_t*>(expected.bmp->line[py])[x],
                                     kCellSize * 4))
                << "cell " << cell << " row " << py;
    }
}

// A picture copied while the plant still grows holds only pixels of the finished picture.
TEST(PlantDrawJob, PixelsShownWhileGrowingAreFinal) {
    const Plant plant = HangingPlant(3, 0.9f, 24.0f);
    const auto job = StartPlantDrawJob(plant, 80, 80, 32, 39, 69, 8, 0.25f, 16);
    TestBitmap early(80, 80);
    job->WaitFor(0.01);
    ASSERT_TRUE(CopyGrowingPixels(job->Picture(), early, {0, 0, 80, 80}));
    ASSERT_TRUE(job->WaitFor(60));
    ASSERT_TRUE(job->Finished());
    EXPECT_TRUE(job->PartDone(0));
    TestBitmap expected(80, 80);
    plant.Draw(expected, 39, 69, 8, 0.25f, 16);
    EXPECT_TRUE(SameRows(job->Picture(), expected));
    long shown = 0;
    for (int y = 0; y < 80; y++) {
        for (int x = 0; x < 80; x++) {
            const int pixel = getpixel(early, x, y);
            if (pixel == 0) continue;
            shown++;
            EXPECT_EQ(pixel, getpixel(expected, x, y)) << "pixel " << x << "," << y;
        }
    }
    RecordProperty("pixelsShownEarly", static_cast<int>(shown));
}

// The fast path stops at a segment limit or a stop request and says so; without either it
// draws the whole plant and says that. Its branches curl back over their parents, so a
// segment drawn before its unfinished subtree would show.
TEST(DrawControl, FastPathReportsWhetherItFinished) {
    const Plant plant = HangingPlant(3, 0.8f, 100.0f);
    PlantReach reach;
    ComputePlantReach(plant, 16, 8, 0.25f, &reach);
    CoverageMask mask;
    TestBitmap bitmap(80, 80);
    DrawControl limited;
    limited.segmentLimit = 8192;
    EXPECT_FALSE(DrawPlantInClip(bitmap, plant, reach, 39, 69, 8, 0.25f, 16, {0, 0, 80, 80}, &mask,
                                 &limited));
    DrawControl stopped;
    stopped.stop = true;
    TestBitmap untouched(80, 80);
    EXPECT_FALSE(DrawPlantInClip(untouched, plant, reach, 39, 69, 8, 0.25f, 16, {0, 0, 80, 80},
                                 &mask, &stopped));
    long lit = 0;
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 80; x++) lit += getpixel(untouched, x, y) != 0;
    EXPECT_EQ(lit, 0);
    DrawControl free;
    TestBitmap whole(80, 80);
    EXPECT_TRUE(
        DrawPlantInClip(whole, plant, reach, 39, 69, 8, 0.25f, 16, {0, 0, 80, 80}, &mask, &free));

    // Whatever a drawing that stopped early has written is final.
    for (long limit = kSegmentsPerStopCheck;; limit += kSegmentsPerStopCheck) {
        TestBitmap partial(80, 80);
        DrawControl control;
        control.segmentLimit = limit;
        const bool finished = DrawPlantInClip(partial, plant, reach, 39, 69, 8, 0.25f, 16,
                                              {0, 0, 80, 80}, &mask, &control);
        if (finished) {
            EXPECT_TRUE(SameRows(partial, whole)) << "limit " << limit;
            break;
        }
        long written = 0;
        for (int y = 0; y < 80; y++) {
            for (int x = 0; x < 80; x++) {
                if (getpixel(partial, x, y) == 0) continue;
                written++;
                EXPECT_EQ(getpixel(partial, x, y), getpixel(whole, x, y))
                    << "limit " << limit << ", pixel " << x << "," << y;
            }
        }
        EXPECT_GT(written, 0) << "limit " << limit;
    }
}

// Jobs into their starter's targets: a tray job over several targets numbers its parts target
// after target and draws each as the job with a picture of its own does; a plant job draws
// what the job with a picture of its own draws. A hanging cell of the first target stopped
// alone leaves the second target's cells to finish.
TEST(DrawJobTargets, EachTargetHoldsWhatTheJobOfItsOwnDraws) {
    const std::vector<Plant> first = SeededTray(5).plants, second = SeededTray(6).plants;
    std::vector<Plant> hanging = first;
    hanging[3] = HangingPlant(5, 0.97f, 32.0f);
    TestBitmap a(kGridWidth, kGridHeight), b(kGridWidth, kGridHeight);
    const auto job = StartTrayDrawJob(
        {{a.bmp, {3, 12}, {hanging[3], hanging[12]}}, {b.bmp, AllCells(), second}});
    ASSERT_EQ(job->Parts(), 2 + kPlantsPerTray);
    EXPECT_EQ(job->Picture(), nullptr);
    job->StopPart(0);
    ASSERT_TRUE(job->WaitFor(60));
    EXPECT_FALSE(job->PartDone(0));
    for (int i = 1; i < job->Parts(); i++) EXPECT_TRUE(job->PartDone(i)) << "part " << i;
    const auto own = StartTrayDrawJob(AllCells(), second, 32);
    ASSERT_TRUE(own->WaitFor(60));
    EXPECT_TRUE(SameRows(b, own->Picture()));
    TestBitmap cell12(kGridWidth, kGridHeight);
    DrawCell(cell12, first[12], 12 % kColumns, 12 / kColumns);
    for (int y = kCellSize; y < 2 * kCellSize; y++)
        EXPECT_EQ(0, std::memcmp(&reinterpret_cast<uint32_t*>(a.bmp->line[y])[2 * kCellSize],
                                 &reinterpret_cast<uint32_t*>(cell12.bmp->line[y])[2 * kCellSize],
                                 kCellSize * 4))
            << "row " << y;

    const Plant plant = first[20];
    TestBitmap target(200, 150);
    const auto into = StartPlantDrawJob(plant, target.bmp, 100, 120, 30, 0.75f, kDrawDepth, 2);
    const auto alone = StartPlantDrawJob(plant, 200, 150, 32, 100, 120, 30, 0.75f, kDrawDepth, 2);
    ASSERT_TRUE(into->WaitFor(60) && alone->WaitFor(60));
    EXPECT_TRUE(into->PartDone(0));
    EXPECT_TRUE(SameRows(target, alone->Picture()));
}
