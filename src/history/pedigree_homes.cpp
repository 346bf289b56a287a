// Finding where each plant of a family tree lives now, and numbering the plants met twice.
#include "history/pedigree_homes.h"

#include <functional>

namespace {

constexpr char kGone[] = "gone";

// The first cell, in tray order, for which holds(tray, cell) is true.
void SetHome(PedigreeNode* node, const std::function<bool(int, int)>& holds) {
    node->homeTray = -1;
    for (int tray = 0; tray < kTrayCount; tray++) {
        for (int cell = 0; cell < kPlantsPerTray; cell++) {
            if (!holds(tray, cell)) continue;
            node->homeTray = tray;
            node->homeColumn = cell % kColumns;
            node->homeRow = cell / kColumns;
            return;
        }
    }
}

// Equal genomes are one row of the history, so two plants it holds are compared by number.
bool SamePlant(const PedigreeNode& a, const PedigreeNode& b) {
    if (a.id > 0 && b.id > 0) return a.id == b.id;
    return a.plant == b.plant;
}

}  // namespace

void LocatePedigree(const PlantTray (&trays)[kTrayCount], std::vector<PedigreeNode>* tree) {
    for (PedigreeNode& node : *tree) {
        if (!node.present) continue;
        SetHome(&node, [&](int tray, int cell) {
            const std::vector<Plant>& plants = trays[tray].plants;
            return cell < static_cast<int>(plants.size()) && plants[cell] == node.plant;
        });
    }
}

void LocatePedigree(const HistoryStore& store, std::vector<PedigreeNode>* tree) {
    for (PedigreeNode& node : *tree) {
        if (!node.present) continue;
        // A plant the history does not hold is in none of the trays it knows.
        SetHome(&node, [&](int tray, int cell) {
            const std::vector<int64_t>& ids = store.trays[tray];
            return node.id > 0 && cell < static_cast<int>(ids.size()) && ids[cell] == node.id;
        });
    }
}

void MarkSharedPlants(std::vector<PedigreeNode>* tree) {
    std::vector<PedigreeNode>& places = *tree;
    for (PedigreeNode& node : places) node.shared = 0;
    int next = 1;
    for (size_t first = 0; first < places.size(); first++) {
        if (!places[first].present || places[first].shared) continue;
        bool met = false;
        for (size_t other = first + 1; other < places.size(); other++) {
            if (!places[other].present || !SamePlant(places[other], places[first])) continue;
            places[other].shared = next;
            met = true;
        }
        if (met) places[first].shared = next++;
    }
}

std::string HomeText(const PedigreeNode& node) {
    if (node.homeTray < 0) return kGone;
    return "tray " + std::to_string(node.homeTray) + " (" + std::to_string(node.homeColumn) + "," +
           std::to_string(node.homeRow) + ")";
}
