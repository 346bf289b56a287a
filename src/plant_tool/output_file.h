// The file a subcommand writes: checked first, then replaced whole through a temporary file.
// The old file stays as it was until the new one is complete, whatever happens meanwhile.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct BITMAP;
class Canvas;

// The picture formats plant-tool writes.
enum class PictureFormat { Png, Svg, Unsupported };

// The format the output's name asks for, by its extension (".png" or ".svg", in any case).
PictureFormat PictureFormatOf(const std::string& path);

// Why the output's name cannot be written, such as "x.gif: plant-tool writes PNG and SVG
// pictures only; name the output .png or .svg"; empty when its format is one plant-tool writes.
std::string PictureFormatProblem(const std::string& path);

// Why path cannot take the output, in the system's words where it has them; empty when it
// can. An existing path must be a regular file the user may write and none of inputs
// under any name (same device and inode); inputsAre says what those are ("the tray file").
// No file of plant-breeder's Save folder is ever replaced: neither by its name (that of the
// path or of where a symbolic link at path leads) nor by what it holds.
std::string OutputProblem(const std::string& path, const std::vector<std::string>& inputs = {},
                          const char* inputsAre = "");

// OutputProblem, said on standard error for the subcommand; false when there is a problem.
bool CheckOutput(const std::string& path, const std::vector<std::string>& inputs,
                 const char* inputsAre, const char* subcommand);

// Fills a temporary file beside path (or beside the file a symbolic link at path leads to)
// with write, flushes it to the disk and renames it over, through the atomic writer once
// path passes OutputProblem (checked again just before the rename). On any failure, *error says
// why, the file at path stays exactly as it was and the temporary file is removed; it is also
// removed when the tool is stopped by SIGINT, SIGTERM or SIGHUP meanwhile.
bool WriteOutput(const std::string& path,
                 const std::function<bool(int fd, std::string* error)>& write, std::string* error);

// Writes picture to path as a whole new file renamed over the old one, and frees it; the
// subcommand's exit status, with a one-line message naming the subcommand when the file
// cannot be written (the old file then stays as it was).
int SavePicture(BITMAP* picture, const std::string& path, const char* subcommand);
// The same for a picture in either format, which stays the caller's.
int SavePicture(Canvas& picture, const std::string& path, const char* subcommand);
