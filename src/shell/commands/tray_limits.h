// The commands that would make a tray larger than its file may be: refused before they start,
// with the tray unchanged, nothing recorded and the reason on the message line.
#pragma once

#include "shell/app.h"

// Whether plant may go into cell of tray; says why not when it may not.
bool PasteFits(App& app, int tray, Cell cell, const Plant& plant);

// Whether every breeding of the two parents fits the destination tray's file.
bool BreedingFits(App& app, const Plant& parent1, const Plant& parent2);

// Whether every tray of mutants of parent fits the destination tray's file.
bool MutationFits(App& app, const Plant& parent);
