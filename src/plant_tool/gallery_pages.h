// The gallery's pages as HTML text: the index, a page per tray, a page per plant, the timeline.
#pragma once

#include <string>

#include "plant_tool/gallery_collection.h"

std::string TrayPageName(int tray);
// "plants/KEY.html", within the gallery's folder.
std::string PlantPageName(const GalleryPlant& plant);
// "plants/KEY.txt": the plant's code as a file to download.
std::string PlantCodeName(const GalleryPlant& plant);

// The ten trays as grids of thumbnails, each a link to its plant's page, and the album.
std::string IndexPage(const GalleryCollection& collection);
// One tray's grid, and its steps newest first, each with the anchor the timeline links to
// ("tray3.html#step-12").
std::string TrayPage(const GalleryCollection& collection, int tray);
// The plant large (SVG, and PNG where SVG is not shown), its code with a Copy button and its
// downloads, how it came to be, its family tree and, when it was bred, its provenance picture.
std::string PlantPage(const GalleryCollection& collection, const GalleryPlant& plant);
// The history's steps newest first, each linking to its tray's page at that step.
std::string TimelinePage(const GalleryCollection& collection);

// Whether a plant's page shows a provenance picture: it was bred or mutated.
bool HasProvenance(const GalleryPlant& plant);
