// Every text the program shows, and the rows of the status area that carry them.
#pragma once

constexpr char kGraphicsModeError[] = "Couldn't set graphics mode to %dx%d";
constexpr char kTitleFile[] = "Title.tga";
// Shown by a second copy started in the same folder, which then ends with status 1.
constexpr char kSaveFolderInUse[] = "Save/ is in use by another copy of plant-breeder";

constexpr char kQuitHelp[] = "ESC = Quit";
constexpr char kTrayLine[] = "Tray: %d->%d";
constexpr char kTrayViewHelp[] =
    "LMB = Enlarge   B = Breed  R = Randomise   Z = Set Parent 1  X = Set Parent 2   C = Copy  "
    "V = Paste";
constexpr char kTrayViewDigitHelp[] = "0-9 = Select destination tray   Space = Go to tray";
constexpr char kEnlargedHelp[] = "Left-Drag = Zoom   RMB = Back";
constexpr char kZoomedHelp[] = "RMB = Back";
constexpr char kBreedPrompt[] = "Breed?  Y = Yes   N = No";
constexpr char kRandomisePrompt[] = "Randomise?  Y = Yes   N = No";
constexpr char kPedigreeHelp[] =
    "Pedigree: parent 1 left, parent 2 right   LMB = Enlarge   C = Copy   RMB = Back";

// Status area text rows, below the grid.
constexpr int kTextX = 4;
constexpr int kModeLineY = 568;
constexpr int kQuitLineY = 578;
constexpr int kTrayLineY = 588;
constexpr int kDigitHelpX = 128;
