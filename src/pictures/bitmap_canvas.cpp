// The picture as pixels: the library's own rectangles, lines and font on a memory bitmap.
#include <allegro.h>

#include "pictures/canvas.h"
#include "pictures/png_writer.h"
#include "pictures/scaled_text.h"

namespace {

constexpr int kPictureColourDepth = 32;

class BitmapCanvas : public Canvas {
public:
    BitmapCanvas(BITMAP* bitmap, bool owned) : bitmap_(bitmap), owned_(owned) {}
    ~BitmapCanvas() override {
        if (owned_) destroy_bitmap(bitmap_);
    }
    int Width() const override { return bitmap_->w; }
    int Height() const override { return bitmap_->h; }
    void Fill(int x0, int y0, int x1, int y1, Rgb colour) override {
        rectfill(bitmap_, x0, y0, x1, y1, Colour(colour));
    }
    void Line(int x1, int y1, int x2, int y2, Rgb colour) override {
        line(bitmap_, x1, y1, x2, y2, Colour(colour));
    }
    void Text(int x, int y, const std::string& text, Rgb colour, TextAlign align,
              int scale) override {
        // Scaled text is drawn from its left edge, so centring is done here: text 96 pixels wide
        // centred at 100 starts at 52.
        if (scale != 1) {
            if (align == TextAlign::kCentre) x -= ScaledTextWidth(text, scale) / 2;
            DrawScaledText(bitmap_, x, y, text, Colour(colour), scale);
        } else if (align == TextAlign::kCentre) {
            // Background -1 draws only the letters' own pixels and leaves the picture between
            // them.
            textout_centre_ex(bitmap_, font, text.c_str(), x, y, Colour(colour), -1);
        } else {
            textout_ex(bitmap_, font, text.c_str(), x, y, Colour(colour), -1);
        }
    }
    // A layer of the whole picture is the picture, cleared as its placing would have left it;
    // a large picture then takes no second bitmap.
    std::unique_ptr<PlantLayer> NewLayer(int width, int height) override {
        // Such a layer wipes whatever was drawn before it, so it must be asked for before the rest
        // of the picture is drawn.
        const bool whole = width == bitmap_->w && height == bitmap_->h;
        // The layer takes the picture's colour depth, so Place copies pixels without converting
        // them.
        BITMAP* bitmap =
            whole ? bitmap_ : create_bitmap_ex(bitmap_color_depth(bitmap_), width, height);
        if (!bitmap) return nullptr;
        clear_bitmap(bitmap);
        auto layer = std::make_unique<PlantLayer>();
        layer->width = width;
        layer->height = height;
        layer->bitmap = bitmap;
        // A borrowed bitmap is not freed with the layer, and the layer must not be used after the
        // picture's bitmap is destroyed.
        layer->ownsBitmap = !whole;
        return layer;
    }
    // The tray drawing framed its cells in the layer already.
    void Place(const PlantLayer& layer, int x, int y) override {
        // The plants were drawn straight into the picture, so there is nothing to copy and x and y
        // play no part.
        if (layer.bitmap == bitmap_) return;
        // The copy is opaque: the layer's black covers what lay under it.
        blit(layer.bitmap, bitmap_, 0, 0, x, y, layer.width, layer.height);
    }
    bool Write(int fd, std::string* error) override { return WritePng(bitmap_, fd, error); }

private:
    int Colour(Rgb c) const {
        // Packed for this bitmap's depth: plain makecol would use the screen's, which may differ.
        return makecol_depth(bitmap_color_depth(bitmap_), c.red, c.green, c.blue);
    }

    BITMAP* bitmap_;
    bool owned_;
};

}  // namespace

PlantLayer::~PlantLayer() {
    if (bitmap && ownsBitmap) destroy_bitmap(bitmap);
}

DrawTarget PlantLayer::Target() const {
    if (bitmap) return DrawTarget(bitmap);
    // Without a bitmap the segments go to the sink, which the layer still owns and which must
    // outlive the target.
    return DrawTarget(sink.get(), 0, width, height);
}

std::unique_ptr<Canvas> NewBitmapCanvas(int width, int height) {
    BITMAP* bitmap = create_bitmap_ex(kPictureColourDepth, width, height);
    if (!bitmap) return nullptr;
    // Allegro does not clear a new bitmap's memory.
    clear_bitmap(bitmap);
    return std::make_unique<BitmapCanvas>(bitmap, true);
}

std::unique_ptr<Canvas> BitmapCanvasOf(BITMAP* bitmap) {
    // The canvas never frees this bitmap, so the caller must keep it alive as long as the canvas
    // is used.
    return std::make_unique<BitmapCanvas>(bitmap, false);
}
