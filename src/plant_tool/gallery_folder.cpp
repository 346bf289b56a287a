// The gallery's folder: its names, its marker, and writing a file only when its bytes change.
#include "plant_tool/gallery_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "files/atomic_file.h"
#include "files/byte_hash.h"
#include "trays/tray_file.h"

namespace {

// ReadMarker compares this whole line, so changing it makes existing markers count as empty.
constexpr char kMarkerFirstLine[] = "plant-gallery 1";
// A plant's files are named for it: 16 hexadecimal digits, then one of these.
constexpr const char* kPlantFileEndings[] = {".html",      ".svg", ".png",
                                             "-small.png", ".txt", "-provenance.png"};
constexpr size_t kPlantKeyLength = 16;

bool IsPlantFileName(const std::string& name) {
    // Also keeps the loop below inside the name; a bare key without an ending is no plant file.
    if (name.size() <= kPlantKeyLength) return false;
    // strchr also finds the string's closing zero, so a zero byte in the name has to be refused
    // separately.
    for (size_t i = 0; i < kPlantKeyLength; i++)
        if (!std::strchr("0123456789abcdef", name[i]) || name[i] == '\0') return false;
    const std::string ending = name.substr(kPlantKeyLength);
    for (const char* e : kPlantFileEndings)
        if (ending == e) return true;
    return false;
}

bool IsTopName(const std::string& name) {
    if (name == "index.html" || name == "timeline.html" || name == "gallery.css" ||
        name == "copy.js" || name == kGalleryMarkerName)
        return true;
    for (int t = 0; t < kTrayCount; t++)
        if (name == "tray" + std::to_string(t) + ".html") return true;
    return false;
}

// The name without a writer's temporary ending, or itself.
std::string WithoutTemporary(const std::string& name) {
    // The last ".tmp-" is the one tried, and only a full match by IsTemporaryName strips it. Any
    // other name comes back whole and is judged as it stands.
    const size_t at = name.rfind(".tmp-");
    if (at == std::string::npos) return name;
    const std::string stem = name.substr(0, at);
    return IsTemporaryName(name, stem, false) ? stem : name;
}

// A temporary left by an interrupted write counts as the gallery's own, so it does not make the
// folder look like someone else's.
bool IsOwnName(const std::string& relative, bool inPlants) {
    const std::string name = WithoutTemporary(relative);
    return inPlants ? IsPlantFileName(name) : IsTopName(name);
}

// The names in a folder, "." and ".." left out; false when it cannot be read.
bool NamesIn(const std::string& dir, std::vector<std::string>* names) {
    DIR* d = opendir(dir.c_str());
    // errno is left as opendir set it, for the caller's message.
    if (!d) return false;
    while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names->push_back(name);
    }
    closedir(d);
    return true;
}

