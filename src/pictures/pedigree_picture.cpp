// Laying out and drawing a family tree of plants, each plant as its cell is drawn in a tray.
#include "pictures/pedigree_picture.h"

#include <allegro.h>

#include <algorithm>
#include <string>

#include "history/pedigree_homes.h"
#include "pictures/canvas.h"
#include "plants/fast_draw.h"
#include "trays/cell_box.h"
#include "trays/tray_drawing.h"
#include "trays/tray_layout.h"

namespace {

// On the program's screen each place takes a cell and this much room beside it; each row
// this much height.
constexpr int kPlaceWidth = 100;
constexpr int kRowHeight = 140;
constexpr int kMinPictureWidth = kGridWidth;
constexpr int kMinPictureHeight = kGridHeight;

// The mark over a plant of unknown origin: a short stem and a word.
constexpr int kMarkStem = 14;
constexpr char kUnknownMark[] = "unknown";
constexpr int kLineGrey = 160;

// Below each cell, after this gap, where the plant lives now; the lines from a child end
// just under it.
constexpr int kHomeGap = 2;
// A shared number stands beside the cell's top right corner, in yellow.
constexpr int kSharedGap = 2;
constexpr int kSharedRed = 255;
constexpr int kSharedGreen = 255;
constexpr int kSharedBlue = 0;

// Segments of a plant coloured by origin are drawn this many pixels wide: one pixel of red
// or blue among a plant's lines reads as speckle.
constexpr int kProvenanceLineWidth = 2;

// The legend of the provenance colours, one entry a row in the bottom left corner, each a
// short line in its colour and its name. Room is kept for kLegendRoom entries, so an entry
// added later moves none of the others.
struct LegendEntry {
    ChromosomeOrigin origin;
    const char* name;
};
constexpr LegendEntry kLegend[] = {
    {ChromosomeOrigin::Parent1, "parent 1"},
    {ChromosomeOrigin::Parent2, "parent 2"},
    {ChromosomeOrigin::Fresh, "new"},
    {ChromosomeOrigin::Mutated, "mutated"},
};
constexpr int kLegendRoom = 4;
static_assert(sizeof kLegend / sizeof kLegend[0] <= kLegendRoom, "the legend has room for all");
constexpr int kLegendMargin = 8;
constexpr int kLegendRowHeight = 12;
constexpr int kLegendSwatchWidth = 16;
constexpr int kLegendTextGap = 6;
constexpr int kLegendLongestName = sizeof "mutated" - 1;

// The library's font is this many pixels high and wide.
constexpr int kLabelSide = 8;
constexpr int kLegendWidth = kLegendSwatchWidth + kLegendTextGap + kLegendLongestName * kLabelSide;
constexpr int kLegendHeight = kLegendRoom * kLegendRowHeight;

// A fitted row keeps this much height besides its cells, half above and half below them:
// the mark of unknown origin above a cell, where the plant lives below it, and the lines.
constexpr int kFittedRowRoom = 2 * (kMarkStem + kLabelSide) + 4;

int GenerationOf(int place) {
    int g = 0;
    while (place >= (1 << (g + 1)) - 1) g++;
    return g;
}

Rgb ProvenanceRgb(ChromosomeOrigin origin) {
    switch (origin) {
        case ChromosomeOrigin::Parent1: return {255, 0, 0};
        case ChromosomeOrigin::Parent2: return {0, 0, 255};
        case ChromosomeOrigin::Mutated: return {255, 0, 255};
        case ChromosomeOrigin::Fresh: break;
    }
    return {255, 255, 255};
}

// One place's plant, drawn as its cell is drawn in a tray: clipped to the cell and framed.
// Coloured by origin, its segments are painted their chromosome's colour in wide lines, whose
// squares are the plain walk's thick points, on a bitmap and in a vector picture alike.
void DrawPlace(Canvas& picture, const PedigreeNode& node, PedigreeCell at, bool provenance,
               DrawControl* control) {
    std::unique_ptr<PlantLayer> layer = picture.NewLayer(at.size, at.size);
    if (!layer) return;
    layer->cellSize = at.size;
    layer->cells = {0};
    DrawTarget target = layer->Target();
    std::vector<int> paint;
    if (provenance && node.bred) {
        for (size_t c = 0; c < node.plant.chromosomes.size(); c++) {
            const Rgb colour =
                ProvenanceRgb(c < node.origins.size() ? node.origins[c] : ChromosomeOrigin::Fresh);
            paint.insert(paint.end(), {colour.red, colour.green, colour.blue});
        }
        target.paint = paint.empty() ? nullptr : paint.data();
        layer->lineWidth = kProvenanceLineWidth;
    }
    // In the tray's cell tiles, shared out over the drawing threads; a bitmap's cell is framed
    // once drawn, a vector picture's by the picture as it places the layer.
    DrawPart part;
    part.control.whole = control;
    DrawTrayCells(target, at.size, {0}, {node.plant}, &part, 0, {}, layer->lineWidth);
    picture.Place(*layer, at.x, at.y);
}

// Where the plant lives now, centred below its cell, and its shared number beside it.
void DrawPlaceLabels(Canvas& picture, const PedigreeNode& node, PedigreeCell at, Rgb grey) {
    picture.Text(at.x + at.size / 2, at.y + at.size + kHomeGap, HomeText(node), grey,
                 TextAlign::kCentre);
    if (node.shared <= 0) return;
    picture.Text(at.x + at.size + kSharedGap, at.y, std::to_string(node.shared),
                 {kSharedRed, kSharedGreen, kSharedBlue});
}

// Each swatch is a thick line across: the squares of its pixels make one rectangle.
void DrawLegend(Canvas& picture) {
    const int top = picture.Height() - kLegendMargin - kLegendRoom * kLegendRowHeight;
    const int textX = kLegendMargin + kLegendSwatchWidth + kLegendTextGap;
    int y = top;
    for (const LegendEntry& entry : kLegend) {
        const int middle = y + text_height(font) / 2 - kProvenanceLineWidth / 2;
        picture.Fill(kLegendMargin, middle,
                     kLegendMargin + kLegendSwatchWidth - 1 + kProvenanceLineWidth - 1,
                     middle + kProvenanceLineWidth - 1, ProvenanceRgb(entry.origin));
        picture.Text(textX, y, entry.name, kWhite);
        y += kLegendRowHeight;
    }
}

}  // namespace

