// The program's command line: its help, its version, running in the user's own folder, and
// the window's factor or the full screen.
#pragma once

#include <string>

#include "shell/machine/window.h"

enum class Request { Run, RunInUserFolder, Help, Version, BadUsage };

// What the words after the program's name ask for; *error says why they ask for nothing.
// --scale N and --fullscreen go into *window, when given, and come with a run in either folder.
Request ParseCommandLine(int argc, char** argv, std::string* error, WindowChoice* window = nullptr);

// $XDG_DATA_HOME/plant-breeder, else $HOME/.local/share/plant-breeder. A relative value is
// ignored, as the XDG base directory rules say; empty when neither names a folder.
std::string UserFolder(const char* xdgDataHome, const char* home);

// Creates folder and its Save/ when missing and works in it from then on; false with *error.
bool EnterFolder(const std::string& folder, std::string* error);

// Title.tga of the installed data folder, found from the running program's own path first.
std::string InstalledTitle();

// Runs before anything else: prints the help or the version and exits, exits with a message
// on bad usage or when the user folder cannot be made, or enters the user folder. Returns the
// title picture to show: Title.tga of the working directory, in the user folder falling back
// to the installed one. *window is what the command line asks of the window.
std::string StartFromCommandLine(int argc, char** argv, WindowChoice* window);
