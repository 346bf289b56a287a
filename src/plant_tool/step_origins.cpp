// Step origins: the trays replayed step by step from the list, without reading any genome.
//
// The history keeps no record of undos, only each step's state now. A step undone before a
// newer one was made is dropped by it, and one undone later than a newer step cannot be, since
// undo takes the latest first; so the steps before a kept step that are not dropped are
// exactly those the trays held when it was made. A dropped step sees, besides those, the
// dropped steps just before it, which were dropped with it. One pass: each step is applied
// once, so the list takes time in proportion to the steps.
#include "plant_tool/step_origins.h"

#include <array>

#include "trays/tray_file.h"
#include "trays/tray_layout.h"

namespace {

// Genome ids of every cell of every tray; 0 where the history has not told it yet.
using TrayIds = std::array<std::array<int64_t, kPlantsPerTray>, kTrayCount>;

void Apply(const StepSummary& step, const std::vector<int64_t>& ids, TrayIds* trays) {
    if (ids.size() != step.cells.size()) return;
    for (size_t k = 0; k < ids.size(); k++) (*trays)[step.tray][step.cells[k]] = ids[k];
}

struct Place {
    int tray = -1;
    int cell = -1;
};

std::string PlaceText(Place place) {
    if (place.tray < 0) return "unknown";
    return std::to_string(place.tray) + " (" + std::to_string(place.cell % kColumns) + "," +
           std::to_string(place.cell / kColumns) + ")";
}

// The first cell of tray t that holds id, but for the cell skip; -1 when none does.
int CellHolding(const TrayIds& trays, int t, int64_t id, int skip = -1) {
    for (int c = 0; c < kPlantsPerTray; c++)
        if (c != skip && trays[t][c] == id) return c;
    return -1;
}

// Trays in the order they are looked at: the step's own first, where a plant is most often
// taken from, then the others by number.
std::vector<int> TraysFrom(int first) {
    std::vector<int> order = {first};
    for (int t = 0; t < kTrayCount; t++)
        if (t != first) order.push_back(t);
    return order;
}

// Both parents stood in the tray on show when it was bred, so a tray holding both is taken
// before one holding either.
std::string ParentsText(const StepSummary& step, const TrayIds& trays) {
    Place first, second;
    for (int t : TraysFrom(step.tray)) {
        const int c1 = CellHolding(trays, t, step.parent1);
        const int c2 = CellHolding(trays, t, step.parent2);
        if (c1 >= 0 && c2 >= 0) {
            first = {t, c1};
            second = {t, c2};
            break;
        }
        if (first.tray < 0 && c1 >= 0) first = {t, c1};
        if (second.tray < 0 && c2 >= 0) second = {t, c2};
    }
    return "parents " + PlaceText(first) + " + " + PlaceText(second);
}

// A pasted plant still standing somewhere was most likely copied from there; the cell pasted
// into counts only when nothing else holds the plant (a paste over its own copy).
std::string SourceText(const StepSummary& step, const TrayIds& trays) {
    if (step.after.size() != 1) return "from clipboard";
    const int64_t pasted = step.after[0];
    for (int t : TraysFrom(step.tray)) {
        const int cell = CellHolding(trays, t, pasted, t == step.tray ? step.cells[0] : -1);
        if (cell >= 0) return "from " + PlaceText({t, cell});
    }
    if (CellHolding(trays, step.tray, pasted) >= 0)
        return "from " + PlaceText({step.tray, step.cells[0]});
    return "from clipboard";
}

// A mutation's one parent stood in the tray on show, like a breeding's, and its strength;
// a sweep's row r is at strength r + 1.
std::string MutationText(const StepSummary& step, const TrayIds& trays) {
    Place parent;
    for (int t : TraysFrom(step.tray)) {
        const int cell = CellHolding(trays, t, step.parent1);
        if (cell >= 0) {
            parent = {t, cell};
            break;
        }
    }
    return "parent " + PlaceText(parent) + ", " +
           (step.strength == 0 ? std::string("strengths 1-7 by row")
                               : "strength " + std::to_string(step.strength));
}

std::string OriginText(const StepSummary& step, const TrayIds& trays) {
    switch (step.kind) {
        case StepKind::Breed: return ParentsText(step, trays);
        case StepKind::Paste: return SourceText(step, trays);
        case StepKind::Mutate: return MutationText(step, trays);
        case StepKind::Randomise:
        case StepKind::File:
        case StepKind::Damaged:
        case StepKind::Unread: return "";
        case StepKind::Keep:
        case StepKind::Forget: return "\"" + step.albumName + "\"";
        case StepKind::Rename: return "\"" + step.albumName + "\" to \"" + step.albumNewName + "\"";
    }
    return "";
}

}  // namespace

std::vector<std::string> StepOrigins(const std::vector<StepSummary>& steps) {
    std::vector<std::string> origins;
    origins.reserve(steps.size());
    // The trays after every step not dropped so far; within a run of dropped steps, those
    // trays with the run's steps so far besides, carried along rather than replayed for each.
    TrayIds kept{}, run{};
    bool inRun = false;
    for (const StepSummary& step : steps) {
        const bool dropped = step.state == StepState::Dropped;
        if (dropped && !inRun) run = kept;
        inRun = dropped;
        TrayIds& then = dropped ? run : kept;
        // An album step changes no tray.
        if (IsAlbumStep(step.kind)) {
            origins.push_back(OriginText(step, then));
            continue;
        }
        // What the step itself found in its cells is known for certain, for its own origin.
        std::vector<int64_t> held;
        for (int cell : step.cells) held.push_back(then[step.tray][cell]);
        Apply(step, step.before, &then);
        origins.push_back(OriginText(step, then));
        Apply(step, held, &then);
        Apply(step, step.after, &then);
    }
    return origins;
}