void PedigreePictureSize(int generations, int* width, int* height) {
    *width = std::max(kMinPictureWidth, (1 << generations) * kPlaceWidth);
    *height = std::max(kMinPictureHeight, (generations + 1) * kRowHeight);
}

int PedigreeDepth(const std::vector<PedigreeNode>& tree, int generations) {
    int depth = 0;
    for (size_t place = 0;
         place < tree.size() && place < static_cast<size_t>(PedigreePlaces(generations)); place++)
        if (tree[place].present) depth = std::max(depth, GenerationOf(static_cast<int>(place)));
    return depth;
}

std::vector<PedigreeCell> LayoutFittedPedigree(int generations, bool provenance, int width,
                                               int height) {
    const int rows = generations + 1;
    // Generation g's cells are as wide as the program's share of a place of its width;
    // one cap on the side, the largest that lets every row stand, keeps the near
    // generations from taking the far ones' height.
    std::vector<int> widest(rows);
    for (int g = 0; g < rows; g++)
        widest[g] = static_cast<int>(static_cast<long>(width) * kCellSize / kPlaceWidth >> g);
    if (provenance) widest[0] = std::min(widest[0], width - 2 * (kLegendMargin + kLegendWidth));
    const auto rowHeight = [&](int g, int side) {
        const int h = side + kFittedRowRoom;
        return g == 0 && provenance ? std::max(h, kLegendMargin + kLegendHeight) : h;
    };
    const auto sides = [&](int cap) {
        std::vector<int> side(rows);
        for (int g = 0; g < rows; g++) side[g] = std::max(0, std::min(widest[g], cap));
        return side;
    };
    const auto total = [&](const std::vector<int>& side) {
        long sum = 0;
        for (int g = 0; g < rows; g++) sum += rowHeight(g, side[g]);
        return sum;
    };
    int low = 0, high = height;
    while (low < high) {
        const int cap = (low + high + 1) / 2;
        if (total(sides(cap)) <= height)
            low = cap;
        else
            high = cap - 1;
    }
    const std::vector<int> side = sides(low);
    // Height the cells cannot use is shared out between the rows.
    const long spare = std::max(0L, height - total(side));
    std::vector<PedigreeCell> cells(PedigreePlaces(generations));
    int bottom = height;
    std::vector<int> top(rows);
    for (int g = 0; g < rows; g++) {
        const int h = rowHeight(g, side[g]) + static_cast<int>(spare / rows);
        top[g] = bottom - h + (h - side[g]) / 2;
        bottom -= h;
    }
    for (size_t place = 0; place < cells.size(); place++) {
        const int g = GenerationOf(static_cast<int>(place));
        const int j = static_cast<int>(place) - ((1 << g) - 1);
        const long centre = (2L * j + 1) * width / (2L << g);
        cells[place] = {static_cast<int>(centre) - side[g] / 2, top[g], side[g]};
    }
    return cells;
}

