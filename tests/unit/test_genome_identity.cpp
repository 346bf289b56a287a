// Telling whether a stored genome is a given plant without encoding the plant: against the
// copy in memory, the stored chromosomes, or the plant rebuilt from its parents.
#include "history/genome_codec.h"
#include "history/genome_store.h"
#include "history_fixtures.h"

namespace {

// Past the size of plant that is copied into memory on the side.
constexpr size_t kLongList = 5000;

std::vector<StepSummary> Steps(HistoryStore& store) {
    std::vector<StepSummary> steps;
    EXPECT_TRUE(ListSteps(store, &steps)) << store.error;
    return steps;
}

}  // namespace

TEST(GenomeIdentity, StoredBytesAreComparedAsTheyAreRead) {
    const std::unique_ptr<TenTrays> trays = MakeTrays(3);
    const Plant& plant = trays->trays[0].plants[0];
    const std::vector<unsigned char> bytes = PlantBytes(plant);
    auto changed = [&](auto change) {
        Plant other = plant;
        change(other);
        return other;
    };
    struct Case {
        const char* what;
        Plant plant;
        std::vector<unsigned char> bytes;
        bool same;
    };
    std::vector<unsigned char> longer = bytes, shorter = bytes;
    longer.push_back(0);
    shorter.pop_back();
    const Case cases[] = {
        {"the same plant", plant, bytes, true},
        {"a child changed", changed([](Plant& p) { p.chromosomes[0].children.push_back(3); }),
         bytes, false},
        {"a sign bit", changed([](Plant& p) { p.chromosomes[5].angle = -p.chromosomes[5].angle; }),
         bytes, false},
        {"a colour change", changed([](Plant& p) { p.chromosomes[63].blue += 1; }), bytes, false},
        {"a byte more", plant, longer, false},
        {"a byte less", plant, shorter, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChromosomesAreBytes(c.plant.chromosomes, c.bytes.data(), c.bytes.size()), c.same)
            << c.what;
}

TEST(GenomeIdentity, ALargePlantIsRecognisedWithoutACopyInMemory) {
    const std::unique_ptr<TenTrays> trays = MakeTrays(4);
    trays->trays[0].plants[7].chromosomes[40].children.assign(kLongList, 12);
    HistoryStore store;
    StartHistory(&store, kMemoryHistory, trays.get());
    BreedAndRecord(store, trays.get(), 1, 2);
    const int64_t large = store.trays[0][7];
    EXPECT_EQ(store.genomes.count(large), 0u) << "a large plant is not copied into memory";
    store.genomes.clear();
    store.genomeOrder.clear();

    Plant other = trays->trays[0].plants[7];
    other.chromosomes[40].children.back() = 13;
    EXPECT_EQ(IsGenome(store, large, trays->trays[0].plants[7]), 1);
    EXPECT_EQ(IsGenome(store, large, other), 0);
    // A bred child is rebuilt from its parents to be compared.
    EXPECT_EQ(IsGenome(store, store.trays[2][20], trays->trays[2].plants[20]), 1);
    EXPECT_EQ(IsGenome(store, store.trays[2][20], trays->trays[2].plants[21]), 0);

    // The tray as the history holds it is no step; one cell changed is a step of one cell.
    const size_t steps = Steps(store).size();
    ASSERT_TRUE(RecordTrayArrival(store, 0, StepKind::File, trays->trays[0].plants)) << store.error;
    EXPECT_EQ(Steps(store).size(), steps);
    trays->trays[0].plants[7] = other;
    ASSERT_TRUE(RecordTrayArrival(store, 0, StepKind::File, trays->trays[0].plants)) << store.error;
    ASSERT_EQ(Steps(store).size(), steps + 1);
    EXPECT_EQ(Steps(store).back().cells, std::vector<int>{7});
    CloseHistoryStore(&store);
}
