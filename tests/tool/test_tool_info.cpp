// plant-tool info on sound, odd and damaged tray files: one table of files and what is said.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "plants/plain_walk.h"
#include "tool_fixtures.h"
#include "tool_runner.h"
#include "trays/cell_box.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A bare tray (every plant one short trunk) with cell (1, 0) changed by shape.
Bytes TrayWith(const std::function<void(Plant&)>& shape) {
    std::vector<Plant> plants = BareTray();
    shape(plants[1]);
    return TrayFileBytes(plants);
}

// The program's loader's own words for a damaged file.
std::string Judgement(const Bytes& bytes) {
    const TrayFileCheck check = ReadTrayFile(bytes.data(), bytes.size(), nullptr);
    return "tray.plt: damaged at byte " + std::to_string(check.offset) + ": " + check.problem;
}

struct InfoCase {
    const char* name;
    std::function<Bytes()> bytes;
    int status;
    // Lines that must be there, whole: of standard output when sound, of standard error
    // when damaged.
    std::vector<std::string> lines;
};

TEST(ToolInfo, SaysWhatEachFileHolds) {
    const Bytes bare = TrayFileBytes(BareTray());
    Bytes truncated = TrayFileBytes(SeededTrays(kSeedOf2026)[0]);
    truncated.resize(truncated.size() / 2 + 2);
    Bytes negative = bare;
    PutWord(&negative, RecordOffset(BareTray(), 5, 7) + 20, 0xFFFFFFFFu);
    Bytes huge = bare;
    PutWord(&huge, RecordOffset(BareTray(), 69, 63) + 20, 1000000u);
    Bytes trailing = bare;
    trailing.insert(trailing.end(), 8, 0);

    const std::vector<InfoCase> cases = {
        {"the program's own tray, its bushiest plant",
         [] { return TrayFileBytes(SeededTrays(kSeedOf2026)[kBushyTray]); },
         0,
         {"tray.plt: sound, 70 plants in 152492 bytes",
          "cell 0,6: 404055 segments, 52 chromosomes reachable (0-1 3 5-19 22-27 30-31 33-36 38 "
          "40-41 43-53 55-61 63), 52 expressed (0-1 3 5-19 22-27 30-31 33-36 38 40-41 43-53 "
          "55-61 63), largest lengthScale 0.991851807"}},
        {"bare trunks",
         [&] { return bare; },
         0,
         {"tray.plt: sound, 70 plants in 107520 bytes",
          "cell 0,0: 1 segment, 1 chromosome reachable (0), 1 expressed (0), largest lengthScale "
          "0.25",
          "cell 9,6: 1 segment, 1 chromosome reachable (0), 1 expressed (0), largest lengthScale "
          "0.25"}},
        {"a trunk that grows itself twice is drawn to the depth limit: 2^16 - 1 segments",
         [] {
             return TrayWith([](Plant& p) {
                 p.chromosomes[0].lengthScale = 1.0f;
                 p.chromosomes[0].children = {0, 0};
             });
         },
         0,
         {"cell 1,0: 65535 segments, 1 chromosome reachable (0), 1 expressed (0), largest "
          "lengthScale 1"}},
        {"four times itself would be 4^16 segments: counting stops",
         [] {
             return TrayWith([](Plant& p) {
                 p.chromosomes[0].lengthScale = 1.0f;
                 p.chromosomes[0].children = {0, 0, 0, 0};
             });
         },
         0,
         {"cell 1,0: more than 1000000 segments, 1 chromosome reachable (0), 1 expressed (0), "
          "largest lengthScale 1"}},
        {"a trunk that lists itself 3000 times, drawn three levels deep: counted at once",
         [] {
             return TrayWith([](Plant& p) {
                 p.chromosomes[0].lengthScale = 0.4f;
                 p.chromosomes[0].children.assign(3000, 0);
             });
         },
         0,
         {"cell 1,0: more than 1000000 segments, 1 chromosome reachable (0), 1 expressed (0), "
          "largest lengthScale 0.400000006"}},
        {"a plant that may grow out of range is walked, and the walk has a bound",
         [] {
             return TrayWith([](Plant& p) {
                 p.chromosomes[0].lengthScale = 2.5f;
                 p.chromosomes[0].children = {0, 0};
                 // Each segment also tries 150 children that draw nothing.
                 p.chromosomes[0].children.insert(p.chromosomes[0].children.end(), 150, 1);
                 p.chromosomes[1].lengthScale = 0.0f;
             });
         },
         0,
         // Chromosome 1 is reached but draws nothing: lengthScale 0.
         {"cell 1,0: at least 26329 segments, 2 chromosomes reachable (0-1), 1 expressed (0), "
          "largest lengthScale 2.5"}},
        {"children outside 0-63 are left out; a chain ends at the 16th level",
         [] {
             return TrayWith([](Plant& p) {
                 p.chromosomes[0].children = {1, 99, -3};
                 for (int i = 1; i < 40; i++) p.chromosomes[i].children = {i + 1};
                 p.chromosomes[3].lengthScale = 0.75f;
                 p.chromosomes[16].lengthScale = 0.5f;
                 p.chromosomes[17].lengthScale = 0.9f;
             });
         },
         0,
         // 8 x 0.25 and then x 0.25 again: only the first two are longer than 0.25.
         {"cell 1,0: 2 segments, 16 chromosomes reachable (0-15), 2 expressed (0-1), largest "
          "lengthScale 0.75, 2 child indices outside 0-63 left out"}},
        {"a trunk whose lengthScale is not a number draws nothing",
         [] { return TrayWith([](Plant& p) { p.chromosomes[0].lengthScale = std::nanf(""); }); },
         0,
         {"cell 1,0: 0 segments, 1 chromosome reachable (0), none expressed, no lengthScale is a "
          "number"}},
        {"bytes after the tray",
         [&] { return trailing; },
         0,
         {"tray.plt: sound, 70 plants in 107520 bytes (the 8 bytes after them are ignored)"}},
        {"cut in the middle", [&] { return truncated; }, 1, {Judgement(truncated)}},
        {"a negative child count", [&] { return negative; }, 1, {Judgement(negative)}},
        {"a child count larger than the file", [&] { return huge; }, 1, {Judgement(huge)}},
        {"empty", [] { return Bytes(); }, 1, {Judgement(Bytes())}},
    };
    ScopedWorkDir dir;
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("tray.plt", c.bytes());
        const ToolRun run = RunTool({"info", "tray.plt"});
        EXPECT_EQ(run.status, c.status) << run.err;
        // Damage is said on standard error, as render says it; the plants on standard output.
        const std::vector<std::string> lines = Lines(c.status == 0 ? run.out : run.err);
        EXPECT_EQ(c.status == 0 ? run.err : run.out, "");
        ASSERT_FALSE(lines.empty());
        // A sound file has a line for each of its plants after its own, a damaged one
        // nothing more.
        if (c.status == 0) {
            EXPECT_EQ(lines[0].rfind("tray.plt: sound, 70 plants in ", 0), 0u) << lines[0];
            EXPECT_EQ(lines.size(), 1u + kPlantsPerTray);
        } else {
            EXPECT_EQ(lines, c.lines);
        }
        for (const std::string& line : c.lines)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

// Walked by the plain recursion, as the program draws it.
long PlainSegments(const Plant& plant, int column, int row) {
    long segments = 0;
    auto count = [&segments](float, float, const Segment&, const Plant::Chromosome&) {
        return ++segments <= 1000000;
    };
    const CellBox cell = CellAt(column, row);
    WalkPlantPlain(plant, cell.rootX, cell.rootY, cell.trunkLength, cell.minLength, kDrawDepth,
                   count);
    return segments;
}

// The count of each plant is the plain recursion's, for the program's own trays and for
// plants that share subtrees in every way a file can make them.
TEST(ToolInfo, CountsAreThePlainRecursions) {
    std::vector<std::vector<Plant>> trays = SeededTrays(kSeedOf2026);
    std::vector<Plant> shared = BareTray();
    for (int i = 0; i < kPlantsPerTray; i++) {
        Plant& p = shared[i];
        for (int c = 0; c < kChromosomeCount; c++) {
            Plant::Chromosome& g = p.chromosomes[c];
            g.lengthScale = 0.3f + 0.01f * ((c * 7 + i) % 70);
            g.angle = static_cast<float>(c * 13 % 256);
            // Children repeated, themselves, lower and higher, and outside 0-63.
            g.children = {c, (c + 1) % 64, (c * 5 + i) % 64, (c + 1) % 64, 64 + c, -1};
            g.children.resize(static_cast<size_t>((c + i) % 7));
        }
        // A few plants grow out of range, which the count must see as drawing does.
        if (i % 10 == 9) p.chromosomes[0].lengthScale = 4.0f;
    }
    trays.push_back(shared);
    ScopedWorkDir dir;
    for (size_t t = 0; t < trays.size(); t++) {
        SCOPED_TRACE("tray " + std::to_string(t));
        WriteTray("tray.plt", trays[t]);
        const ToolRun run = RunTool({"info", "tray.plt"});
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), 1u + kPlantsPerTray);
        for (int i = 0; i < kPlantsPerTray; i++) {
            const long plain = PlainSegments(trays[t][i], i % kColumns, i / kColumns);
            const std::string said = lines[1 + i].substr(lines[1 + i].find(": ") + 2);
            if (plain > 1000000) {
                EXPECT_EQ(said.rfind("more than 1000000 segments,", 0), 0u) << lines[1 + i];
            } else {
                EXPECT_EQ(said.substr(0, said.find(' ')), std::to_string(plain)) << lines[1 + i];
            }
        }
    }
}