bool IsFolder(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// The path with every link and dot resolved; a path that does not exist yet is its nearest
// existing folder's resolved path followed by the rest.
std::string Resolved(const std::string& path) {
    // Works back one part at a time until something exists: with only /a/b there, /a/b/new/x
    // becomes the resolved /a/b followed by /new/x. A bare name is taken from the current folder,
    // and a name directly under the root ends the recursion.
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return Resolved(".") + "/" + path;
    if (slash == 0) return path;
    return Resolved(path.substr(0, slash)) + path.substr(slash);
}

bool ReadBytes(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    // For an empty file this sets the fail bit on `all`, not on `in`, so the read succeeds with no
    // bytes.
    all << in.rdbuf();
    *bytes = all.str();
    return static_cast<bool>(in) || in.eof();
}

// lstat does not follow links, so a symbolic link is not regular even when it points to a file.
// IsFolder uses stat and does follow them.
bool IsRegular(const std::string& path) {
    struct stat s;
    return lstat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// The map yields names in sorted order, so the same files give the same text and PutGalleryFile
// can leave an unchanged marker alone.
std::string MarkerText(const std::map<std::string, GalleryFileHashes>& files) {
    std::string text = std::string(kMarkerFirstLine) + "\n";
    char line[64];
    for (const auto& [name, hashes] : files) {
        // The marker cannot list its own hash, which would change its contents.
        if (name == kGalleryMarkerName) continue;
        std::snprintf(line, sizeof line, "%016llx %016llx ",
                      static_cast<unsigned long long>(hashes.source),
                      static_cast<unsigned long long>(hashes.content));
        text += line + name + "\n";
    }
    return text;
}

void ReadMarker(const std::string& path, std::map<std::string, GalleryFileHashes>* files) {
    std::ifstream in(path);
    std::string line;
    // A marker that is absent or starts differently leaves the map empty; then KeepGalleryFile
    // keeps nothing and CloseGalleryFolder removes nothing.
    if (!std::getline(in, line) || line != kMarkerFirstLine) return;
    while (std::getline(in, line)) {
        unsigned long long source = 0, content = 0;
        // Holds the 255 characters sscanf may store and the closing zero.
        char name[256];
        if (std::sscanf(line.c_str(), "%16llx %16llx %255s", &source, &content, name) != 3)
            continue;
        // Names listed here may later be deleted by CloseGalleryFolder, so a line such as
        // "../notes.txt" must not get in.
        if (IsGalleryName(name)) (*files)[name] = {source, content};
    }
}

}  // namespace

bool IsGalleryName(const std::string& relative) {
    const std::string plants = std::string(kGalleryPlantsFolder) + "/";
    // Below the plants folder only plant files count, and at the top only the fixed pages; the
    // folder's own name is accepted as well.
    if (relative.compare(0, plants.size(), plants) == 0)
        return IsOwnName(relative.substr(plants.size()), true);
    return relative == kGalleryPlantsFolder || IsOwnName(relative, false);
}

uint64_t GalleryHash(const std::string& bytes) {
    ByteHash hash;
    hash.Add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return hash.value;
}

// Returns an empty string when the gallery may be written to dir, else the reason it may not.
std::string GalleryFolderProblem(const std::string& save, const std::string& dir, bool force) {
    // Both paths are resolved before comparing, so a link or ".." leading into the Save folder is
    // recognised.
    const std::string saveAt = Resolved(save), dirAt = Resolved(dir);
    if (dirAt == saveAt)
        return "it is the Save folder itself, which holds only the program's files";
    // The slash keeps a sibling apart: /a/Save2 starts with /a/Save but not with /a/Save/.
    if (dirAt.compare(0, saveAt.size() + 1, saveAt + "/") == 0)
        return "it is inside the Save folder " + save + ", which holds only the program's files";
    struct stat s;
    // A folder that does not exist yet is no problem, as OpenGalleryFolder makes it.
    if (stat(dir.c_str(), &s) != 0) return errno == ENOENT ? "" : std::strerror(errno);
    if (!S_ISDIR(s.st_mode)) return "it is not a folder";
    std::vector<std::string> names;
    if (!NamesIn(dir, &names)) return std::strerror(errno);
    // force skips only the checks on contents below; the Save folder and a path that is no folder
    // have been refused above.
    if (names.empty() || force) return "";
    const std::string tail = " (--force writes the gallery there all the same)";
    if (!IsRegular(dir + "/" + kGalleryMarkerName))
        return "it holds files and is no gallery (it has no " + std::string(kGalleryMarkerName) +
               ")" + tail;
    // A marker alone is not enough: one foreign name, here or in the plants folder, refuses the
    // whole folder.
    for (const std::string& name : names) {
        if (name == kGalleryPlantsFolder && IsFolder(dir + "/" + name)) {
            std::vector<std::string> inner;
            if (!NamesIn(dir + "/" + name, &inner)) return std::strerror(errno);
            for (const std::string& n : inner)
                if (!IsOwnName(n, true))
                    return "it holds " + name + "/" + n + ", which is no file of a gallery" + tail;
        } else if (!IsOwnName(name, false)) {
            return "it holds " + name + ", which is no file of a gallery" + tail;
        }
    }
    return "";
}

bool OpenGalleryFolder(const std::string& dir, GalleryFolder* folder, std::string* error) {
    folder->dir = dir;
    const std::string plants = dir + "/" + kGalleryPlantsFolder;
    // mkdir makes a single level, so dir must come before the folder inside it. Finding them
    // already there is fine.
    for (const std::string& path : {dir, plants}) {
        if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
            *error = "cannot make " + path + ": " + std::strerror(errno);
            return false;
        }
    }
    // The old marker stays on disk until CloseGalleryFolder, and its hashes decide what can be
    // kept.
    ReadMarker(dir + "/" + kGalleryMarkerName, &folder->before);
    const auto ours = [](const std::string& stem) { return IsGalleryName(stem); };
    const auto plantsOurs = [](const std::string& stem) {
        return IsGalleryName(std::string(kGalleryPlantsFolder) + "/" + stem);
    };
    RemoveLeftTemporaries(dir, ours, false);
    RemoveLeftTemporaries(plants, plantsOurs, false);
    return true;
}

// Lets a file stand without being made again when its source hash matches the last run's. The
// bytes on disk are hashed too, so a file changed or deleted since then returns false and has to
// be put again.
bool KeepGalleryFile(GalleryFolder& folder, const std::string& name, uint64_t source) {
    const auto was = folder.before.find(name);
    if (was == folder.before.end() || was->second.source != source) return false;
    const std::string path = folder.dir + "/" + name;
    std::string bytes;
    if (!IsRegular(path) || !ReadBytes(path, &bytes) || GalleryHash(bytes) != was->second.content)
        return false;
    // Being in `now` is what spares the file from removal at the end.
    folder.now[name] = was->second;
    folder.kept++;
    folder.bytes += static_cast<long long>(bytes.size());
    return true;
}

bool PutGalleryFile(GalleryFolder& folder, const std::string& name, const std::string& bytes,
                    uint64_t source, std::string* error) {
    const std::string path = folder.dir + "/" + name;
    folder.now[name] = {source, GalleryHash(bytes)};
    folder.bytes += static_cast<long long>(bytes.size());
    std::string there;
    // Equal bytes are not written again, which leaves the file untouched on disk; it counts as
    // kept.
    if (IsRegular(path) && ReadBytes(path, &there) && there == bytes) {
        folder.kept++;
        return true;
    }
    if (!WriteFileAtomically(path, WritingBytes(bytes.data(), bytes.size()), error)) {
        *error = "cannot write " + path + ": " + *error;
        return false;
    }
    folder.written++;
    return true;
}

bool CloseGalleryFolder(GalleryFolder& folder, std::string* error) {
    // Removes what the last run listed and this one neither kept nor put, such as the page of a
    // plant no longer shown. Call it only after all files are done, or those still to come would
    // be deleted.
    for (const auto& entry : folder.before) {
        const std::string& name = entry.first;
        if (folder.now.count(name) || name == kGalleryMarkerName) continue;
        const std::string path = folder.dir + "/" + name;
        // A file already gone or no longer regular is passed over without an error.
        if (IsRegular(path) && unlink(path.c_str()) == 0) folder.removed++;
    }
    const std::string marker = MarkerText(folder.now);
    // Written last, so the new list appears only once the files it names are in place.
    return PutGalleryFile(folder, kGalleryMarkerName, marker, 0, error);
}
