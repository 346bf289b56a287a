// Drawing the ten trays of a Save folder on their grid with labels and cell coordinates, the
// missing and damaged named.
#include "plant_tool/sheet.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "files/file_replace.h"
#include "pictures/canvas.h"
#include "plant_tool/output_file.h"
#include "plant_tool/render.h"
#include "plant_tool/save_files.h"
#include "plant_tool/sheet_layout.h"
#include "plant_tool/shown_trays.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tool_texts.h"
#include "plant_tool/tray_input.h"
#include "trays/tray_file.h"
#include "trays/tray_layout.h"

namespace {

// Dark grey between the trays, so that a blank tray still shows where it is.
constexpr Rgb kBackground{48, 48, 48};
// Labels of trays that could not be drawn stand out in a warm yellow.
constexpr Rgb kWarning{255, 200, 64};
// Cell coordinates are a quiet grey, beside the trays rather than over them.
constexpr Rgb kCoordinateGrey{176, 176, 176};
constexpr int kDetailGap = 4;

int TrayWidth(const SheetLayout& layout) {
    return kColumns * layout.cellSize;
}

int TrayHeight(const SheetLayout& layout) {
    return kRows * layout.cellSize;
}

// The tray's number in the corner between its column and row numbers.
void DrawNumber(Canvas& sheet, const SheetLayout& layout, int tray, Rgb colour) {
    if (layout.textScale < 1) return;
    sheet.Text(RowNumberX(layout, tray), ColumnNumberY(layout, tray), std::to_string(tray), colour,
               TextAlign::kLeft, layout.textScale);
}

// Column numbers above the tray and row numbers to its left.
void DrawCoordinates(Canvas& sheet, const SheetLayout& layout, int tray, Rgb colour) {
    if (layout.textScale < 1) return;
    for (int c = 0; c < kColumns; c++)
        sheet.Text(ColumnNumberX(layout, tray, c), ColumnNumberY(layout, tray), std::to_string(c),
                   colour, TextAlign::kLeft, layout.textScale);
    for (int r = 0; r < kRows; r++)
        sheet.Text(RowNumberX(layout, tray), RowNumberY(layout, tray, r), std::to_string(r), colour,
                   TextAlign::kLeft, layout.textScale);
}

// What is wrong with a tray that could not be drawn, written into its blank area and
// broken into lines between words.
void DrawDetail(Canvas& sheet, const SheetLayout& layout, int tray, const std::string& text,
                Rgb colour) {
    const int scale = layout.textScale > 0 ? layout.textScale : 1;
    const int room = TrayWidth(layout) - 2 * kDetailGap;
    const size_t across = static_cast<size_t>(std::max(1, room / (kFontSide * scale)));
    const int bottom = layout.trayY[tray] + TrayHeight(layout) - kFontSide * scale;
    int y = layout.trayY[tray] + kDetailGap;
    size_t start = 0;
    while (start < text.size() && y <= bottom) {
        size_t end = text.size();
        if (end - start > across) {
            end = text.rfind(' ', start + across);
            if (end == std::string::npos || end <= start) end = start + across;
        }
        const std::string line = text.substr(start, end - start);
        sheet.Text(layout.trayX[tray] + kDetailGap, y, line, colour, TextAlign::kLeft, scale);
        y += (kFontSide + kDetailGap) * scale;
        start = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
}

}  // namespace

int RunSheet(const SheetRequest& request) {
    if (request.album) return RunAlbumSheet(request);
    const std::string& directory = request.directory;
    if (!IsDirectory(directory)) {
        return SayOnStderr("sheet", "%s is not a folder", directory.c_str());
    }
    std::vector<std::string> paths;
    for (int t = 0; t < kTrayCount; t++) paths.push_back(TrayPath(directory, t));
    if (!CheckOutput(request.output, paths, "the tray file", "sheet")) return 1;
    const SheetLayout layout = LayOutSheet(request.width, request.height);
    std::unique_ptr<Canvas> sheet = NewCanvasFor(request.output, layout.width, layout.height);
    if (!sheet) return SayOnStderr("sheet", "%s", kNoMemoryForPicture);
    sheet->Fill(0, 0, layout.width - 1, layout.height - 1, kBackground);
    // Every file is read first, so the sound trays can be drawn under one time limit.
    std::vector<TrayInput> inputs;
    std::vector<std::unique_ptr<PlantLayer>> pictures(kTrayCount);
    std::vector<const std::vector<Plant>*> sound;
    std::vector<PlantLayer*> soundPictures;
    if (!ReadShownTrays("sheet", directory, &inputs)) return 1;
    for (int t = 0; t < kTrayCount; t++) {
        if (!inputs[t].opened || !inputs[t].check.sound) continue;
        pictures[t] = sheet->NewLayer(TrayWidth(layout), TrayHeight(layout));
        if (!pictures[t]) continue;
        sound.push_back(&inputs[t].plants);
        soundPictures.push_back(pictures[t].get());
    }
    if (!RenderTraysWithin(sound, soundPictures, layout.cellSize, request.timeLimit, "sheet"))
        return SayOnStderr("sheet", kPastTimeLimit, request.timeLimit, request.output.c_str());
    int found = 0;
    for (int t = 0; t < kTrayCount; t++) {
        const std::string path = TrayPath(directory, t);
        const TrayInput& input = inputs[t];
        const std::string title = "Tray " + std::to_string(t);
        // What became of the tray, for the listing and for the blank area of one not drawn.
        std::string story;
        const PlantLayer* tray = pictures[t].get();
        if (input.missing) {
            story = "missing";
        } else if (!input.opened) {
            found++;
            story = "unreadable: " + input.reason;
        } else if (!input.check.sound) {
            found++;
            story = DamageText(input.check);
        } else {
            found++;
            story = tray ? "sound" : "sound, but there is no memory to draw it";
        }
        std::printf("%s: %s: %s\n", title.c_str(), path.c_str(), story.c_str());
        DrawCoordinates(*sheet, layout, t, kCoordinateGrey);
        if (tray) {
            sheet->Place(*tray, layout.trayX[t], layout.trayY[t]);
            pictures[t].reset();
            DrawNumber(*sheet, layout, t, kWhite);
        } else {
            sheet->Fill(layout.trayX[t], layout.trayY[t], layout.trayX[t] + TrayWidth(layout) - 1,
                        layout.trayY[t] + TrayHeight(layout) - 1, kBlack);
            DrawNumber(*sheet, layout, t, kWarning);
            // What became of the tray, written where its plants would be.
            DrawDetail(*sheet, layout, t, title + ": " + story, kWarning);
        }
    }
    if (found == 0) {
        std::string hint;
        if (IsDirectory(directory + "/" + kSaveDirectory))
            hint = " (is it " + directory + "/" + kSaveDirectory + "?)";
        return SayOnStderr("sheet", "%s holds none of Tray0.plt to Tray9.plt%s", directory.c_str(),
                           hint.c_str());
    }
    return SavePicture(*sheet, request.output, "sheet");
}
