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

// How a tray file that is not sound is named on standard error: as the subcommand's failure
// ("plant-tool render: FILE is damaged at byte ..."), or as info's verdict on the file
// ("FILE: damaged at byte ...").
enum class DamageSaid { AsFailure, AsVerdict };

// Whether the tray read from file holds its 70 plants; false after saying on standard error
// why not: the file could not be read, or it is damaged.
bool HoldsWholeTray(const char* command, const std::string& file, const TrayInput& input,
                    DamageSaid said = DamageSaid::AsFailure);

// "damaged at byte N: plant K, chromosome I: what is wrong", for a file that is not sound.
std::string DamageText(const TrayFileCheck& check);
