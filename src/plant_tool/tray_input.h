// A tray file as the tool reads it: opened or not, and judged exactly as the program's loader does.
#pragma once

#include <string>
#include <vector>

#include "plants/plant.h"
#include "trays/tray_format.h"

struct TrayInput {
    // False when there is no regular file to read; reason then says why.
    bool opened = false;
    // Not opened because there is no such file at all.
    bool missing = false;
    std::string reason;
    size_t size = 0;
    TrayFileCheck check;
    // The 70 plants when check.sound.
    std::vector<Plant> plants;
};

TrayInput ReadTrayInput(const std::string& path);

// "damaged at byte N: plant K, chromosome I: what is wrong", for a file that is not sound.
std::string DamageText(const TrayFileCheck& check);
