// The render subcommand: a tray at the program's scale or larger, or one plant at any size.
#include "render.h"

#include <allegro.h>

#include <cstdio>

#include "cell_box.h"
#include "enlarged_plant.h"
#include "output_file.h"
#include "plant_tray.h"
#include "png_writer.h"
#include "tool_texts.h"
#include "tray_input.h"
#include "tray_layout.h"

BITMAP* RenderTray(const std::vector<Plant>& plants, int cellSize) {
    BITMAP* picture = create_bitmap(kColumns * cellSize, kRows * cellSize);
    if (!picture) return nullptr;
    // The program clears its tray picture before drawing the tray into it.
    clear_bitmap(picture);
    if (cellSize == kCellSize) {
        PlantTray tray;
        tray.plants = plants;
        tray.Draw(picture);
        return picture;
    }
    // Larger cells: the cell's root, trunk and thinnest branch all scale with the cell.
    for (int row = 0; row < kRows; row++) {
        for (int column = 0; column < kColumns; column++) {
            const CellBox cell = CellAt(column, row, cellSize);
            ClipToCell(picture, cell);
            plants[column + row * kColumns].Draw(picture, cell.rootX, cell.rootY, cell.trunkLength,
                                                 cell.minLength, kDrawDepth);
            FrameCell(picture, cell);
        }
    }
    set_clip_rect(picture, 0, 0, picture->w - 1, picture->h - 1);
    return picture;
}

BITMAP* RenderPlant(const Plant& plant, int width, int height) {
    BITMAP* picture = create_bitmap(width, height);
    if (!picture) return nullptr;
    clear_bitmap(picture);
    // The enlarged view's reset values, stored as floats and then truncated as it does; at
    // the screen's width the trunk and thinnest branch are exactly the view's own.
    const double scale = static_cast<double>(width) / kScreenWidth;
    const float rootX = static_cast<float>(width * kResetRootXFraction);
    const float rootY = static_cast<float>(height * kResetRootYFraction);
    const float length = static_cast<float>(kResetLength * scale);
    plant.Draw(picture, static_cast<int>(rootX), static_cast<int>(rootY), static_cast<int>(length),
               static_cast<float>(kEnlargedMinLength * scale), kDrawDepth);
    return picture;
}

int RunRender(const RenderRequest& request) {
    const TrayInput input = ReadTrayInput(request.file);
    if (!input.opened) {
        std::fprintf(stderr, "%s render: cannot read %s: %s\n", kToolName, request.file.c_str(),
                     input.reason.c_str());
        return 1;
    }
    if (!input.check.sound) {
        std::fprintf(stderr, "%s render: %s is %s\n", kToolName, request.file.c_str(),
                     DamageText(input.check).c_str());
        return 1;
    }
    if (!CheckOutput(request.output, {request.file}, "render")) return 1;
    BITMAP* picture = nullptr;
    if (request.hasCell) {
        const int width = request.hasSize ? request.width : kScreenWidth;
        const int height = request.hasSize ? request.height : kScreenHeight;
        picture = RenderPlant(input.plants[request.column + request.row * kColumns], width, height);
    } else {
        picture = RenderTray(input.plants, request.cellSize);
    }
    if (!picture) {
        std::fprintf(stderr, "%s render: not enough memory for the picture\n", kToolName);
        return 1;
    }
    return SavePicture(picture, request.output, "render");
}
