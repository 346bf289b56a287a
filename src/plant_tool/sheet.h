// The sheet subcommand: the ten trays of a Save folder in one picture that fits a screen.
#pragma once

#include "plant_tool/requests.h"

int RunSheet(const SheetRequest& request);
// sheet --album: the plants of the folder's album (album_sheet.cpp).
int RunAlbumSheet(const SheetRequest& request);