std::vector<PedigreeCell> LayoutPedigree(int generations, int width, int height) {
    std::vector<PedigreeCell> cells(PedigreePlaces(generations));
    const int rowHeight = height / (generations + 1);
    for (size_t place = 0; place < cells.size(); place++) {
        const int g = GenerationOf(static_cast<int>(place));
        const int j = static_cast<int>(place) - ((1 << g) - 1);
        const long centre = (2L * j + 1) * width / (2L << g);
        cells[place].x = static_cast<int>(centre) - kCellSize / 2;
        cells[place].y = (generations - g) * rowHeight + (rowHeight - kCellSize) / 2;
    }
    return cells;
}

void DrawPedigree(Canvas& picture, const std::vector<PedigreeNode>& tree,
                  const PedigreeLayout& layout, DrawControl* control) {
    const int width = picture.Width(), height = picture.Height();
    const std::vector<PedigreeCell> cells =
        layout.fitted ? LayoutFittedPedigree(PedigreeDepth(tree, layout.generations),
                                             layout.provenance, width, height)
                      : LayoutPedigree(layout.generations, width, height);
    const Rgb grey{kLineGrey, kLineGrey, kLineGrey};
    for (size_t place = 0; place < tree.size() && place < cells.size(); place++) {
        const PedigreeNode& node = tree[place];
        if (!node.present) continue;
        const int topX = cells[place].x + cells[place].size / 2;
        const int topY = cells[place].y;
        // Words stand only where a place has the room the program gives it; in narrower ones
        // they would run over their neighbours.
        const int placeWidth = width >> GenerationOf(static_cast<int>(place));
        const bool labelled = !layout.fitted || placeWidth >= kPlaceWidth;
        if (node.bred && 2 * place + 2 < tree.size()) {
            // A bred plant may have one parent only: a line goes to each parent there is.
            for (size_t parent : {2 * place + 1, 2 * place + 2}) {
                if (!tree[parent].present) continue;
                const PedigreeCell& up = cells[parent];
                picture.Line(topX, topY - 1, up.x + up.size / 2,
                             up.y + up.size + kHomeGap + text_height(font), grey);
            }
        } else if (!node.bred) {
            picture.Line(topX, topY - kMarkStem, topX, topY - 1, grey);
            if (labelled)
                picture.Text(topX, topY - kMarkStem - text_height(font), kUnknownMark, grey,
                             TextAlign::kCentre);
        }
        DrawPlace(picture, node, cells[place], layout.provenance, control);
        if (labelled) DrawPlaceLabels(picture, node, cells[place], grey);
    }
    if (layout.provenance) DrawLegend(picture);
}

void DrawPedigree(BITMAP* bitmap, const std::vector<PedigreeNode>& tree,
                  const PedigreeLayout& layout, DrawControl* control) {
    set_clip_rect(bitmap, 0, 0, bitmap->w - 1, bitmap->h - 1);
    DrawPedigree(*BitmapCanvasOf(bitmap), tree, layout, control);
}

std::unique_ptr<DrawJob> StartPedigreeDrawJob(BITMAP* bitmap, std::vector<PedigreeNode> tree,
                                              const PedigreeLayout& layout) {
    return std::make_unique<DrawJob>(nullptr, 1,
                                     [bitmap, tree = std::move(tree), layout](DrawJob& job) {
                                         DrawPart& part = job.Part(0);
                                         DrawPedigree(bitmap, tree, layout, &part.control);
                                         if (!part.control.StopRequested())
                                             part.done.store(true, std::memory_order_release);
                                     });
}