TEST(ToolInfo, ATimeLimitThatRunsOutPrintsNothing) {
    ScopedWorkDir dir;
    // Every plant of this tray walks out of its steps, which takes far longer than 1 ms.
    std::vector<Plant> plants = BareTray();
    for (Plant& p : plants) {
        p.chromosomes[0].lengthScale = 2.5f;
        p.chromosomes[0].children = {0, 0};
        p.chromosomes[0].children.insert(p.chromosomes[0].children.end(), 150, 1);
        p.chromosomes[1].lengthScale = 0.0f;
    }
    WriteTray("tray.plt", plants);
    ToolRun run = RunTool({"info", "tray.plt", "--time-limit", "0.001"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "plant-tool info: counting took longer than the time limit of 0.001 s\n");
    // Without a limit, each plant's count ends at its bound of steps.
    run = RunTool({"info", "tray.plt"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 1u + kPlantsPerTray);
    EXPECT_EQ(lines[1].rfind("cell 0,0: at least ", 0), 0u) << lines[1];
    // A limit that is not a number of seconds is bad usage, as for render.
    run = RunTool({"info", "tray.plt", "--time-limit", "soon"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--time-limit takes a number of seconds"), std::string::npos);
}

TEST(ToolInfo, FilesThatCannotBeReadAreNamedWithTheReason) {
    ScopedWorkDir dir;
    std::filesystem::create_directory(kSaveDirectory);
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"Tray7.plt", "plant-tool info: cannot read Tray7.plt: No such file or directory"},
        {"Save", "plant-tool info: cannot read Save: it is a folder"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool({"info", c.file});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string(c.says) + "\n");
    }
}

}  // namespace
