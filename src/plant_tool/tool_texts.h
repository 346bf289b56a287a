// plant-tool's name, its help and the help of each subcommand, as printed.
#pragma once

// Supplies the fixed wording that plant-tool prints, together with the colour depth its pictures
// are drawn in. The help texts are finished blocks that carry their own line breaks, while the
// shorter failure texts have none, because SayOnStderr puts the tool's name and the subcommand
// before a message and the line break after it. Texts with % marks are printf formats, so callers
// must pass arguments of the right type in the order the marks stand; the %g in kPastTimeLimit
// takes a double and prints 0.5 or 2 without trailing zeros. The help texts spell out the tool's
// name themselves, so changing kToolName alone leaves them with the old one.
constexpr char kToolName[] = "plant-tool";
// Every picture is drawn in 32-bit colour, whatever the machine's screen.
constexpr int kToolColourDepth = 32;

// Adjacent literals join into one string, so each printed line needs its own \n or it runs into
// the next. Some descriptions on the right run on over two commands or option lines: the two code
// lines read as one sentence, and a line put between them would break it. Options are listed here
// and again in the subcommands' own helps, so a changed option has to be edited in both places.
// Status 1 is what SayOnStderr returns; a usage error that reports through it must still return 2
// by itself.
constexpr char kToolHelp[] =
    "usage: plant-tool COMMAND ...\n"
    "Pictures and facts from the tray files of plant-breeder (Save/Tray0.plt to Tray9.plt).\n"
    "\n"
    "commands:\n"
    "  render FILE -o OUT.png [--cell C,R [--fit]]        a tray, or one plant, as a PNG\n"
    "         [--size WxH] [--line-width N] [--time-limit SECONDS]\n"
    "  sheet DIR -o OUT.png [--size WxH]                  the ten trays of a Save folder\n"
    "        [--time-limit SECONDS] [--album]             (or its album's plants)\n"
    "  info FILE [--time-limit SECONDS]                   whether a tray file is sound, and\n"
    "                                                     what each of its plants holds\n"
    "  history DIR                                        the steps in a Save folder's history\n"
    "  album DIR                                          the plants kept in its album\n"
    "  gone DIR                                           the plants no tray or album holds now\n"
    "  pedigree DIR --tray T --cell C,R -o OUT.png        a plant's family tree as a PNG\n"
    "  code FILE --cell C,R                               a plant as a plant code, a line of\n"
    "  code DIR --album NAME | --gone ID                  text to paste anywhere\n"
    "  put FILE --cell C,R CODE|-                         a plant code's plant into a cell\n"
    "\n"
    "Every picture is an SVG document instead when OUT is named .svg (OUT.svg).\n"
    "While plant-breeder holds a Save folder, render, sheet, info and code read its trays\n"
    "from its history, as the screen shows them, and say so on standard error; they refuse\n"
    "(exit status 1) where the history cannot tell.\n"
    "'plant-tool COMMAND --help' tells more; 'plant-tool --version' prints the version.\n"
    "Exit status: 0 done, 1 a file could not be read, was damaged or could not be written,\n"
    "2 bad usage.\n";

