// A family tree as a picture: where each place's cell lies, and the tree drawn on a canvas.
#pragma once

#include <memory>
#include <vector>

#include "history/pedigree.h"
#include "plants/draw_control.h"
#include "plants/draw_job.h"
#include "trays/tray_layout.h"

struct BITMAP;
class Canvas;

// How a tree is drawn: how many generations of ancestors it shows, and whether the segments
// of a bred plant are coloured by where their chromosome came from. Fitted, its cells shrink
// with depth to fill the picture, and only the generations the tree has take room
// (LayoutFittedPedigree); otherwise every cell is the program's (LayoutPedigree).
struct PedigreeLayout {
    int generations = kPedigreeGenerations;
    bool provenance = false;
    bool fitted = false;
};

// Where each place's cell lies in a picture of the given size, and its side: generation g's
// row is the g-th from the bottom, its places spread evenly across the width.
struct PedigreeCell {
    int x;
    int y;
    int size = kCellSize;
};
std::vector<PedigreeCell> LayoutPedigree(int generations, int width, int height);

// A fitted picture's cells are never smaller than this: a smaller one shows no plant.
constexpr int kSmallestPedigreeCell = 8;
// The same places, each generation's cells as large as its share of the width and the
// height allow, the nearer generations capped so that the farther ones keep their room
// (docs/pedigree.md). The deepest cell is the last; it may be below kSmallestPedigreeCell,
// which the caller refuses.
// With provenance, the bottom row keeps the legend clear.
std::vector<PedigreeCell> LayoutFittedPedigree(int generations, bool provenance, int width,
                                               int height);

// The smallest picture that holds a tree of the given generations in the screen's layout,
// never less than 800 x 560.
void PedigreePictureSize(int generations, int* width, int* height);

// The generations, up to the given, at which the tree still has a plant.
int PedigreeDepth(const std::vector<PedigreeNode>& tree, int generations);

// Draws the tree over what the picture holds: each plant as its cell is drawn in a tray,
// with where it lives now below it and its shared number beside it, lines from each child
// up to its parents, and a mark over each plant of unknown origin.
// With provenance, the segments of a bred plant are coloured by where their chromosome came
// from: parent 1 red, parent 2 blue, a fresh chromosome white, one a mutation changed magenta,
// in lines thick enough to tell the colours apart, and a legend of the colours in the bottom
// left corner. A mutant's one parent stands in parent 1's place.
// Under a control, the drawing stops when it says so, leaving the plants not yet drawn
// unfinished.
void DrawPedigree(Canvas& picture, const std::vector<PedigreeNode>& tree,
                  const PedigreeLayout& layout, DrawControl* control = nullptr);
// The same on a bitmap, over the whole of it.
void DrawPedigree(BITMAP* bitmap, const std::vector<PedigreeNode>& tree,
                  const PedigreeLayout& layout, DrawControl* control = nullptr);

// The tree, copied, drawn into bitmap on a thread of its own under the job's one part, which
// is done once the whole tree is; the bitmap is the caller's and outlives the job.
std::unique_ptr<DrawJob> StartPedigreeDrawJob(BITMAP* bitmap, std::vector<PedigreeNode> tree,
                                              const PedigreeLayout& layout);
