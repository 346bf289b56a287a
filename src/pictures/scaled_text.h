// Text in the library's 8-pixel font drawn at whole multiples of its size, for pictures that
// are seen smaller than they are drawn.
#pragma once

#include <string>

struct BITMAP;

// Draws text with its top left at (x, y), each pixel of the font a scale x scale square of
// colour; the pixels between the glyphs are left alone. Nothing for a scale below 1.
void DrawScaledText(BITMAP* target, int x, int y, const std::string& text, int colour, int scale);

// The width in pixels of text at that scale.
int ScaledTextWidth(const std::string& text, int scale);
