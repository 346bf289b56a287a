// The gallery's folder: which names belong in it, the marker that makes it a gallery and
// remembers what each file was made from, and files written only when their bytes change.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// The marker names the folder a gallery; it lists every file of the last run with the hash of
// what the file was drawn from and of its bytes.
constexpr char kGalleryMarkerName[] = ".plant-gallery";
// The plants' pages and pictures are in this folder inside the gallery's.
constexpr char kGalleryPlantsFolder[] = "plants";

// Whether a name, relative to the gallery's folder ("index.html", "plants/0123abcd...html"),
// is one the gallery writes; a temporary file of such a name counts too.
bool IsGalleryName(const std::string& relative);

// Why dir cannot take the gallery of the Save folder save; empty when it can. dir is never
// save or inside it, nor a file; a folder that holds anything but a gallery's files (its
// marker, and only names the gallery writes) is taken only with force.
std::string GalleryFolderProblem(const std::string& save, const std::string& dir, bool force);

struct GalleryFileHashes {
    // What the file was made from (its plant, its tree), and its bytes.
    uint64_t source = 0;
    uint64_t content = 0;
};

struct GalleryFolder {
    std::string dir;
    // The marker's list from the last run, and this run's, by name.
    std::map<std::string, GalleryFileHashes> before;
    std::map<std::string, GalleryFileHashes> now;
    // Files written, left as they were, and removed as no page shows them any more.
    int written = 0;
    int kept = 0;
    int removed = 0;
    // The bytes of every file of this run.
    long long bytes = 0;
};

// The hash the marker keeps of bytes.
uint64_t GalleryHash(const std::string& bytes);

// Makes dir and its plants folder where they are missing, reads the marker, and removes the
// temporary files a run stopped half-way left; false with *error set.
bool OpenGalleryFolder(const std::string& dir, GalleryFolder* folder, std::string* error);
// True when the file of that name was made from source by the last run and still holds the
// bytes it wrote then: it is kept, and need not be drawn again.
bool KeepGalleryFile(GalleryFolder& folder, const std::string& name, uint64_t source);
// The file of that name holds bytes afterwards: written through the atomic writer unless it
// already holds exactly them, in which case it is not touched at all.
bool PutGalleryFile(GalleryFolder& folder, const std::string& name, const std::string& bytes,
                    uint64_t source, std::string* error);
// Removes the files of the last run that this one did not make, and writes the marker (when
// it changed); false with *error set.
bool CloseGalleryFolder(GalleryFolder& folder, std::string* error);
