// Drawing a gallery plant's pictures through the one tray drawing, the fast path and the
// pedigree, each into the bytes of its file.
#include "plant_tool/gallery_pictures.h"

#include <allegro.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/byte_hash.h"
#include "pictures/canvas.h"
#include "pictures/pedigree_picture.h"
#include "trays/tray_drawing.h"

namespace {

// Raised whenever the gallery draws its pictures otherwise (a placement, a size, a colour).
constexpr int64_t kGalleryDrawing = 2;

// The picture's file in memory, as Canvas::Write would leave it on the disk.
bool CanvasBytes(Canvas& canvas, std::string* bytes, std::string* error) {
    // Canvas::Write wants a descriptor, so the picture goes to a file that exists only in memory
    // and is gone once closed.
    const int fd = memfd_create("gallery-picture", MFD_CLOEXEC);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    bool done = canvas.Write(fd, error);
    if (done) {
        // The offset of the end is the size, and pread reads from 0 wherever the offset stands. A
        // failed lseek gives -1, which leaves the buffer empty and done false; a short read counts
        // as a failure too.
        const off_t size = lseek(fd, 0, SEEK_END);
        bytes->resize(size > 0 ? static_cast<size_t>(size) : 0);
        done = size >= 0 && pread(fd, bytes->data(), bytes->size(), 0) == size;
        if (!done) *error = std::strerror(errno);
    }
    close(fd);
    return done;
}

// Every number goes in as eight bytes, flags and kinds too, so neighbours cannot run together: 1
// then 23 differs from 12 then 3.
void AddNumber(ByteHash* hash, int64_t value) {
    hash->Add(reinterpret_cast<const unsigned char*>(&value), sizeof value);
}

}  // namespace

PlantPlacement GalleryPlacement(const Plant& plant) {
    PlantPlacement at;
    if (!FitPlacement(plant, kGalleryPlantWidth, kGalleryPlantHeight,
                      FitMargin(kGalleryPlantWidth, kGalleryPlantHeight), 1, &at))
        at = EnlargedPlacement(kGalleryPlantWidth, kGalleryPlantHeight);
    return at;
}

GalleryPicture::GalleryPicture() = default;
// The unique_ptr members cannot be copied, so the vector in PicturesToDraw needs this to take
// pictures in and to grow.
GalleryPicture::GalleryPicture(GalleryPicture&&) noexcept = default;
GalleryPicture::~GalleryPicture() = default;

std::string GalleryPictureName(const GalleryPlant& plant, GalleryPictureKind kind) {
    const std::string stem = "plants/" + plant.key;
    switch (kind) {
        case GalleryPictureKind::Small: return stem + "-small.png";
        case GalleryPictureKind::LargeSvg: return stem + ".svg";
        case GalleryPictureKind::LargePng: return stem + ".png";
        case GalleryPictureKind::Provenance: return stem + "-provenance.png";
    }
    return stem;
}

uint64_t GalleryPictureSource(const GalleryPlant& plant, GalleryPictureKind kind) {
    ByteHash hash;
    // How the pictures are drawn counts too: a change to it draws them all anew.
    AddNumber(&hash, kGalleryDrawing);
    // Without the kind, the thumbnail and both large pictures of a plant would share one hash.
    AddNumber(&hash, static_cast<int>(kind));
    // The code alone tells these apart, so a plant that moves to another cell keeps them, while a
    // provenance picture is drawn again when a plant in its tree moves.
    if (kind != GalleryPictureKind::Provenance) {
        hash.Add(reinterpret_cast<const unsigned char*>(plant.code.data()), plant.code.size());
        return hash.value;
    }
    // The tree shows each place's plant, where it lives now and its shared number.
    for (const PedigreeNode& node : plant.tree) {
        AddNumber(&hash, node.present);
        AddNumber(&hash, node.bred);
        AddNumber(&hash, node.id);
        AddNumber(&hash, node.homeTray);
        AddNumber(&hash, node.homeColumn);
        AddNumber(&hash, node.homeRow);
        AddNumber(&hash, node.shared);
    }
    return hash.value;
}

// The provenance picture has no layer, as DrawPedigree draws on the canvas itself, hence its early
// return; the other kinds need both canvas and layer. A layer has the size of its canvas, so it
// covers it when placed at 0, 0.
bool PrepareGalleryPicture(GalleryPicture* p) {
    switch (p->kind) {
        case GalleryPictureKind::Small:
            p->canvas = NewBitmapCanvas(kCellSize, kCellSize);
            if (p->canvas) p->layer = p->canvas->NewLayer(kCellSize, kCellSize);
            break;
        case GalleryPictureKind::LargeSvg:
            p->canvas = NewSvgCanvas(kGalleryPlantWidth, kGalleryPlantHeight);
            if (p->canvas) p->layer = p->canvas->NewLayer(kGalleryPlantWidth, kGalleryPlantHeight);
            break;
        case GalleryPictureKind::LargePng:
            p->canvas = NewBitmapCanvas(kGalleryPlantWidth, kGalleryPlantHeight);
            if (p->canvas) p->layer = p->canvas->NewLayer(kGalleryPlantWidth, kGalleryPlantHeight);
            break;
        case GalleryPictureKind::Provenance:
            p->canvas = NewBitmapCanvas(kGalleryProvenanceWidth, kGalleryProvenanceHeight);
            return p->canvas != nullptr;
    }
    return p->canvas && p->layer;
}

// PrepareGalleryPicture must have returned true first, as canvas and layer are used unchecked, and
// a large picture needs its placement set beforehand.
bool DrawGalleryPicture(GalleryPicture* p) {
    const Plant& plant = p->plant->plant;
    switch (p->kind) {
        case GalleryPictureKind::Small:
            DrawTrayCells(p->layer->Target(), kCellSize, {0}, {plant});
            break;
        case GalleryPictureKind::LargeSvg:
        case GalleryPictureKind::LargePng: DrawPlacedPlant(p->layer->Target(), plant, p->at); break;
        case GalleryPictureKind::Provenance:
            DrawPedigree(*p->canvas, p->plant->tree, {kPedigreeGenerations, true, true});
            break;
    }
    // The plant is on the layer until now; encoding the canvas before this step would leave it out
    // of the file.
    if (p->layer) p->canvas->Place(*p->layer, 0, 0);
    return CanvasBytes(*p->canvas, &p->bytes, &p->error);
}
