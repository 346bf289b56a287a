// A quick 64-bit fingerprint of a tray's plants: at the end it tells, at memory speed, whether
// a tray still holds the plants its file was read or written with.
#pragma once

#include <cstdint>
#include <vector>

#include "plants/plant.h"

uint64_t TrayFingerprint(const std::vector<Plant>& plants);
