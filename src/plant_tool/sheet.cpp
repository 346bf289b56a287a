// Laying out the ten trays of a Save folder with their labels, the missing and damaged named.
#include "plant_tool/sheet.h"

#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plant_tool/output_file.h"
#include "trays/png_writer.h"
#include "plant_tool/render.h"
#include "plant_tool/tool_texts.h"
#include "plant_tool/tray_input.h"
#include "trays/file_replace.h"
#include "trays/tray_file.h"
#include "trays/tray_layout.h"

namespace {

// Trays in a row, and the space around and between them.
constexpr int kSheetColumns = 5;
constexpr int kSheetMargin = 16;
// Each tray's label stands in a strip above it.
constexpr int kSheetLabelHeight = 16;
constexpr int kSheetLabelGap = 4;

constexpr int kSheetRows = (kTrayCount + kSheetColumns - 1) / kSheetColumns;
constexpr int kSheetWidth = kSheetColumns * kGridWidth + (kSheetColumns + 1) * kSheetMargin;
constexpr int kSheetHeight =
    kSheetRows * (kSheetLabelHeight + kGridHeight) + (kSheetRows + 1) * kSheetMargin;

// Dark grey between the trays, so that a blank tray still shows where it is.
constexpr int kBackgroundGrey = 48;
// Labels of trays that could not be drawn stand out in a warm yellow.
constexpr int kWarningRed = 255;
constexpr int kWarningGreen = 200;
constexpr int kWarningBlue = 64;

// "Tray3.plt" inside the folder: the file part of the program's own name for the tray.
std::string TrayPath(const std::string& directory, int tray) {
    const std::string programName = TrayFileName(tray);
    const bool endsInSlash = !directory.empty() && directory.back() == '/';
    return directory + (endsInSlash ? "" : "/") + programName.substr(programName.rfind('/') + 1);
}

// Where tray t's picture starts on the sheet.
int SheetTrayX(int tray) {
    return kSheetMargin + (tray % kSheetColumns) * (kGridWidth + kSheetMargin);
}

int SheetTrayY(int tray) {
    return kSheetMargin + kSheetLabelHeight +
           (tray / kSheetColumns) * (kGridHeight + kSheetLabelHeight + kSheetMargin);
}

// Characters of the library's 8-pixel font that fit across a tray.
int CharactersAcross(int width) {
    return width / text_length(font, "M");
}

void DrawLabel(BITMAP* sheet, int tray, const std::string& text, int colour) {
    textout_ex(sheet, font, text.c_str(), SheetTrayX(tray),
               SheetTrayY(tray) - kSheetLabelHeight + kSheetLabelGap, colour, -1);
}

// What is wrong with a tray that could not be drawn, written into its blank area and
// broken into lines between words.
void DrawDetail(BITMAP* sheet, int tray, const std::string& text, int colour) {
    const size_t across = static_cast<size_t>(CharactersAcross(kGridWidth - 2 * kSheetLabelGap));
    int y = SheetTrayY(tray) + kSheetLabelGap;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.size();
        if (end - start > across) {
            end = text.rfind(' ', start + across);
            if (end == std::string::npos || end <= start) end = start + across;
        }
        const std::string line = text.substr(start, end - start);
        textout_ex(sheet, font, line.c_str(), SheetTrayX(tray) + kSheetLabelGap, y, colour, -1);
        y += text_height(font) + kSheetLabelGap;
        start = end < text.size() && text[end] == ' ' ? end + 1 : end;
    }
}

}  // namespace

int RunSheet(const SheetRequest& request) {
    const std::string& directory = request.directory;
    if (!IsDirectory(directory)) {
        std::fprintf(stderr, "%s sheet: %s is not a folder\n", kToolName, directory.c_str());
        return 1;
    }
    std::vector<std::string> paths;
    for (int t = 0; t < kTrayCount; t++) paths.push_back(TrayPath(directory, t));
    if (!CheckOutput(request.output, paths, "the tray file", "sheet")) return 1;
    BITMAP* sheet = create_bitmap(kSheetWidth, kSheetHeight);
    if (!sheet) {
        std::fprintf(stderr, "%s sheet: not enough memory for the picture\n", kToolName);
        return 1;
    }
    clear_to_color(sheet, makecol(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey));
    const int warning = makecol(kWarningRed, kWarningGreen, kWarningBlue);
    // Every file is read first, so the sound trays can be drawn under one time limit.
    std::vector<TrayInput> inputs;
    std::vector<BITMAP*> pictures(kTrayCount, nullptr);
    std::vector<const std::vector<Plant>*> sound;
    std::vector<BITMAP*> soundPictures;
    for (int t = 0; t < kTrayCount; t++) inputs.push_back(ReadTrayInput(paths[t]));
    for (int t = 0; t < kTrayCount; t++) {
        if (!inputs[t].opened || !inputs[t].check.sound) continue;
        pictures[t] = create_bitmap(kGridWidth, kGridHeight);
        if (!pictures[t]) continue;
        clear_bitmap(pictures[t]);
        sound.push_back(&inputs[t].plants);
        soundPictures.push_back(pictures[t]);
    }
    if (!RenderTraysWithin(sound, soundPictures, request.timeLimit, "sheet")) {
        for (BITMAP* picture : pictures)
            if (picture) destroy_bitmap(picture);
        destroy_bitmap(sheet);
        std::fprintf(stderr,
                     "%s sheet: the drawing took longer than the time limit of %g s; %s was not "
                     "written\n",
                     kToolName, request.timeLimit, request.output.c_str());
        return 1;
    }
    int found = 0;
    for (int t = 0; t < kTrayCount; t++) {
        const std::string path = TrayPath(directory, t);
        const TrayInput& input = inputs[t];
        const std::string title = "Tray " + std::to_string(t);
        // A word for the label; the whole story for the listing and the blank area.
        std::string word;
        std::string story;
        BITMAP* tray = pictures[t];
        if (input.missing) {
            word = story = "missing";
        } else if (!input.opened) {
            found++;
            word = "unreadable";
            story = word + ": " + input.reason;
        } else if (!input.check.sound) {
            found++;
            word = "damaged";
            story = DamageText(input.check);
        } else {
            found++;
            word = story = "sound";
            if (!tray) story = "sound, but there is no memory to draw it";
        }
        std::printf("%s: %s: %s\n", title.c_str(), path.c_str(), story.c_str());
        if (tray) {
            blit(tray, sheet, 0, 0, SheetTrayX(t), SheetTrayY(t), tray->w, tray->h);
            destroy_bitmap(tray);
            DrawLabel(sheet, t, title, kColourWhite);
        } else {
            rectfill(sheet, SheetTrayX(t), SheetTrayY(t), SheetTrayX(t) + kGridWidth - 1,
                     SheetTrayY(t) + kGridHeight - 1, kColourBlack);
            DrawLabel(sheet, t, title + ": " + word, warning);
            if (story != word) DrawDetail(sheet, t, story, warning);
        }
    }
    if (found == 0) {
        destroy_bitmap(sheet);
        std::string hint;
        if (IsDirectory(directory + "/" + kSaveDirectory))
            hint = " (is it " + directory + "/Save?)";
        std::fprintf(stderr, "%s sheet: %s holds none of Tray0.plt to Tray9.plt%s\n", kToolName,
                     directory.c_str(), hint.c_str());
        return 1;
    }
    return SavePicture(sheet, request.output, "sheet");
}
