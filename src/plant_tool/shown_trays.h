// The trays as plant-breeder shows them: while it holds a Save folder, the plants of its tray
// files come from its history, as of the latest step, rather than from the files, which the
// program writes only when it quits.
#pragma once

#include <string>
#include <vector>

#include "plant_tool/tray_input.h"

// Reads the tray file at path for command ("code", "render", "info"). A tray file of a Save
// folder that plant-breeder holds is read from the folder's history, with one line on
// standard error saying so; every other file is read as it is. False, after saying why on
// standard error, when the program holds the folder and its history cannot tell what the
// tray shows (no history, or the program keeps it in memory only).
bool ReadShownTray(const char* command, const std::string& path, TrayInput* input);

// ReadShownTray, then HoldsWholeTray: the one way a subcommand reads the tray it works on.
bool ReadShownWholeTray(const char* command, const std::string& path, TrayInput* input,
                        DamageSaid said = DamageSaid::AsFailure);

// The same for the ten tray files of a folder, as sheet draws them: all from the history,
// with one line on standard error, or all as the files are.
bool ReadShownTrays(const char* command, const std::string& directory,
                    std::vector<TrayInput>* inputs);
