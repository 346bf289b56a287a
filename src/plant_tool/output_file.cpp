// Output files: the checks on an existing file, before the atomic writer replaces it and
// again just before its rename, and the pictures written that way.
#include "plant_tool/output_file.h"

#include <allegro.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/atomic_file.h"
#include "files/file_replace.h"
#include "pictures/canvas.h"
#include "plant_tool/save_files.h"
#include "plant_tool/tool_error.h"
#include "plant_tool/tool_texts.h"

namespace {

// What a file that is not regular is, for the message refusing it.
std::string KindProblem(mode_t mode) {
    // A folder gets the system's own wording, like the other errors that come from errno.
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    const char* kind = S_ISCHR(mode)    ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISFIFO(mode) ? "a FIFO"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something other than a file";
    return std::string("it is ") + kind + ", not a regular file";
}

}  // namespace

PictureFormat PictureFormatOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "a.b/out" has no extension, while
    // "a.b/out.PNG" is a PNG.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return PictureFormat::Unsupported;
    std::string extension = path.substr(dot + 1);
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == "png") return PictureFormat::Png;
    if (extension == "svg") return PictureFormat::Svg;
    return PictureFormat::Unsupported;
}

std::string PictureFormatProblem(const std::string& path) {
    if (PictureFormatOf(path) != PictureFormat::Unsupported) return "";
    return path + ": " + kToolName +
           " writes PNG and SVG pictures only; name the output .png or .svg";
}

std::string OutputProblem(const std::string& path, const std::vector<std::string>& inputs,
                          const char* inputsAre) {
    std::string named = SaveFileByName(path);
    char resolved[PATH_MAX];
    // A harmless-looking name may be a link to a Save folder's file, so the resolved name is
    // tested too. realpath fails while nothing exists there, which leaves just the name as given.
    if (named.empty() && realpath(path.c_str(), resolved)) named = SaveFileByName(resolved);
    struct stat target;
    if (stat(path.c_str(), &target) != 0) {
        // A name kept for Save files is refused even before such a file exists.
        if (!named.empty()) return named;
        // Nothing there yet: creating the file will say whether it can be made.
        if (errno == ENOENT) return "";
        return std::strerror(errno);
    }
    if (!S_ISREG(target.st_mode)) return KindProblem(target.st_mode);
    for (const std::string& input : inputs) {
        struct stat source;
        // Device and inode together identify a file, so links and other spellings of an input's
        // path are caught too. An input that cannot be examined is passed over.
        if (stat(input.c_str(), &source) == 0 && source.st_dev == target.st_dev &&
            source.st_ino == target.st_ino)
            return std::string("it is ") + inputsAre + " " + input + " itself";
    }
    if (!named.empty()) return named;
    // The contents are examined only once the target is known to be a regular file, not a device
    // or a FIFO.
    const std::string held = SaveFileByContent(path);
    if (!held.empty()) return held;
    // Replacing by rename needs write permission on the folder, not on the file, so without this
    // test a read-only file would be replaced.
    if (access(path.c_str(), W_OK) != 0) return std::strerror(errno);
    return "";
}

bool CheckOutput(const std::string& path, const std::vector<std::string>& inputs,
                 const char* inputsAre, const char* subcommand) {
    const std::string problem = OutputProblem(path, inputs, inputsAre);
    if (problem.empty()) return true;
    SayOnStderr(subcommand, "cannot write %s: %s", path.c_str(), problem.c_str());
    return false;
}

bool WriteOutput(const std::string& path,
                 const std::function<bool(int fd, std::string* error)>& write, std::string* error) {
    // The file that the output replaces: path itself, or where a symbolic link at path
    // leads, so that the link stays a link.
    std::string destination;
    if (!FollowLinks(path, &destination)) {
        *error = std::strerror(errno);
        return false;
    }
    *error = OutputProblem(destination, {});
    if (!error->empty()) return false;
    AtomicWrite how;
    // Checked again at the last moment: a device put there meanwhile is never replaced.
    how.beforeRename = [&](std::string* problem) {
        *problem = OutputProblem(destination, {});
        return problem->empty();
    };
    return WriteFileAtomically(destination, write, error, how);
}

// Takes over the bitmap and destroys it whether or not the write succeeded, so the caller must not
// use it afterwards. The status is kept aside because the canvas still needs the bitmap while
// writing.
int SavePicture(BITMAP* picture, const std::string& path, const char* subcommand) {
    const int status = SavePicture(*BitmapCanvasOf(picture), path, subcommand);
    destroy_bitmap(picture);
    return status;
}

int SavePicture(Canvas& picture, const std::string& path, const char* subcommand) {
    std::string error;
    const bool written = WriteOutput(
        path, [&](int fd, std::string* why) { return picture.Write(fd, why); }, &error);
    if (written) return 0;
    return SayOnStderr(subcommand, "cannot write %s: %s", path.c_str(), error.c_str());
}