// The limits here are plain text, tied to no constant, and have to be kept in step with the
// drawing by hand. The default line width follows from the picture's size: 1200x900 is 1.5 times
// 800x600 and rounds up to 2, which is why 1 holds only below it, and 4000x3000 gives 5. For a
// tray, 80x56 is the smallest size, with C at 8, and the limit of 16384 a side allows C up to
// 1638, that is 16380x11466. With --fit at 800x600 the free margin is 600 / 20 = 30 pixels on
// every side.
constexpr char kRenderHelp[] =
    "usage: plant-tool render FILE -o OUT.png [--cell C,R [--fit]] [--size WxH]\n"
    "                         [--line-width N] [--time-limit SECONDS]\n"
    "Draws the tray held in the tray file FILE into the PNG picture OUT.png.\n"
    "\n"
    "  -o, --output OUT.png  the picture to write, named .png; an existing file is replaced\n"
    "                        only once the new picture is whole, and never a device, a\n"
    "                        folder, a tray file being read or a file of a Save folder (by\n"
    "                        its name, or by what it holds)\n"
    "  --cell C,R            only the plant of column C (0-9) and row R (0-6), drawn as the\n"
    "                        enlarged view draws it, on black; 800x600 unless --size says\n"
    "                        otherwise; the plant grows with the width, its root at half the\n"
    "                        width and three quarters of the height\n"
    "  --fit                 with --cell: the plant scaled and placed so that all it draws\n"
    "                        fills the picture, a twentieth of the shorter side left free\n"
    "                        on every side\n"
    "  --size WxH            the picture's size, each side from 1 to 16384\n"
    "  --line-width N        the plants' lines N pixels wide, 1 to 64; by default one pixel\n"
    "                        for each 800x600 of the picture, rounded (1 below 1200x900,\n"
    "                        5 at 4000x3000); the cells' frames stay one pixel wide\n"
    "  --time-limit SECONDS  give up when drawing takes longer (such as 2 or 0.5): nothing\n"
    "                        is written and the exit status is 1\n"
    "\n"
    "Without --cell the whole tray is drawn as the program shows it: 800x560, ten columns\n"
    "and seven rows of 80 pixel cells with white frames. A tray keeps that shape: --size\n"
    "must be 10C x 7C for cells of C pixels, C at least 8 (80x56 and 160x112 make\n"
    "thumbnails, 1600x1120 draws every plant twice as large). At 800x600 for a plant and\n"
    "800x560 for a tray the picture is pixel for pixel what plant-breeder shows. A drawing\n"
    "that takes over a second shows a progress bar on standard error.\n"
    "\n"
    "An OUT named .svg is an SVG document of the same size instead: the same background and\n"
    "frames, and each segment that shows as a line in its colour between the same end\n"
    "points, in drawing order (a segment all of whose pixels later ones cover is left out,\n"
    "so the document never holds more lines than the picture has pixels).\n";

// Here --size is a room to fit into, unlike render's, which must have the exact 10C x 7C shape for
// a tray. Leaving the labels aside, the default 1600x900 shows how the layout is chosen: five
// trays across get 320 pixels each, so cells of 32, while five rows get 180 pixels each, so cells
// of only 25, and two rows of five win. The numbering limit of 16 pixel cells means that trays
// drawn smaller than 160x112 carry no digits.
constexpr char kSheetHelp[] =
    "usage: plant-tool sheet DIR -o OUT.png [--size WxH] [--time-limit SECONDS] [--album]\n"
    "Puts the ten trays of the folder DIR (a Save folder: Tray0.plt to Tray9.plt) in one\n"
    "picture that fits a screen: two rows of five trays (0-4 above, 5-9 below), or five\n"
    "rows of two when the room is tall, whichever shows them larger, the picture cut to the\n"
    "trays so that they fill most of it. Each tray is drawn as the program draws it, scaled\n"
    "to the picture, with its column numbers (0-9) above it, its row numbers (0-6) on its\n"
    "left and its own number in white in the corner between them, in digits that grow with\n"
    "the cells (trays of cells under 16 pixels go unnumbered). A tray without a file, or\n"
    "with a damaged one, is left blank, its number yellow, and says in its blank area that\n"
    "it is missing or damaged, with the first problem. Each tray is also listed on standard\n"
    "output.\n"
    "\n"
    "  -o, --output OUT.png  the picture to write; an existing file is replaced only once\n"
    "                        the new picture is whole, and never a device, a folder, a\n"
    "                        tray file being read or a file of a Save folder (by its\n"
    "                        name, or by what it holds)\n"
    "  --size WxH            the room the picture must fit (1600x900 when not given), each\n"
    "                        side up to 16384; it must leave room for ten trays\n"
    "  --time-limit SECONDS  give up when drawing takes longer (such as 2 or 0.5): nothing\n"
    "                        is written and the exit status is 1\n"
    "  --album               the plants kept in the album of the folder's history instead,\n"
    "                        newest first in rows, each with its name beneath, as large as\n"
    "                        the room lets them be\n"
    "\n"
    "Drawing that takes over a second shows a progress bar on standard error. An OUT named\n"
    ".svg is an SVG document of the same picture, its labels as text.\n";

