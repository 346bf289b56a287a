// plant-tool info on sound, odd and damaged tray files: one table of files and what is said.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tool_fixtures.h"
#include "tool_runner.h"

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
          "40-41 43-53 55-61 63), largest lengthScale 0.991851807"}},
        {"bare trunks",
         [&] { return bare; },
         0,
         {"tray.plt: sound, 70 plants in 107520 bytes",
          "cell 0,0: 1 segment, 1 chromosome reachable (0), largest lengthScale 0.25",
          "cell 9,6: 1 segment, 1 chromosome reachable (0), largest lengthScale 0.25"}},
        {"a trunk that grows itself twice is drawn to the depth limit: 2^16 - 1 segments",
         [] {
             return TrayWith([](Plant& p) {
                 p.chromosomes[0].lengthScale = 1.0f;
                 p.chromosomes[0].children = {0, 0};
             });
         },
         0,
         {"cell 1,0: 65535 segments, 1 chromosome reachable (0), largest lengthScale 1"}},
        {"four times itself would be 4^16 segments: counting stops",
         [] {
             return TrayWith([](Plant& p) {
                 p.chromosomes[0].lengthScale = 1.0f;
                 p.chromosomes[0].children = {0, 0, 0, 0};
             });
         },
         0,
         {"cell 1,0: at least 1000000 segments, 1 chromosome reachable (0), "
          "largest lengthScale 1"}},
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
         {"cell 1,0: 2 segments, 16 chromosomes reachable (0-15), largest lengthScale 0.75, "
          "2 child indices outside 0-63 left out"}},
        {"a trunk whose lengthScale is not a number draws nothing",
         [] { return TrayWith([](Plant& p) { p.chromosomes[0].lengthScale = std::nanf(""); }); },
         0,
         {"cell 1,0: 0 segments, 1 chromosome reachable (0), no lengthScale is a number"}},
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

TEST(ToolInfo, FilesThatCannotBeReadAreNamedWithTheReason) {
    ScopedWorkDir dir;
    std::filesystem::create_directory("Save");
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
