// The help of plant-tool's history, pedigree, album and gone subcommands, as printed.
#pragma once

// Holds the help of four subcommands as constants that main passes to Subcommand, which writes the
// chosen one to standard output when the parser answers Help. It is written with fputs, so a
// percent sign would print as it stands, and a printed line ends only where the text has its own
// newline, not where a literal ends. The words restate behaviour that lives in the code, such as
// exit status 1 for an unreadable history, so a change there has to be made here too.
constexpr char kHistoryHelp[] =
    "usage: plant-tool history DIR\n"
    "Lists the steps in the history of the Save folder DIR (DIR/History.db), oldest first,\n"
    "one line a step in aligned columns: its number, its time, its kind (breed, randomise,\n"
    "paste, mutate or file: a tray read from a file the program did not write; damaged or\n"
    "unread: new random plants in place of a file that held no tray or could not be read),\n"
    "its tray and cells, where its plants came from, and whether it is undone; a step of the\n"
    "album (keep, rename or forget) names its entry ('album \"fern\"', 'album \"fern\" to\n"
    "\"moss\"'). A breeding names the tray and cell each parent stood in ('parents 3 (4,2)\n"
    "+ 3 (5,2)'), a mutation its one parent's and its strength ('parent 3 (4,2), strength\n"
    "2'; 'strengths 1-7 by row' for a sweep), a paste the tray and cell that held the pasted\n"
    "plant then ('from 3 (4,2)'), or 'from clipboard' when no tray did; a parent no tray\n"
    "held is 'unknown'. A tray's first state has nothing before it to undo; an undone step that a "
    "newer step cut\n"
    "off from the undo chain is marked as dropped. The history is only read, also while\n"
    "plant-breeder runs: no file in DIR is made or changed, and DIR need not be writable. A\n"
    "step whose row cannot be read is left out, with a note on standard error.\n"
    "Exit status 1 when DIR holds no readable history, or is a file, not a Save folder.\n";

// RunPedigree has to keep what is said here. A cell given as 4,2 is column 4, row 2; an output
// named .svg goes to the SVG canvas instead of a bitmap; and --as-shown lets PedigreePictureSize
// set the size from the generations, which is why the usage offers it as the alternative to
// --size. Exit status 1 also comes when the history holds no full tray T or the plant's tree
// cannot be loaded.
constexpr char kPedigreeHelp[] =
    "usage: plant-tool pedigree DIR --tray T --cell C,R -o OUT.png [--generations N]\n"
    "                           [--provenance] [--size WxH | --as-shown]\n"
    "Draws the family tree of the plant at column C (0-9) and row R (0-6) of tray T (0-9),\n"
    "as the history of the Save folder DIR last knows the tray, into the PNG picture\n"
    "OUT.png: the plant at the bottom, each parent above its child (parent 1 on the left),\n"
    "each plant drawn as its cell is drawn in a tray. A plant of unknown origin (random, or\n"
    "read from a file) is marked 'unknown'; a mutant has one parent, in parent 1's place.\n"
    "Below each plant is where it lives now, as the history last knows the trays:\n"
    "'tray 3 (4,2)' (tray, column, row; the first such cell) or 'gone'; a plant met at\n"
    "more than one place carries the same number at each.\n"
    "\n"
    "  -o, --output OUT.png  the picture to write; an existing file is replaced only once\n"
    "                        the new picture is whole, and never a device, a folder or\n"
    "                        a file of a Save folder (by its name, or by what it holds)\n"
    "  --generations N       generations of ancestors, 1 to 8 (3 when not given)\n"
    "  --provenance          each bred plant's segments coloured by where their chromosome\n"
    "                        came from: parent 1 red, parent 2 blue, a fresh one white,\n"
    "                        one a mutation changed magenta, in thicker lines, with a\n"
    "                        legend of the colours\n"
    "  --size WxH            the picture's size (1600x1200 when not given); the tree's\n"
    "                        generations fill it, cells shrinking with depth, and sizes\n"
    "                        whose farthest cells would be under 8 pixels are refused\n"
    "  --as-shown            the tree as the program's pedigree screen draws it: 80-pixel\n"
    "                        cells in 800x560, wider and higher beyond 3 generations\n"
    "\n"
    "Only the generations the tree has take room; words stand where a place is at least\n"
    "100 pixels wide. Exit status 1 when DIR holds no readable history. An OUT named .svg\n"
    "is an SVG document of the same picture, its labels as text.\n";

// The order is the reverse of the history listing's: newest first here, oldest first there. The
// text also names the --album options of the code and sheet subcommands, so renaming either one
// means changing this help as well. A place such as 'cell 4,2' reads column, then row, as in the
// history listing.
constexpr char kAlbumHelp[] =
    "usage: plant-tool album DIR\n"
    "Lists the plants kept in the album of the Save folder DIR (DIR/History.db), newest\n"
    "first, after a header line, one line a plant in aligned columns: its name, when it was\n"
    "kept, and where it came from ('tray 3 cell 4,2', for a gone plant the cell it left,\n"
    "or 'no tray' for one kept again from the album). 'plant-tool code DIR --album NAME'\n"
    "prints one's plant code, 'plant-tool sheet DIR --album -o OUT.png' draws them all. A\n"
    "history older than the album lists none. The history is only read, as by 'plant-tool\n"
    "history'.\n"
    "Exit status 1 when DIR holds no readable history, or is a file, not a Save folder.\n";

// Two conditions make a plant gone: it once stood in a cell, and neither a tray nor the album
// holds it now. An overwritten plant that was kept in the album is therefore not listed. The ids
// printed are the ones --gone of the code subcommand takes, so both have to mean the same numbers.
constexpr char kGoneHelp[] =
    "usage: plant-tool gone DIR\n"
    "Lists the gone plants of the Save folder DIR: every plant that stood in a tray's cell\n"
    "at some step of its history (DIR/History.db) and that no tray and no album entry holds\n"
    "now, newest first, after a header line, one line a plant in aligned columns: its id,\n"
    "when it left, and how: 'overwritten by breed (step 17) in tray 2 cell 3,0' for the\n"
    "step that took its cell last, 'taken back by undoing paste (step 20) in ...' for one\n"
    "whose own step was undone. Parents that never stood in a cell are not listed.\n"
    "'plant-tool code DIR --gone ID' prints one's plant code. The history is only read, as\n"
    "by 'plant-tool history'.\n"
    "Exit status 1 when DIR holds no readable history, or is a file, not a Save folder.\n";
