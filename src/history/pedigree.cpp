// Loading a family tree of plants from the history: who is whose parent, place by place.
#include "history/pedigree.h"

#include <algorithm>

#include "history/genome_store.h"

// A full binary tree: 3 generations of ancestors give (1 << 4) - 1 = 15 places, and 0 give the
// plant alone.
int PedigreePlaces(int generations) {
    return (1 << (generations + 1)) - 1;
}

bool LoadPedigree(HistoryStore& store, int64_t id, int generations,
                  std::vector<PedigreeNode>* tree) {
    tree->assign(PedigreePlaces(generations), PedigreeNode());
    std::vector<int64_t> ids(tree->size(), 0);
    ids[0] = id;
    // Parents stand at higher places than their child, so one forward pass meets each number after
    // it was set. A place whose number stays 0 is left absent.
    for (size_t place = 0; place < tree->size(); place++) {
        if (ids[place] <= 0) continue;
        PedigreeNode& node = (*tree)[place];
        GenomeOrigin origin;
        if (!LoadGenome(store, ids[place], &node.plant) ||
            !LoadGenomeOrigin(store, ids[place], &origin))
            return false;
        node.present = true;
        node.id = ids[place];
        node.bred = origin.parent1 != 0;
        node.origins = origin.origins;
        // Of 15 places, place 6 has its parents at 13 and 14, but place 7 would need 15 and 16:
        // the last row is marked bred and followed no further.
        if (node.bred && 2 * place + 2 < tree->size()) {
            ids[2 * place + 1] = origin.parent1;
            // A mutant has one parent: parent 2's place stays empty.
            const bool mutant =
                std::count(node.origins.begin(), node.origins.end(), ChromosomeOrigin::Mutated) > 0;
            if (!mutant) ids[2 * place + 2] = origin.parent2;
        }
    }
    return true;
}

bool LoadPedigreeOfPlant(HistoryStore& store, const Plant& plant, int generations,
                         std::vector<PedigreeNode>* tree) {
    const int64_t id = FindGenome(store, plant);
    if (id < 0) return false;
    if (id > 0) return LoadPedigree(store, id, generations, tree);
    // Number 0 means not found: the plant stands alone, with bred false and no number.
    tree->assign(PedigreePlaces(generations), PedigreeNode());
    (*tree)[0].present = true;
    (*tree)[0].plant = plant;
    return true;
}
