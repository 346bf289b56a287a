// Building the gallery: the collection read, every plant's pictures drawn on all cores in
// batches and written from this thread, then the pages, each file only when it changed.
#include "plant_tool/gallery_site.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "plant_tool/gallery_assets.h"
#include "plant_tool/gallery_collection.h"
#include "plant_tool/gallery_folder.h"
#include "plant_tool/gallery_html.h"
#include "plant_tool/gallery_pages.h"
#include "plant_tool/gallery_pictures.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tool_texts.h"
#include "plants/parallel_for.h"

namespace {

constexpr char kCommand[] = "gallery";
// Pictures drawn at a time: enough to keep every core busy, few enough that their bytes stay
// small in memory.
constexpr size_t kPictureBatch = 64;

// Every picture the pages show, in plant order; those the last run drew from the same
// source and left as they are keep their files and are not drawn again.
std::vector<GalleryPicture> PicturesToDraw(const GalleryCollection& c, GalleryFolder& folder) {
    // Each picture points into c.plants, so the collection must stay in place until the pictures
    // are written.
    std::vector<GalleryPicture> pictures;
    std::vector<size_t> large;
    for (const GalleryPlant& plant : c.plants) {
        for (GalleryPictureKind kind :
             {GalleryPictureKind::Small, GalleryPictureKind::LargeSvg, GalleryPictureKind::LargePng,
              GalleryPictureKind::Provenance}) {
            if (kind == GalleryPictureKind::Provenance && !HasProvenance(plant)) continue;
            if (KeepGalleryFile(folder, GalleryPictureName(plant, kind),
                                GalleryPictureSource(plant, kind)))
                continue;
            GalleryPicture picture;
            picture.kind = kind;
            picture.plant = &plant;
            // Indexes, not pointers: the vector may move its elements as it grows.
            if (kind == GalleryPictureKind::LargeSvg || kind == GalleryPictureKind::LargePng)
                large.push_back(pictures.size());
            pictures.push_back(std::move(picture));
        }
    }
    // Each plant is measured once for both its large pictures (they come one after the
    // other), the plants shared out over the cores.
    std::vector<const GalleryPlant*> measured;
    std::vector<size_t> placeOf(pictures.size());
    for (size_t i : large) {
        // Looking at the last one is enough, as a plant's two large pictures follow each other.
        // With A's SVG and PNG and B's PNG at 1, 2 and 3, measured holds A and B, and placeOf[1],
        // [2] and [3] are 0, 0 and 1.
        if (measured.empty() || measured.back() != pictures[i].plant)
            measured.push_back(pictures[i].plant);
        placeOf[i] = measured.size() - 1;
    }
    std::vector<PlantPlacement> places(measured.size());
    const int count = static_cast<int>(measured.size());
    // places has its full size beforehand and each item writes only its own element, so the
    // workers need no lock among themselves.
    ParallelFor(count, WorkerCount(count), [&](int, int item) {
        places[static_cast<size_t>(item)] =
            GalleryPlacement(measured[static_cast<size_t>(item)]->plant);
    });
    for (size_t i : large) pictures[i].at = places[placeOf[i]];
    return pictures;
}

// The progress line, on a terminal only, rewritten in place.
void SayProgress(size_t done, size_t total) {
    // In a file or a pipe the carriage returns would not rewrite the line, and the counts would
    // pile up.
    if (!isatty(STDERR_FILENO) || total == 0) return;
    std::fprintf(stderr, "\r%s %s: drawing pictures, %zu of %zu", kToolName, kCommand, done, total);
    if (done == total) std::fprintf(stderr, "\n");
}

// Each batch passes through three stages: canvases made on this thread, pictures drawn by the
// workers, files written on this thread again. 150 pictures go as 0 to 63, 64 to 127 and 128 to
// 149. The first failure ends the run, with the files of earlier batches already written.
bool DrawAndWrite(std::vector<GalleryPicture>& pictures, GalleryFolder& folder) {
    for (size_t start = 0; start < pictures.size(); start += kPictureBatch) {
        const size_t end = std::min(pictures.size(), start + kPictureBatch);
        for (size_t i = start; i < end; i++)
            if (!PrepareGalleryPicture(&pictures[i]))
                return SayOnStderr(kCommand, "%s", kNoMemoryForPicture), false;
        const int count = static_cast<int>(end - start);
        ParallelFor(count, WorkerCount(count), [&](int, int item) {
            // The result can be dropped here: a failure leaves its reason in the picture's error,
            // which the loop below reads once the workers are done.
            DrawGalleryPicture(&pictures[start + static_cast<size_t>(item)]);
        });
        // One thread and in order, since every picture goes into the same folder record.
        for (size_t i = start; i < end; i++) {
            GalleryPicture& p = pictures[i];
            p.layer.reset();
            p.canvas.reset();
            const std::string name = GalleryPictureName(*p.plant, p.kind);
            std::string error = p.error;
            // The source recorded here is the one PicturesToDraw asks KeepGalleryFile about, so
            // the next run can skip the drawing.
            if (!error.empty() || !PutGalleryFile(folder, name, p.bytes,
                                                  GalleryPictureSource(*p.plant, p.kind), &error))
                return SayOnStderr(kCommand, "%s: %s", name.c_str(), error.c_str()), false;
            // Swapping with an empty temporary gives the buffer back at once; clear() may keep it,
            // and the bytes of all batches would add up.
            std::string().swap(p.bytes);
        }
        SayProgress(end, pictures.size());
    }
    return true;
}

// The hash of the bytes themselves stands as the source, as pages are built anew in each run and
// never asked about through KeepGalleryFile.
bool Put(GalleryFolder& folder, const std::string& name, const std::string& bytes) {
    std::string error;
    if (PutGalleryFile(folder, name, bytes, GalleryHash(bytes), &error)) return true;
    SayOnStderr(kCommand, "%s", error.c_str());
    return false;
}

bool WritePages(const GalleryCollection& c, GalleryFolder& folder) {
    if (!Put(folder, kGalleryStyleName, kGalleryStyle) ||
        !Put(folder, kGalleryScriptName, kGalleryScript) ||
        !Put(folder, "index.html", IndexPage(c)) || !Put(folder, "timeline.html", TimelinePage(c)))
        return false;
    for (int t = 0; t < kTrayCount; t++)
        if (!Put(folder, TrayPageName(t), TrayPage(c, t))) return false;
    for (const GalleryPlant& p : c.plants)
        if (!Put(folder, PlantPageName(p), PlantPage(c, p)) ||
            !Put(folder, PlantCodeName(p), p.code + "\n"))
            return false;
    return true;
}

}  // namespace

