// Checks saved tray files: bred children and mutants against their parents, copied plants.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads whole trays into memory and compares chromosomes bit for bit. The first argument picks one
// of three checks; each loads its two trays, looks up the plants by column and row, and returns 0
// when the rules hold or 1 after saying which one failed. A tray that cannot be opened or has the
// wrong shape ends the program with status 1 inside the reading, so the checks work on full trays
// only.
struct Chromosome {
    uint32_t lengthScaleBits, angleBits;
    int32_t red, green, blue;
    std::vector<int32_t> children;
    bool operator==(const Chromosome& o) const {
        return lengthScaleBits == o.lengthScaleBits && angleBits == o.angleBits && red == o.red &&
               green == o.green && blue == o.blue && children == o.children;
    }
};
using Plant = std::vector<Chromosome>;  // 64 chromosomes
using Tray = std::vector<Plant>;        // 70 plants, row-major

// The files are little-endian whatever the host, so bytes are put together by hand.
struct Reader {
    FILE* f;
    // Once false it stays false, so ReadTray can read on and test it once at the end. Words
    // missing at the end of the file come back as 0, which also makes a missing child count an
    // empty list.
    bool ok = true;
    uint32_t Next() {
        unsigned char b[4];
        if (fread(b, 1, 4, f) != 4) {
            ok = false;
            return 0;
        }
        // The top byte is cast before its shift, as a byte of 128 or more would not fit a signed
        // int there.
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
    }
};

Tray ReadTray(const std::string& dir, int t) {
    const std::string name = dir + "/Tray" + std::to_string(t) + ".plt";
    FILE* f = fopen(name.c_str(), "rb");
    if (!f) {
        fprintf(stderr, "cannot open %s\n", name.c_str());
        exit(1);
    }
    Reader r{f};
    Tray tray(70, Plant(64));
    for (Plant& plant : tray) {
        for (Chromosome& c : plant) {
            c.lengthScaleBits = r.Next();
            c.angleBits = r.Next();
            c.red = static_cast<int32_t>(r.Next());
            c.green = static_cast<int32_t>(r.Next());
            c.blue = static_cast<int32_t>(r.Next());
            const uint32_t n = r.Next();
            // Tested before the loop, so a garbled count cannot make it gather billions of
            // children.
            if (n > 64) {
                fprintf(stderr, "%s: %u children in one chromosome\n", name.c_str(), n);
                exit(1);
            }
            for (uint32_t i = 0; i < n; i++) c.children.push_back(static_cast<int32_t>(r.Next()));
        }
    }
    // Together with ok this pins the length: a byte too few clears ok, a byte too many shows up
    // here.
    const bool atEnd = fgetc(f) == EOF;
    fclose(f);
    if (!r.ok || !atEnd) {
        fprintf(stderr, "%s: not 70 x 64 chromosome records\n", name.c_str());
        exit(1);
    }
    return tray;
}

// Columns run from 0 to 9 and rows from 0 to 6: column 3 of row 2 is plant 23.
const Plant& At(const Tray& tray, int column, int row) {
    return tray[column + row * 10];
}

int Fail(const char* what) {
    fprintf(stderr, "%s\n", what);
    return 1;
}

// Every child chromosome is parent 1's or parent 2's at the same index, except about one
// in 32 fresh ones; both parents contribute about half; the parents sit at their cells.
int CheckChildren(char** a) {
    const std::string dir = a[0];
    const Tray source = ReadTray(dir, atoi(a[1]));
    const Tray bred = ReadTray(dir, atoi(a[2]));
    const int c1 = atoi(a[3]), r1 = atoi(a[4]), c2 = atoi(a[5]), r2 = atoi(a[6]);
    const Plant& parent1 = At(source, c1, r1);
    const Plant& parent2 = At(source, c2, r2);
    if (!(At(bred, c1, r1) == parent1)) return Fail("parent 1 is not at its cell");
    if (!(At(bred, c2, r2) == parent2)) return Fail("parent 2 is not at its cell");
    int fromParent1 = 0, fromParent2 = 0, fresh = 0, childCount = 0;
    for (int k = 0; k < 70; k++) {
        if ((k == c1 + r1 * 10) || (k == c2 + r2 * 10)) continue;
        childCount++;
        for (int i = 0; i < 64; i++) {
            const Chromosome& c = bred[k][i];
            // A chromosome that both parents share counts for parent 1. The parents must therefore
            // differ in most places, or parent 2's share falls below its bound.
            if (c == parent1[i]) {
                fromParent1++;
            } else if (c == parent2[i]) {
                fromParent2++;
            } else {
                fresh++;
            }
        }
    }
    // Two parents at different cells leave 68 children and 4352 chromosomes. About 136 fresh ones
    // are expected and up to 272 pass; each parent must give at least 1450.
    const int total = childCount * 64;
    printf("%d children: %d chromosomes from parent 1, %d from parent 2, %d mutations\n",
           childCount, fromParent1, fromParent2, fresh);
    // Expected 1 in 32 mutations and an even split; the bounds lie many deviations out.
    if (fresh < 1 || fresh > total / 16) return Fail("mutations far from one in 32");
    if (fromParent1 < total / 3 || fromParent2 < total / 3) return Fail("uneven parents");
    return 0;
}

