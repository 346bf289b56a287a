// The picture as an SVG document: rectangles, text, and the shown segments as compact paths.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <numeric>
#include <vector>

#include "files/atomic_file.h"
#include "pictures/canvas.h"
#include "trays/cell_box.h"

namespace {

// The library's font is 8 pixels square; its baseline lies a pixel above the bottom.
constexpr int kFontSize = 8;
constexpr int kFontBaseline = 7;

// A line of the library covers the pixels whose centres a one-pixel pen at the pixel centres
// of its end points passes over, ends included: so the pen moves half a pixel in, with square
// caps (the document's), and crisp edges leave each pixel wholly in or out. Path coordinates
// are kept in hundredths of a pixel, the finest step the document needs.
constexpr long kHundredths = 100;
// A line of one pixel has no length, and renderers differ on drawing a cap alone (librsvg
// draws nothing): it ends a hair's breadth along.
constexpr long kHairsBreadth = 1;
constexpr char kPixelCentres[] = "<g transform=\"translate(.5 .5)\">\n";
// Where a line passes midway between two pixels across its longer axis, the library takes
// the one on the side its end lies (it rounds halves up, counted from the start); a renderer
// takes the same side always. Such a line is drawn a hundredth of a pixel towards that side,
// so that both agree; a line that never passes midway is drawn where it lies, as a shift
// would carry a column of a long line that passes just short of midway to the wrong side.
constexpr long kTieShift = 1;

struct Shift {
    long x = 0, y = 0;
};

// A line passes midway in some column when its slope, as a fraction in lowest terms, has an
// even denominator: one step in that many lands on a half.
Shift TieShift(int dx, int dy) {
    const int along = std::max(std::abs(dx), std::abs(dy)),
              across = std::min(std::abs(dx), std::abs(dy));
    if (across == 0 || (along / std::gcd(along, across)) % 2 != 0) return {};
    if (std::abs(dx) >= std::abs(dy)) return {0, dy > 0 ? kTieShift : -kTieShift};
    return {dx > 0 ? kTieShift : -kTieShift, 0};
}

// Until the document is written, a path's pen stands in its body as a mark, kPenMark, the
// pen's number, kPenMarkEnd, and the default pen of a group of lines as kDefaultPenMark:
// control characters, which nothing else in the body holds (text has them as spaces).
constexpr char kPenMark[] = "\x01";
constexpr char kPenMarkEnd[] = "\x02";
constexpr char kDefaultPenMark[] = "\x03";

// The body with each pen's mark replaced by marks[pen] and each group's by defaultPen.
std::string Marked(const std::string& body, const std::vector<std::string>& marks,
                   const std::string& defaultPen) {
    std::string out;
    out.reserve(body.size());
    for (size_t i = 0; i < body.size(); i++) {
        if (body[i] == kDefaultPenMark[0]) {
            out += defaultPen;
        } else if (body[i] == kPenMark[0]) {
            const size_t end = body.find(kPenMarkEnd[0], i);
            out += marks[std::stoul(body.substr(i + 1, end - i - 1))];
            i = end;
        } else {
            out += body[i];
        }
    }
    return out;
}

// The group of a picture's lines `width` pixels wide: a wide line's pixels are squares reaching
// (width - 1) / 2 pixels up and left, so the pen's centre lies half a pixel further along
// both axes for an even width.
std::string LineCentres(int width) {
    const double centre = 0.5 + (width - 1 - (width - 1) / 2 - (width - 1) / 2) / 2.0;
    char text[96];
    std::snprintf(text, sizeof text,
                  "<g transform=\"translate(%g %g)\" fill=\"none\" stroke=\"currentColor\"%s>\n",
                  centre, centre, kDefaultPenMark);
    return text;
}

std::string Hex(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red & 255, c.green & 255, c.blue & 255);
    return text;
}

// The colour in three digits where they say the same ("#ffcc00" as "#fc0").
std::string ShortHex(Rgb c) {
    const std::string hex = Hex(c);
    if (hex[1] != hex[2] || hex[3] != hex[4] || hex[5] != hex[6]) return hex;
    return std::string{'#', hex[1], hex[3], hex[5]};
}

