// The pictures of a gallery's plant, drawn into the bytes of their files: its thumbnail as
// the tray draws its cell, the plant large as SVG and PNG, and its provenance.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pictures/canvas.h"
#include "pictures/plant_picture.h"
#include "plant_tool/gallery_collection.h"

// The plant large, fitted to this size.
constexpr int kGalleryPlantWidth = 480;
constexpr int kGalleryPlantHeight = 360;
// The provenance picture: the tree fitted, its segments coloured by origin.
constexpr int kGalleryProvenanceWidth = 800;
constexpr int kGalleryProvenanceHeight = 600;

enum class GalleryPictureKind { Small, LargeSvg, LargePng, Provenance };

// The file's name within the gallery's folder ("plants/KEY-small.png").
std::string GalleryPictureName(const GalleryPlant& plant, GalleryPictureKind kind);
// A hash of everything the picture is drawn from: the same for the same picture.
uint64_t GalleryPictureSource(const GalleryPlant& plant, GalleryPictureKind kind);

// Where the plant stands in its large pictures: fitted, as render --fit places it, so a small
// plant is shown large too; a plant whose extent cannot be bounded stands where the enlarged
// view puts it. Measuring takes longer than drawing, so the SVG and the PNG share it.
PlantPlacement GalleryPlacement(const Plant& plant);

struct GalleryPicture {
    GalleryPictureKind kind = GalleryPictureKind::Small;
    const GalleryPlant* plant = nullptr;
    // The large pictures' placement (GalleryPlacement).
    PlantPlacement at;
    std::unique_ptr<Canvas> canvas;
    std::unique_ptr<PlantLayer> layer;
    // The file's bytes once drawn, or why it could not be.
    std::string bytes;
    std::string error;

    GalleryPicture();
    GalleryPicture(GalleryPicture&&) noexcept;
    ~GalleryPicture();
};

// Makes the picture's canvas, on the thread that owns the library's bitmaps; false without
// memory for it.
bool PrepareGalleryPicture(GalleryPicture* picture);
// Draws the picture and encodes its file, on any thread; false with picture->error set. The
// canvas and layer are left for the preparing thread to free.
bool DrawGalleryPicture(GalleryPicture* picture);
