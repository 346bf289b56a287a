// The bits a plant code holds a plant's 64 chromosomes in, written and read back.
#pragma once

#include "codes/code_bits.h"
#include "plants/plant.h"

// Every field of the plant's chromosomes exactly (a plant with fewer than 64 is filled up
// with blank ones, as a tray file is written).
void WritePlantFields(const Plant& plant, BitWriter* out);

// Reads the fields back into *plant, refusing any form WritePlantFields would not have
// written: every plant has one code only, so damage that passes the checks is still likely
// caught. False leaves in where the fault was found.
bool ReadPlantFields(BitReader* in, Plant* plant);
