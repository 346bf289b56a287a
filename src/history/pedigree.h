// A plant's family tree: its ancestors from the history, their places, and their drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "history/history_store.h"
#include "plants/breeding.h"
#include "plants/draw_control.h"

struct BITMAP;
class Canvas;

// Generations of ancestors the program's pedigree screen shows, and the most a picture can.
constexpr int kPedigreeGenerations = 3;
constexpr int kMaxPedigreeGenerations = 7;

// One place in the tree. Places are numbered as in a heap: 0 is the plant itself, and the
// parents of place i are 2i + 1 (parent 1, on the left) and 2i + 2 (parent 2).
struct PedigreeNode {
    // The tree reaches this place: it is the plant or a parent of a bred plant.
    bool present = false;
    // The history knows where the plant came from: it was bred.
    bool bred = false;
    Plant plant{Plant::Blank};
    ChildOrigins origins{};
    // The history's number for the plant; 0 when it does not hold it.
    int64_t id = 0;
    // Where the plant lives now (see pedigree_homes.h): the tray, or -1 when no tray holds
    // it, and the cell.
    int homeTray = -1;
    int homeColumn = 0;
    int homeRow = 0;
    // Above zero, the plant is met at more than one place, and every place of it carries
    // this number.
    int shared = 0;
};

int PedigreePlaces(int generations);

// The tree of the plant stored under id (or of plant, looked up by its genome; a plant the
// history does not hold is of unknown origin). False with store.error set on failure.
bool LoadPedigree(HistoryStore& store, int64_t id, int generations,
                  std::vector<PedigreeNode>* tree);
bool LoadPedigreeOfPlant(HistoryStore& store, const Plant& plant, int generations,
                         std::vector<PedigreeNode>* tree);

// Where each place's cell lies in a picture of the given size: generation g's row is the
// g-th from the bottom, its places spread evenly across the width.
struct PedigreeCell {
    int x;
    int y;
};
std::vector<PedigreeCell> LayoutPedigree(int generations, int width, int height);

// The smallest picture that holds a tree of the given generations, never less than 800 x 560.
void PedigreePictureSize(int generations, int* width, int* height);

// Draws the tree into bitmap over what it holds: each plant as its cell is drawn in a tray,
// with where it lives now below it and its shared number beside it, lines from each child
// up to its parents, and a mark over each plant of unknown origin.
// With provenance, the segments of a bred plant are coloured by where their chromosome came
// from: parent 1 red, parent 2 blue, a fresh chromosome white, one a mutation changed magenta,
// in lines thick enough to tell the colours apart, and a legend of the colours in the bottom
// left corner. A mutant's one parent stands in parent 1's place.
// Under a control, the drawing stops when it says so, leaving the plants not yet drawn
// unfinished.
void DrawPedigree(BITMAP* bitmap, const std::vector<PedigreeNode>& tree, int generations,
                  bool provenance, DrawControl* control = nullptr);
// The same tree on a picture of either format, through the same layout; a vector picture's
// plants coloured by origin come from the fast path in the same wide lines.
void DrawPedigree(Canvas& picture, const std::vector<PedigreeNode>& tree, int generations,
                  bool provenance, DrawControl* control = nullptr);
