// Draws the title picture, Title.tga, from a few of the program's own plants.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>

#include "plants/plant.h"

// Large lettering: the 8 x 8 font drawn small and stretched.
static void DrawBigText(BITMAP* target, const char* text, int centreX, int y, int scale,
                        int colour) {
    const int w = text_length(font, text);
    const int h = text_height(font);
    BITMAP* small = create_bitmap(w, h);
    clear_to_color(small, bitmap_mask_color(small));
    textout_ex(small, font, text, 0, 0, colour, -1);
    masked_stretch_blit(small, target, 0, 0, w, h, centreX - w * scale / 2, y, w * scale,
                        h * scale);
    destroy_bitmap(small);
}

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
    const int failed = save_bitmap(argv[1], packed, nullptr);
    destroy_bitmap(packed);
    destroy_bitmap(title);
    if (failed) {
        fprintf(stderr, "make-title: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
END_OF_MAIN()