// The order matters: the folder is checked before the collection is read, opened before
// PicturesToDraw asks about the last run's files, and closed only after every picture and page is
// put, since closing removes what this run did not make. A failure on the way returns before that,
// so no file is removed for merely not having been reached.
int RunGallery(const GalleryRequest& request) {
    const std::string problem =
        GalleryFolderProblem(request.directory, request.output, request.force);
    if (!problem.empty())
        return SayOnStderr(kCommand, "cannot write the gallery into %s: %s", request.output.c_str(),
                           problem.c_str());
    GalleryCollection collection;
    if (!ReadGalleryCollection(request.directory, &collection)) return 1;
    GalleryFolder folder;
    std::string error;
    if (!OpenGalleryFolder(request.output, &folder, &error))
        return SayOnStderr(kCommand, "%s", error.c_str());
    std::vector<GalleryPicture> pictures = PicturesToDraw(collection, folder);
    if (!DrawAndWrite(pictures, folder) || !WritePages(collection, folder)) return 1;
    if (!CloseGalleryFolder(folder, &error)) return SayOnStderr(kCommand, "%s", error.c_str());
    std::printf("%s: %zu plants, %zu files (%lld bytes): %d written, %d unchanged, %d removed\n",
                request.output.c_str(), collection.plants.size(), folder.now.size(), folder.bytes,
                folder.written, folder.kept, folder.removed);
    return 0;
}