// A number of hundredths as the shortest decimal: "3", "-2.5", ".01", "-.99".
std::string Decimal(long hundredths) {
    std::string text = hundredths < 0 ? "-" : "";
    const long magnitude = std::labs(hundredths);
    const long whole = magnitude / kHundredths, part = magnitude % kHundredths;
    if (whole != 0 || part == 0) text += std::to_string(whole);
    if (part != 0) {
        char digits[8];
        std::snprintf(digits, sizeof digits, ".%02ld", part);
        std::string fraction = digits;
        while (fraction.back() == '0') fraction.pop_back();
        text += fraction;
    }
    return text;
}

std::string ThreeDecimals(double width) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", width);
    std::string pen = text;
    while (pen.back() == '0') pen.pop_back();
    if (pen.back() == '.') pen.pop_back();
    if (pen.rfind("0.", 0) == 0) pen.erase(0, 1);
    return pen;
}

// The farthest a pixel centre of the library's line lies from the mathematical line across
// its longer axis, with the line's tie shift, in pixels (about a half). The offsets repeat
// with the denominator of the slope in lowest terms, so one round of it tells; a line whose
// round is longer than `longest` steps passes nearer a half than any pen can tell apart
// from the next pixel, and gets a half.
double FarthestCentre(int dx, int dy, int64_t longest) {
    const int64_t along = std::max(std::abs(dx), std::abs(dy));
    const int64_t across = std::min(std::abs(dx), std::abs(dy));
    const int64_t common = std::gcd(along, across);
    const int64_t round = along / common, rise = across / common;
    if (round > longest) return 0.5;
    const Shift shift = TieShift(dx, dy);
    const double tie = static_cast<double>(std::labs(shift.x + shift.y)) / kHundredths;
    double farthest = 0;
    for (int64_t n = 0; n < round; n++) {
        const int64_t pixel = (2 * n * rise + round) / (2 * round);
        const double off = static_cast<double>(n * rise - pixel * round) / round + tie;
        farthest = std::max(farthest, std::fabs(off));
    }
    return farthest;
}

// Thin lines take the pen of this ladder nearest their own that leaves every pixel centre
// of theirs inside the stroke and every other outside by this margin (the renderer's
// arithmetic is exact to a 256th of a pixel): a few pens, each named once and most of them
// by a letter, serve nearly every line. A long line, whose centres pass close to the stroke's
// edges, keeps its own.
constexpr double kPenLadderStep = 0.99;
constexpr int kPenLadderRungs = 35;
constexpr double kPenMargin = 0.004;
// A slope whose round is longer leaves a margin under kPenMargin on each side.
constexpr int64_t kLongestLadderRound = 128;
// How many rungs from the nearest a group's common pen may be and still be taken.
constexpr double kPreferredRungs = 1;

// Whether a thin line's pixel centres all lie inside a stroke of the pen and every other
// pixel's outside, by kPenMargin; farthest is FarthestCentre's for the line.
bool PenFits(int dx, int dy, double pen, double farthest) {
    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double along = std::max(std::fabs(dx), std::fabs(dy));
    // A line of one pixel is a hair's breadth long, its square cap reaching half the pen
    // beyond its ends.
    if (along == 0) return pen / 2 > kPenMargin && pen / 2 + 1.0 / kHundredths < 1 - kPenMargin;
    // How far across the longer axis the stroke reaches from the line.
    const double reach = pen * length / along / 2;
    return reach > farthest + kPenMargin && reach < 1 - farthest - kPenMargin;
}

// The pen of the ladder's rung.
double RungPen(int rung) {
    return std::stod(ThreeDecimals(std::pow(kPenLadderStep, rung)));
}