// The two caps bound different things. 'More than 1000000' means that the count itself passed its
// limit, while 'at least' means that the work ran out first, so a plant with 250000 segments
// counted after 4000000 steps is shown as at least 250000, and its true number may be higher. The
// verdict on a damaged file has a form of its own: HoldsWholeTray with DamageSaid::AsVerdict
// starts the line with the file's name instead of the tool's, but a file that cannot be opened is
// still reported through SayOnStderr.
constexpr char kInfoHelp[] =
    "usage: plant-tool info FILE [--time-limit SECONDS]\n"
    "Tells whether the tray file FILE is sound, that is whether plant-breeder reads it as a\n"
    "whole tray, and if not, the first problem in it and the byte where it lies (exit status\n"
    "1). For a sound file, one line per plant follows:\n"
    "  - its cell, as column,row;\n"
    "  - the number of segments drawn in the tray: exact up to 1000000, past that 'more\n"
    "    than 1000000'; a plant whose count takes over 4000000 steps shows 'at least' the\n"
    "    segments counted by then;\n"
    "  - the chromosomes reached from the trunk within the 16 levels a plant is drawn to;\n"
    "  - the largest lengthScale among those chromosomes (a plant whose lengthScales stay\n"
    "    below 1 thins out towards its tips);\n"
    "  - child indices outside 0-63, which drawing leaves out, when there are any.\n"
    "\n"
    "  --time-limit SECONDS  give up when counting takes longer (such as 2 or 0.5): nothing\n"
    "                        is printed and the exit status is 1\n";

// The usage errors all end by pointing at the subcommand's help.
constexpr char kSeeHelp[] = " (see plant-tool %s --help)";

// Plant codes: code prints one, put writes one into a cell.
constexpr char kCodeHelp[] =
    "usage: plant-tool code FILE --cell C,R\n"
    "       plant-tool code DIR --album NAME\n"
    "       plant-tool code DIR --gone ID\n"
    "Prints the plant code of the plant in column C (0-9) and row R (0-6) of the tray file\n"
    "FILE: one line of letters, digits, + and = that holds every field of the plant exactly,\n"
    "to paste into a chat or an e-mail. 'plant-tool put' or the I key of plant-breeder puts\n"
    "it back into a tray. While plant-breeder holds the Save folder of FILE, the plant is\n"
    "the one its screen shows, read from the folder's history.\n"
    "\n"
    "  --album NAME  the plant kept under NAME in the album of the Save folder DIR\n"
    "  --gone ID     the gone plant ID of the Save folder DIR, as 'plant-tool gone' lists it\n";

// A cell is given column first, as in the step origins, where cell 24 is written (4,2): 24 % 10 is
// the column and 24 / 10 the row. The last cell, 9,6, is therefore 69. Because white space in a
// code does not count, the words of a broken code can be joined in order without changing it.
// Status 1 covers a bad code as well as a bad file, so only the message on standard error tells
// them apart.
constexpr char kPutHelp[] =
    "usage: plant-tool put FILE --cell C,R CODE\n"
    "       plant-tool put FILE --cell C,R -\n"
    "Writes the plant of the plant code CODE into column C (0-9) and row R (0-6) of the tray\n"
    "file FILE; '-' reads the code from standard input, up to the longest code a tray file\n"
    "can take (more is refused). White space and line breaks in a code do not count, so a\n"
    "code broken over lines may be given as several words. The file must hold a whole tray\n"
    "and nothing after it; it is replaced only once the new tray is whole, keeping its mode.\n"
    "A damaged code writes nothing and says where it is damaged.\n"
    "\n"
    "A tray file in a Save folder is written only while no plant-breeder is using that\n"
    "folder; its next start records the new plant as a change made outside the program, which\n"
    "U takes back. Exit status: 0 written, 1 the code or the file could not be read, or the\n"
    "file could not be written, 2 bad usage.\n";

constexpr char kSaveInUse[] =
    "Save/ is in use by plant-breeder: quit it first, or press I over the cell";
// The folder a link leads into, the link, then the file it leads to.
constexpr char kLinkedFolderInUse[] =
    "%s/ is in use by plant-breeder: quit it first (%s leads to %s)";

// The subcommands' failures, said after "plant-tool SUBCOMMAND: " (SayOnStderr).
constexpr char kNoMemoryForPicture[] = "not enough memory for the picture";
// The time limit in seconds, then the picture that was not written.
constexpr char kPastTimeLimit[] =
    "the drawing took longer than the time limit of %g s; %s was not written";
