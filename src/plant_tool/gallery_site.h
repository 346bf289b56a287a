// The gallery subcommand: a Save folder's trays, album and lineage as a static web site.
#pragma once

#include "plant_tool/requests.h"

int RunGallery(const GalleryRequest& request);
