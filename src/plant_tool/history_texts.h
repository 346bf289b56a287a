// The help of plant-tool's history and pedigree subcommands, as printed.
#pragma once

constexpr char kHistoryHelp[] =
    "usage: plant-tool history DIR\n"
    "Lists the steps in the history of the Save folder DIR (DIR/History.db), oldest first,\n"
    "one line a step in aligned columns: its number, its time, its kind (breed, randomise,\n"
    "paste, mutate or file: a tray read from a file the program did not write; damaged or\n"
    "unread: new random plants in place of a file that held no tray or could not be read),\n"
    "its tray and cells, where its plants came from, and whether it is undone. A breeding\n"
    "names the tray and cell each parent stood in ('parents 3 (4,2) + 3 (5,2)'), a mutation\n"
    "its one parent's and its strength ('parent 3 (4,2), strength 2'; 'strengths 1-7 by row'\n"
    "for a sweep), a paste the tray and cell that held the pasted plant then ('from 3\n"
    "(4,2)'), or 'from clipboard' when no tray did; a parent no tray held is 'unknown'. A\n"
    "tray's first state has nothing before it to undo; an undone step that a newer step cut\n"
    "off from the undo chain is marked as dropped. The history is only read, also while\n"
    "plant-breeder runs: no file in DIR is made or changed, and DIR need not be writable. A\n"
    "step whose row cannot be read is left out, with a note on standard error.\n"
    "Exit status 1 when DIR holds no readable history, or is a file, not a Save folder.\n";

constexpr char kPedigreeHelp[] =
    "usage: plant-tool pedigree DIR --tray T --cell C,R -o OUT.png [--generations N]\n"
    "                           [--provenance]\n"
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
    "  --generations N       generations of ancestors, 1 to 7 (3 when not given)\n"
    "  --provenance          each bred plant's segments coloured by where their chromosome\n"
    "                        came from: parent 1 red, parent 2 blue, a fresh one white,\n"
    "                        one a mutation changed magenta, in thicker lines, with a\n"
    "                        legend of the colours\n"
    "\n"
    "The picture is 800x560, or wider and higher for more than 3 generations. Exit status\n"
    "1 when DIR holds no readable history. An OUT named .svg is an SVG document of the same\n"
    "picture, its labels as text.\n";
