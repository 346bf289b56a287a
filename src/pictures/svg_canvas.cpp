// The picture as an SVG document: rectangles, lines and text, and each shown segment a <line>.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/atomic_file.h"
#include "pictures/canvas.h"
#include "trays/cell_box.h"

namespace {

// The library's font is 8 pixels square; its baseline lies a pixel above the bottom.
constexpr int kFontSize = 8;
constexpr int kFontBaseline = 7;

// A line of the library covers the pixels whose centres a one-pixel pen at the pixel centres
// of its end points passes over, ends included: so the pen moves half a pixel in, with square
// caps (the document's), and crisp edges leave each pixel wholly in or out.
constexpr char kHairsBreadth[] = ".01";
constexpr char kPixelCentres[] = "<g transform=\"translate(.5 .5)\">\n";
// Where a line passes midway between two pixels across its longer axis, the library takes
// the one on the side its end lies (it rounds halves up, counted from the start); a renderer
// takes the same side always. Lines are drawn a hundredth of a pixel towards that side, in
// groups of their own, so that both agree; the end points stay whole numbers.
enum Shift { kNoShift, kRight, kLeft, kDown, kUp, kShifts };
constexpr double kTieShift = 0.01;

// The group of lines of a shift, for lines `width` pixels wide: a wide line's pixels are
// squares reaching (width - 1) / 2 pixels up and left, so the pen's centre lies half a pixel
// further along both axes for an even width.
std::string ShiftedCentres(Shift shift, int width) {
    const double centre = 0.5 + (width - 1 - (width - 1) / 2 - (width - 1) / 2) / 2.0;
    const double x = centre + (shift == kRight ? kTieShift : shift == kLeft ? -kTieShift : 0);
    const double y = centre + (shift == kDown ? kTieShift : shift == kUp ? -kTieShift : 0);
    char text[64];
    std::snprintf(text, sizeof text, "<g transform=\"translate(%g %g)\">\n", x, y);
    return text;
}

Shift ShiftOf(int dx, int dy) {
    if (dx == 0 || dy == 0) return kNoShift;
    if (std::abs(dx) >= std::abs(dy)) return dy > 0 ? kDown : kUp;
    return dx > 0 ? kRight : kLeft;
}

std::string Hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red & 255, c.green & 255, c.blue & 255);
    return text;
}

// The library's line has one pixel for each step along its longer axis; a pen as wide as
// that axis's share of the length is one pixel thick across that axis, as the line is. A
// line of squares `lineWidth` wide is that many pixels thick across the longer axis, and the
// squares of lineWidth - 1 steps more along the other. A thin line along an axis keeps the
// default pen of 1.
std::string PenWidth(int dx, int dy, int lineWidth) {
    if ((dx == 0 || dy == 0) && lineWidth == 1) return "";
    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double along = std::max(std::fabs(dx), std::fabs(dy));
    const double across = std::min(std::fabs(dx), std::fabs(dy));
    const double width = length > 0 ? (lineWidth * along + (lineWidth - 1) * across) / length
                                    : static_cast<double>(lineWidth);
    char text[32];
    std::snprintf(text, sizeof text, " stroke-width=\"%.3f\"", width);
    return text;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // XML takes no control characters; the font has no glyph for them either.
                if (static_cast<unsigned char>(ch) < 0x20) {
                    out += ' ';
                } else {
                    out += ch;
                }
        }
    }
    return out;
}

