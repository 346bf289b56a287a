// A picture being drawn, on a bitmap or as an SVG document, through the same few calls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plants/draw_target.h"
#include "plants/segment_sink.h"

struct BITMAP;

struct Rgb {
    int red, green, blue;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

enum class TextAlign { kLeft, kCentre };

// The plants of a picture, drawn by a drawing job before they are placed: the pixels of a
// bitmap cleared to black, or the segments that show, gathered in a sink.
struct PlantLayer {
    int width = 0, height = 0;
    BITMAP* bitmap = nullptr;
    // A layer as large as its picture draws on the picture's own bitmap.
    bool ownsBitmap = true;
    std::unique_ptr<SegmentSink> sink;
    // A tray drawing's cells: sink group k is the plant of cells[k] in cells of cellSize,
    // clipped to that cell and framed. Without cells, group 0 is one plant clipped to the layer.
    int cellSize = 0;
    std::vector<int> cells;
    // The plants' lines are this many pixels wide, as the drawing drew them.
    int lineWidth = 1;

    PlantLayer() = default;
    PlantLayer(const PlantLayer&) = delete;
    PlantLayer& operator=(const PlantLayer&) = delete;
    ~PlantLayer();

    DrawTarget Target() const;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The pixels of rectfill's box and of line's line, both ends included.
    virtual void Fill(int x0, int y0, int x1, int y1, Rgb colour) = 0;
    virtual void Line(int x1, int y1, int x2, int y2, Rgb colour) = 0;
    // A line of the library's 8-pixel font, its top at y and its left (or centre) at x, each
    // pixel of the font a scale x scale square.
    virtual void Text(int x, int y, const std::string& text, Rgb colour,
                      TextAlign align = TextAlign::kLeft, int scale = 1) = 0;
    // A layer of width x height for the plants, null without memory for it.
    virtual std::unique_ptr<PlantLayer> NewLayer(int width, int height) = 0;
    // The drawn layer with its top left corner at (x, y).
    virtual void Place(const PlantLayer& layer, int x, int y) = 0;
    // Writes the picture's file (PNG or SVG) to the open file fd; false with *error set.
    virtual bool Write(int fd, std::string* error) = 0;
};

// A picture in 32-bit colour, cleared to black; null without memory for it.
std::unique_ptr<Canvas> NewBitmapCanvas(int width, int height);
// The picture the bitmap holds, drawn over in place; the bitmap stays the caller's.
std::unique_ptr<Canvas> BitmapCanvasOf(BITMAP* bitmap);
// An SVG document of that size, black until drawn on.
std::unique_ptr<Canvas> NewSvgCanvas(int width, int height);

// True when a file of this name is to be an SVG document: it ends in ".svg", any case.
bool IsSvgName(const std::string& path);
// NewSvgCanvas or NewBitmapCanvas, as the file's name asks.
std::unique_ptr<Canvas> NewCanvasFor(const std::string& path, int width, int height);