// The library's line has one pixel for each step along its longer axis; a pen as wide as
// that axis's share of the length is one pixel thick across that axis, as the line is: its
// stroke reaches half a pixel each way across that axis, between a pixel centre and the next.
// A line of squares `lineWidth` wide is that many pixels thick across the longer axis, and
// the squares of lineWidth - 1 steps more along the other. Three decimals are as precise as
// the renderer's arithmetic needs; leading and trailing zeros say nothing. A thin line takes
// the rung `preferred` where that fits it (a group's common pen), else the rung nearest its
// own that does.
std::string PenWidth(int dx, int dy, int lineWidth, int preferred = -1) {
    if ((dx == 0 || dy == 0) && lineWidth == 1) {
        // Across such a line every pixel centre lies on it.
        if (preferred >= 0 && PenFits(dx, dy, RungPen(preferred), 0))
            return ThreeDecimals(RungPen(preferred));
        return "1";
    }
    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double along = std::max(std::fabs(dx), std::fabs(dy));
    const double across = std::min(std::fabs(dx), std::fabs(dy));
    const double width = length > 0 ? (lineWidth * along + (lineWidth - 1) * across) / length
                                    : static_cast<double>(lineWidth);
    if (lineWidth == 1 && length > 0) {
        const double farthest = FarthestCentre(dx, dy, kLongestLadderRound);
        const double nearest = std::round(std::log(width) / std::log(kPenLadderStep));
        // The preferred rung only beside the nearest, or on a line whose pixel centres all
        // lie on it: a pen far from the line's own width leaves librsvg's edges along a long
        // line less like the library's.
        const double first = std::fabs(preferred - nearest) <= kPreferredRungs || farthest == 0
                                 ? preferred
                                 : nearest;
        for (const double rung : {first, nearest, nearest - 1, nearest + 1}) {
            if (rung < 0 || rung >= kPenLadderRungs) continue;
            const double pen = RungPen(static_cast<int>(rung));
            if (PenFits(dx, dy, pen, farthest)) return ThreeDecimals(pen);
        }
    }
    return ThreeDecimals(width);
}

// The rung of the pen ladder that fits the most of the thin lines, -1 when none fits any:
// given to all of them it saves most of their pens' names.
int CommonRung(const std::vector<ShownSegment>& segments) {
    int counts[kPenLadderRungs] = {};
    for (const ShownSegment& s : segments) {
        const int dx = s.x2 - s.x1, dy = s.y2 - s.y1;
        const double farthest =
            dx == 0 || dy == 0 ? 0 : FarthestCentre(dx, dy, kLongestLadderRound);
        for (int rung = 0; rung < kPenLadderRungs; rung++)
            if (PenFits(dx, dy, RungPen(rung), farthest)) counts[rung]++;
    }
    const int* most = std::max_element(std::begin(counts), std::end(counts));
    return *most > 0 ? static_cast<int>(most - counts) : -1;
}

// Appends a number to a path's data: a minus sign starts a number of its own; anything else
// needs a space after a number.
void AppendNumber(std::string* d, long hundredths) {
    const std::string number = Decimal(hundredths);
    if (number[0] != '-' && d->back() != 'm') *d += ' ';
    *d += number;
}

