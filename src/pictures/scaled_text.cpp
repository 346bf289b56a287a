// Scaled text: the font drawn into a small picture of its own, then stretched over the target.
#include "pictures/scaled_text.h"

#include <allegro.h>

void DrawScaledText(BITMAP* target, int x, int y, const std::string& text, int colour, int scale) {
    if (scale < 1 || text.empty()) return;
    const int width = text_length(font, text.c_str()), height = text_height(font);
    BITMAP* glyphs = create_bitmap_ex(bitmap_color_depth(target), width, height);
    if (!glyphs) return;
    // The mask colour is skipped by the masked stretch, so only the glyphs land.
    clear_to_color(glyphs, bitmap_mask_color(glyphs));
    textout_ex(glyphs, font, text.c_str(), 0, 0, colour, -1);
    masked_stretch_blit(glyphs, target, 0, 0, width, height, x, y, width * scale, height * scale);
    destroy_bitmap(glyphs);
}

int ScaledTextWidth(const std::string& text, int scale) {
    return text_length(font, text.c_str()) * scale;
}
