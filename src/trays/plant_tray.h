// A tray: 70 plants in a 10 x 7 grid, with its drawing and its random refill.
#pragma once

#include <vector>

#include "plants/plant.h"
#include "plants/progress.h"
#include "trays/tray_layout.h"

struct BITMAP;

class PlantTray {
public:
    // 70 random plants, made through Randomise, which reports to progress when given.
    PlantTray();
    explicit PlantTray(const Progress& progress);
    // 70 blank plants, for a tray that is only a place to put plants into; draws nothing.
    explicit PlantTray(Plant::BlankTag);

    // Cells outside the grid are clamped to its nearest edge.
    Plant GetPlant(int column, int row) const;
    void SetPlant(int column, int row, const Plant& plant);

    // Draws all 70 cells into bitmap, each clipped to its cell and framed in white, reporting
    // step i once cell i (in reading order) holds its plant and frame; the steps come in order.
    void Draw(BITMAP* bitmap, const Progress& progress = {}) const;

    // Refills the tray with 70 new random plants, reporting step i once plant i is made.
    void Randomise(const Progress& progress = {});

    std::vector<Plant> plants;
};

// Draws one plant into its cell of bitmap, clipped to the cell, framed in white;
// the clip rectangle is left covering the cell.
void DrawCell(BITMAP* bitmap, const Plant& plant, int column, int row);
