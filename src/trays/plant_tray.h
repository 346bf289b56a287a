// A tray: 70 plants in a 10 x 7 grid, with its drawing and its random refill.
#pragma once

#include <vector>

#include "plant.h"
#include "tray_layout.h"

struct BITMAP;

class PlantTray {
public:
    // 70 random plants, made through Randomise.
    PlantTray();

    // Cells outside the grid are clamped to its nearest edge.
    Plant GetPlant(int column, int row) const;
    void SetPlant(int column, int row, const Plant& plant);

    // Draws all 70 cells into bitmap, filling each finished cell white on the screen.
    void Draw(BITMAP* bitmap) const;

    // Refills the tray with 70 new random plants while a black bar sweeps the screen.
    void Randomise();

    std::vector<Plant> plants;
};

// Draws one plant into its cell of bitmap, clipped to the cell, framed in white;
// the clip rectangle is left covering the cell.
void DrawCell(BITMAP* bitmap, const Plant& plant, int column, int row);

// Paints the black progress bar on the screen after item `index` (0 to 69) is done.
void PaintProgressBar(int index);
