// What a gallery shows, read from a Save folder: the ten trays, the album, the history's
// steps, and every plant they show with how it came to be and its family tree.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "history/history_steps.h"
#include "history/pedigree.h"
#include "plants/plant.h"
#include "trays/tray_layout.h"

// How a plant came to be: by the step that first showed it.
struct PlantMaking {
    // False when no history tells (a Save folder without one, or a plant it never held).
    bool known = false;
    StepKind kind = StepKind::File;
    int64_t step = 0;
    // A mutant's strength (the sweep's row already taken into account).
    int strength = kNoStrength;
};

struct GalleryPlant {
    // The name of the plant's page and pictures: 16 hexadecimal digits of its code's hash.
    std::string key;
    Plant plant{Plant::Blank};
    std::string code;
    // The history's number for it; 0 when the history does not hold it.
    int64_t id = 0;
    PlantMaking making;
    // Its family tree, kPedigreeGenerations deep, each place's home located; empty without a
    // history.
    std::vector<PedigreeNode> tree;
    // Where it is now: "tray 3 (4,2)" and the like, "in the album as NAME", or "gone".
    std::vector<std::string> homes;
};

struct GalleryTray {
    // The tray's 70 plants, as indices of the collection's plants; empty when it could not be
    // read, story then saying why.
    std::vector<int> plants;
    std::string story;
};

struct GalleryAlbumEntry {
    std::string name;
    int64_t kept = 0;
    // Where it was kept from: a tray and cell, or tray -1.
    int tray = -1;
    int cell = -1;
    int plant = -1;
};

struct GalleryCollection {
    // Every plant with a page: the trays' in tray and cell order, then the album's, then the
    // ancestors their trees meet, in the order met; each plant once.
    std::vector<GalleryPlant> plants;
    std::map<std::string, int> byKey;
    GalleryTray trays[kTrayCount];
    // The album newest first, as the history lists it.
    std::vector<GalleryAlbumEntry> album;
    // The history's steps oldest first, with the origin StepOrigins gives each.
    bool hasHistory = false;
    std::vector<StepSummary> steps;
    std::vector<std::string> stepOrigins;
};

// Reads the trays of the Save folder as plant-breeder shows them, and its history when it has
// one, for reading only; false after saying why on standard error.
bool ReadGalleryCollection(const std::string& save, GalleryCollection* collection);

// The key of a plant: its code's hash in hexadecimal.
std::string PlantKey(const std::string& code);
