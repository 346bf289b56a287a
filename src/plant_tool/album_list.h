// The album and gone subcommands, and code's plants read from a history rather than a tray.
#pragma once

#include "plant_tool/requests.h"

int RunAlbum(const AlbumRequest& request);
int RunGone(const GoneRequest& request);
// code SAVE --album NAME and code SAVE --gone ID.
int RunHistoryCode(const CodeRequest& request);