// Takes the copied plant's tray, column and row, then the pasted one's. The two trays may be the
// same file, which is then read twice.
int CheckSame(char** a) {
    const std::string dir = a[0];
    const Tray from = ReadTray(dir, atoi(a[1]));
    const Tray to = ReadTray(dir, atoi(a[4]));
    if (!(At(from, atoi(a[2]), atoi(a[3])) == At(to, atoi(a[5]), atoi(a[6]))))
        return Fail("the pasted plant differs from the copied one");
    return 0;
}

// A tray of mutants of one plant: the parent at its cell, 69 distinct genomes none equal to
// it, each differing in 1 to S chromosomes; S is the strength, or row + 1 for a sweep (0),
// whose rows then differ more and more.
int CheckMutants(char** a) {
    const std::string dir = a[0];
    const Tray source = ReadTray(dir, atoi(a[1]));
    const Tray mutants = ReadTray(dir, atoi(a[2]));
    const int column = atoi(a[3]), row = atoi(a[4]), strength = atoi(a[5]);
    const Plant& parent = At(source, column, row);
    if (!(At(mutants, column, row) == parent)) return Fail("the parent is not at its cell");
    int rowChanges[7] = {};
    for (int k = 0; k < 70; k++) {
        if (k == column + row * 10) continue;
        for (int j = 0; j < k; j++)
            if (mutants[j] == mutants[k]) return Fail("two mutants have the same genome");
        int changed = 0;
        for (int i = 0; i < 64; i++) changed += !(mutants[k][i] == parent[i]);
        const int most = strength == 0 ? k / 10 + 1 : strength;
        if (changed < 1 || changed > most) {
            fprintf(stderr, "cell %d,%d differs in %d chromosomes, not 1 to %d\n", k % 10, k / 10,
                    changed, most);
            return 1;
        }
        rowChanges[k / 10] += changed;
    }
    printf("chromosomes changed by row:");
    for (int r = 0; r < 7; r++) printf(" %d", rowChanges[r]);
    printf("\n");
    // A mutant's changes may fall on one chromosome, the more so when a change too small to
    // see is made again on the longer segments, so the rows are taken three at a time.
    const int lower = rowChanges[0] + rowChanges[1] + rowChanges[2];
    const int upper = rowChanges[4] + rowChanges[5] + rowChanges[6];
    if (strength == 0 && upper <= lower + 10)
        return Fail("the sweep's upper rows changed hardly more than its lower ones");
    return 0;
}

}  // namespace

// The counts include the program's name and the check's. Skipping both makes a[0] the directory in
// each check. Status 2 is kept for wrong usage, apart from a failed check's 1.
int main(int argc, char** argv) {
    if (argc == 9 && strcmp(argv[1], "children") == 0) return CheckChildren(argv + 2);
    if (argc == 9 && strcmp(argv[1], "same") == 0) return CheckSame(argv + 2);
    if (argc == 8 && strcmp(argv[1], "mutants") == 0) return CheckMutants(argv + 2);
    fprintf(stderr,
            "usage: %s children SAVE_DIR SOURCE_TRAY BRED_TRAY COL1 ROW1 COL2 ROW2\n"
            "       %s same SAVE_DIR TRAY COL ROW TRAY COL ROW\n"
            "       %s mutants SAVE_DIR SOURCE_TRAY MUTANT_TRAY COL ROW STRENGTH (0: a sweep)\n",
            argv[0], argv[0], argv[0]);
    return 2;
}
