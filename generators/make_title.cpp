// Draws the title picture, Title.tga, from a few of the program's own plants.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/atomic_file.h"
#include "pictures/scaled_text.h"
#include "plants/plant.h"

namespace {

// Large lettering: the 8 x 8 font stretched, centred on centreX.
void DrawBigText(BITMAP* target, const char* text, int centreX, int y, int scale, int colour) {
    DrawScaledText(target, centreX - ScaledTextWidth(text, scale) / 2, y, text, colour, scale);
}

// The library's TGA writer fills a string, which then goes to the file in one piece through
// the atomic writer like every other file the build writes.
int KeepByte(int c, void* bytes) {
    static_cast<std::string*>(bytes)->push_back(static_cast<char>(c));
    return c;
}
long KeepBytes(const void* p, long n, void* bytes) {
    static_cast<std::string*>(bytes)->append(static_cast<const char*>(p), n);
    return n;
}
int NoByte(void*) {
    return EOF;
}
int NoByteBack(int, void*) {
    return EOF;
}
long NoBytes(void*, long, void*) {
    return 0;
}
int NoSeek(void*, int) {
    return -1;
}
int Fine(void*) {
    return 0;
}
const PACKFILE_VTABLE kIntoString = {Fine,      NoByte, NoByteBack, NoBytes, KeepByte,
                                     KeepBytes, NoSeek, Fine,       Fine};

bool WriteTga(BITMAP* picture, int fd, std::string* error) {
    std::string bytes;
    PACKFILE* file = pack_fopen_vtable(&kIntoString, &bytes);
    if (!file) {
        *error = "not enough memory";
        return false;
    }
    const int failed = save_tga_pf(file, picture, nullptr);
    pack_fclose(file);
    if (failed) {
        *error = "the picture could not be encoded";
        return false;
    }
    const int problem = WriteAll(fd, bytes.data(), bytes.size());
    if (problem) *error = std::strerror(problem);
    return problem == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make-title OUT.tga\n");
        return 2;
    }
    // No display is needed: everything is drawn into a memory bitmap.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
    set_color_depth(32);
    BITMAP* title = create_bitmap(800, 600);
    clear_bitmap(title);

    // A fixed seed keeps the picture the same from one build to the next.
    srand(20261221);
    const int rootsX[] = {100, 250, 400, 550, 700};
    for (int rootX : rootsX) {
        Plant plant;
        plant.Draw(title, rootX, 560, 70, 1.0f, 16);
    }

    DrawBigText(title, "plant-breeder", 400, 120, 6, makecol(255, 255, 255));
    DrawBigText(title, "press any key", 400, 230, 2, makecol(160, 220, 160));

    // Saved at 24 bits: a 32-bit TGA would carry an alpha channel of zeros.
    BITMAP* packed = create_bitmap_ex(24, title->w, title->h);
    blit(title, packed, 0, 0, 0, 0, title->w, title->h);
    std::string error;
    const bool written = WriteFileAtomically(
        argv[1], [&](int fd, std::string* why) { return WriteTga(packed, fd, why); }, &error);
    destroy_bitmap(packed);
    destroy_bitmap(title);
    if (!written) {
        fprintf(stderr, "make-title: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
END_OF_MAIN()