class SvgCanvas : public Canvas {
public:
    SvgCanvas(int width, int height) : width_(width), height_(height) {
        Fill(0, 0, width - 1, height - 1, kBlack);
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void Fill(int x0, int y0, int x1, int y1, Rgb colour) override {
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        body_ += "<rect x=\"" + std::to_string(x0) + "\" y=\"" + std::to_string(y0) +
                 "\" width=\"" + std::to_string(x1 - x0 + 1) + "\" height=\"" +
                 std::to_string(y1 - y0 + 1) + "\" fill=\"" + Hex(colour) + "\"/>\n";
    }
    void Line(int x1, int y1, int x2, int y2, Rgb colour) override {
        AddLine(x1, y1, x2, y2, colour);
        EndLines();
    }
    void Text(int x, int y, const std::string& text, Rgb colour, TextAlign align,
              int scale) override {
        if (scale < 1 || text.empty()) return;
        const int size = kFontSize * scale;
        const int across = size * static_cast<int>(text.size());
        const int left = align == TextAlign::kCentre ? x - across / 2 : x;
        body_ += "<text x=\"" + std::to_string(left) + "\" y=\"" +
                 std::to_string(y + kFontBaseline * scale) +
                 "\" font-family=\"monospace\" font-size=\"" + std::to_string(size) +
                 "\" textLength=\"" + std::to_string(across) +
                 "\" lengthAdjust=\"spacingAndGlyphs\" fill=\"" + Hex(colour) + "\">" +
                 Escaped(text) + "</text>\n";
    }
    std::unique_ptr<PlantLayer> NewLayer(int width, int height) override {
        auto layer = std::make_unique<PlantLayer>();
        layer->width = width;
        layer->height = height;
        layer->sink = std::make_unique<SegmentSink>();
        return layer;
    }
    void Place(const PlantLayer& layer, int x, int y) override {
        const bool moved = x != 0 || y != 0;
        if (moved)
            body_ += "<g transform=\"translate(" + std::to_string(x) + " " + std::to_string(y) +
                     ")\">\n";
        // The layer's own black, as a bitmap layer's pixels cover what lies under them.
        Fill(0, 0, layer.width - 1, layer.height - 1, kBlack);
        if (layer.cells.empty()) {
            AddClipped(*layer.sink, 0, 0, 0, layer.width, layer.height, layer.lineWidth);
        } else {
            for (size_t k = 0; k < layer.cells.size(); k++) {
                const int cell = layer.cells[k];
                const CellBox box = CellAt(cell % kColumns, cell / kColumns, layer.cellSize);
                AddClipped(*layer.sink, static_cast<int>(k), box.x, box.y, box.size, box.size,
                           layer.lineWidth);
                // The frame as FrameCell draws it, over the plant.
                body_ += kPixelCentres;
                body_ += "<rect x=\"" + std::to_string(box.x) + "\" y=\"" + std::to_string(box.y) +
                         "\" width=\"" + std::to_string(box.size - 1) + "\" height=\"" +
                         std::to_string(box.size - 1) + "\" fill=\"none\" stroke=\"" + Hex(kWhite) +
                         "\"/>\n</g>\n";
            }
        }
        if (moved) body_ += "</g>\n";
    }
    bool Write(int fd, std::string* error) override {
        const std::string size = std::to_string(width_) + "\" height=\"" + std::to_string(height_);
        const std::string head =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
            size + "\" viewBox=\"0 0 " + std::to_string(width_) + " " + std::to_string(height_) +
            "\" shape-rendering=\"crispEdges\" stroke-linecap=\"square\">\n";
        const std::string tail = "</svg>\n";
        for (const std::string* part : {&head, static_cast<const std::string*>(&body_), &tail}) {
            const int failed = WriteAll(fd, part->data(), part->size());
            if (failed) {
                *error = std::strerror(failed);
                return false;
            }
        }
        return true;
    }

private:
    // Lines go into the group of their shift, a new one whenever the shift changes.
    void AddLine(int x1, int y1, int x2, int y2, Rgb colour, int lineWidth = 1) {
        const Shift shift = ShiftOf(x2 - x1, y2 - y1);
        if (shift != openShift_ || lineWidth != openWidth_) {
            EndLines();
            body_ += ShiftedCentres(shift, lineWidth);
            openShift_ = shift;
            openWidth_ = lineWidth;
        }
        // A line of one pixel has no length, and renderers differ on drawing a cap alone
        // (librsvg draws nothing): it ends a hair's breadth along.
        const std::string end =
            x1 == x2 && y1 == y2 ? std::to_string(x2) + kHairsBreadth : std::to_string(x2);
        body_ += "<line x1=\"" + std::to_string(x1) + "\" y1=\"" + std::to_string(y1) + "\" x2=\"" +
                 end + "\" y2=\"" + std::to_string(y2) + "\" stroke=\"" + Hex(colour) + "\"" +
                 PenWidth(x2 - x1, y2 - y1, lineWidth) + "/>\n";
    }

    void EndLines() {
        if (openShift_ == kShifts) return;
        body_ += "</g>\n";
        openShift_ = kShifts;
    }

    // The group's segments, in drawing order, clipped to the box as the drawing was.
    void AddClipped(SegmentSink& sink, int group, int x, int y, int width, int height,
                    int lineWidth) {
        const std::vector<ShownSegment> segments = sink.Group(group);
        if (segments.empty()) return;
        const std::string id = "clip" + std::to_string(clips_++);
        body_ += "<clipPath id=\"" + id + "\"><rect x=\"" + std::to_string(x) + "\" y=\"" +
                 std::to_string(y) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                 std::to_string(height) + "\"/></clipPath>\n<g clip-path=\"url(#" + id + ")\">\n";
        for (const ShownSegment& s : segments)
            AddLine(s.x1, s.y1, s.x2, s.y2, {s.red, s.green, s.blue}, lineWidth);
        EndLines();
        body_ += "</g>\n";
    }

    int width_, height_;
    std::string body_;
    int clips_ = 0;
    // The shift of the group of lines open at the end of body_, kShifts when none is.
    Shift openShift_ = kShifts;
    int openWidth_ = 1;
};

}  // namespace

std::unique_ptr<Canvas> NewSvgCanvas(int width, int height) {
    return std::make_unique<SvgCanvas>(width, height);
}

bool IsSvgName(const std::string& path) {
    static const char kSuffix[] = ".svg";
    const size_t n = std::strlen(kSuffix);
    if (path.size() < n) return false;
    for (size_t i = 0; i < n; i++)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) != kSuffix[i])
            return false;
    return true;
}

std::unique_ptr<Canvas> NewCanvasFor(const std::string& path, int width, int height) {
    if (IsSvgName(path)) return NewSvgCanvas(width, height);
    return NewBitmapCanvas(width, height);
}
