// Writes a picture of one text line as the program shows it: the library's font, white on black.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s OUT.bmp TEXT\n", argv[0]);
        return 2;
    }
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
    const char* text = argv[2];
    BITMAP* image = create_bitmap(text_length(font, text), text_height(font));
    clear_bitmap(image);
    textout_ex(image, font, text, 0, 0, makecol(255, 255, 255), makecol(0, 0, 0));
    const int failed = save_bitmap(argv[1], image, nullptr);
    destroy_bitmap(image);
    return failed ? 1 : 0;
}
END_OF_MAIN()