// The name of the n-th pen's class: "a" to "z", "A" to "Z", then two letters and so on.
std::string ClassName(size_t n) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const size_t count = sizeof kLetters - 1;
    std::string name;
    do {
        name += kLetters[n % count];
        n /= count;
    } while (n-- > 0);
    return name;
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
        blank_ = body_;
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
        body_ += LineCentres(1);
        AddLine(x1, y1, x2, y2, colour, 1);
        EndPath();
        body_ += "\n</g>\n";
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
        // The layer's own black, as a bitmap layer's pixels cover what lies under them; a
        // layer over the whole of a picture still blank needs neither that nor a clip, as
        // the picture's own edges clip it.
        const bool whole =
            !moved && layer.width >= width_ && layer.height >= height_ && body_ == blank_;
        if (!whole) Fill(0, 0, layer.width - 1, layer.height - 1, kBlack);
        if (layer.cells.empty()) {
            AddClipped(*layer.sink, 0, 0, 0, layer.width, layer.height, layer.lineWidth, !whole);
        } else {
            for (size_t k = 0; k < layer.cells.size(); k++) {
                const int cell = layer.cells[k];
                const CellBox box = CellAt(cell % kColumns, cell / kColumns, layer.cellSize);
                AddClipped(*layer.sink, static_cast<int>(k), box.x, box.y, box.size, box.size,
                           layer.lineWidth, true);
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
        // The pen most paths take is their groups' own; the others are classes, the more
        // used the shorter their names.
        std::vector<const std::pair<const std::string, PenUse>*> byUse;
        for (const auto& pen : pens_) byUse.push_back(&pen);
        std::stable_sort(byUse.begin(), byUse.end(),
                         [](auto a, auto b) { return a->second.paths > b->second.paths; });
        std::vector<std::string> marks(pens_.size());
        std::string style, defaultPen;
        for (size_t rank = 0; rank < byUse.size(); rank++) {
            if (rank == 0) {
                if (byUse[0]->first != "1")
                    defaultPen = " stroke-width=\"" + byUse[0]->first + "\"";
                continue;
            }
            const std::string name = ClassName(rank - 1);
            marks[byUse[rank]->second.index] = " class=\"" + name + "\"";
            style += "." + name + "{stroke-width:" + byUse[rank]->first + "}";
        }
        if (!style.empty()) style = "<style type=\"text/css\">" + style + "</style>\n";
        const std::string body = Marked(body_, marks, defaultPen);
        for (const std::string* part : {&head, static_cast<const std::string*>(&style),
                                        static_cast<const std::string*>(&body), &tail}) {
            const int failed = WriteAll(fd, part->data(), part->size());
            if (failed) {
                *error = std::strerror(failed);
                return false;
            }
        }
        return true;
    }

private:
    // One line into the open path when it has the line's colour and pen, else into a path of
    // its own: each line a move from where the last one ended and a line, both relative
    // ("m12 5 3-4"), so that most numbers are a digit or two.
    void AddLine(int x1, int y1, int x2, int y2, Rgb rgb, int lineWidth, int preferred = -1) {
        const std::string colour = ShortHex(rgb);
        const std::string pen = PenWidth(x2 - x1, y2 - y1, lineWidth, preferred);
        if (!pathOpen_ || colour != pathColour_ || pen != pathPen_) {
            EndPath();
            body_ += "<path";
            body_ += PenMark(pen);
            body_ += " color=\"" + colour + "\" d=\"m";
            pathOpen_ = true;
            pathColour_ = colour;
            pathPen_ = pen;
            pathX_ = pathY_ = 0;
        } else {
            body_ += 'm';
        }
        const Shift shift = TieShift(x2 - x1, y2 - y1);
        const long startX = x1 * kHundredths + shift.x, startY = y1 * kHundredths + shift.y;
        const long dx = (x2 - x1) * kHundredths + (x1 == x2 && y1 == y2 ? kHairsBreadth : 0);
        const long dy = (y2 - y1) * kHundredths;
        AppendNumber(&body_, startX - pathX_);
        AppendNumber(&body_, startY - pathY_);
        AppendNumber(&body_, dx);
        AppendNumber(&body_, dy);
        pathX_ = startX + dx;
        pathY_ = startY + dy;
    }

    void EndPath() {
        if (!pathOpen_) return;
        body_ += "\"/>";
        pathOpen_ = false;
    }

    // The place of a path's pen in body_, a mark that Write turns into the class of the pen
    // (or nothing, for the pen most paths take), once it knows how often each pen is used.
    std::string PenMark(const std::string& pen) {
        auto found = pens_.find(pen);
        if (found == pens_.end()) found = pens_.emplace(pen, PenUse{pens_.size(), 0}).first;
        found->second.paths++;
        return kPenMark + std::to_string(found->second.index) + kPenMarkEnd;
    }

    // The group's segments in drawing order, clipped to the box as the drawing was when
    // `clip` says so.
    void AddClipped(SegmentSink& sink, int group, int x, int y, int width, int height,
                    int lineWidth, bool clip) {
        const std::vector<ShownSegment> segments = sink.Group(group);
        if (segments.empty()) return;
        if (clip) {
            const std::string id = "clip" + std::to_string(clips_++);
            body_ += "<clipPath id=\"" + id + "\"><rect x=\"" + std::to_string(x) + "\" y=\"" +
                     std::to_string(y) + "\" width=\"" + std::to_string(width) + "\" height=\"" +
                     std::to_string(height) + "\"/></clipPath>\n<g clip-path=\"url(#" + id +
                     ")\">\n";
        }
        body_ += LineCentres(lineWidth);
        const int rung = lineWidth == 1 ? CommonRung(segments) : -1;
        for (const ShownSegment& s : segments)
            AddLine(s.x1, s.y1, s.x2, s.y2, {s.red, s.green, s.blue}, lineWidth, rung);
        EndPath();
        body_ += clip ? "\n</g>\n</g>\n" : "\n</g>\n";
    }

    int width_, height_;
    std::string body_;
    // The body of the picture before anything is drawn on its black.
    std::string blank_;
    int clips_ = 0;
    // The path open at the end of body_, its colour, pen and where its last line ended.
    bool pathOpen_ = false;
    std::string pathColour_, pathPen_;
    long pathX_ = 0, pathY_ = 0;
    // Each pen, by its width: its number in the marks and how many paths take it.
    struct PenUse {
        size_t index;
        size_t paths;
    };
    std::map<std::string, PenUse> pens_;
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
