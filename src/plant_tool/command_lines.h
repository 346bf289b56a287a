// Reading each subcommand's command line into its request.
#pragma once

#include <string>
#include <vector>

#include "plant_tool/options.h"
#include "plant_tool/requests.h"

// Each fills its request, or sets *error to a one-line reason when the words make no request.
// Lines widen by a pixel for each 800 x 600 of the picture, so that a large picture is not
// drawn in hairlines; 1 up to 800 x 600 and a little past it.
constexpr int kLineWidthStepX = 800;
constexpr int kLineWidthStepY = 600;
// The widest line --line-width takes.
constexpr int kMaxLineWidth = 64;
int DefaultLineWidth(int width, int height);

Parse ParseRender(const std::vector<std::string>& words, RenderRequest* request,
                  std::string* error);
Parse ParseSheet(const std::vector<std::string>& words, SheetRequest* request, std::string* error);
Parse ParseInfo(const std::vector<std::string>& words, InfoRequest* request, std::string* error);
Parse ParseHistory(const std::vector<std::string>& words, HistoryRequest* request,
                   std::string* error);
Parse ParsePedigree(const std::vector<std::string>& words, PedigreeRequest* request,
                    std::string* error);
Parse ParseAlbum(const std::vector<std::string>& words, AlbumRequest* request, std::string* error);
Parse ParseGone(const std::vector<std::string>& words, GoneRequest* request, std::string* error);
Parse ParseCode(const std::vector<std::string>& words, CodeRequest* request, std::string* error);
Parse ParsePut(const std::vector<std::string>& words, PutRequest* request, std::string* error);
