// The byte forms the history keeps: a plant's records, its hash, packed origins and id lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plants/breeding.h"
#include "plants/plant.h"

// A plant's chromosomes in chromosome order, each as its two floats (four bytes each,
// little-endian, bit for bit) and then its colour changes, child count and children as
// variable-length integers: small values of either sign take one byte.
std::vector<unsigned char> PlantBytes(const Plant& plant);
// One chromosome in that form appended to bytes.
void AppendChromosome(const Plant::Chromosome& c, std::vector<unsigned char>* bytes);

// Reads exactly count records filling the whole buffer; false when the bytes are not that.
bool ChromosomesFromBytes(const unsigned char* data, size_t size, size_t count,
                          std::vector<Plant::Chromosome>* chromosomes);

// Whether the bytes are exactly the chromosomes in that form, told as they are read.
bool ChromosomesAreBytes(const std::vector<Plant::Chromosome>& chromosomes,
                         const unsigned char* data, size_t size);

// 64-bit FNV-1a: equal genomes hash alike; equal hashes are always checked byte for byte.
uint64_t HashBytes(const unsigned char* data, size_t size);
uint64_t PlantHash(const Plant& plant);

// Two bits a chromosome, chromosome 0 in the low bits of byte 0: 16 bytes.
constexpr size_t kPackedOriginsSize = kChromosomeCount / 4;
std::vector<unsigned char> PackOrigins(const ChildOrigins& origins);
// False when the bytes are not 16 or name an origin that does not exist.
bool UnpackOrigins(const unsigned char* data, size_t size, ChildOrigins* origins);

// Genome ids as variable-length integers, one after the other.
std::vector<unsigned char> PackIds(const std::vector<int64_t>& ids);
bool UnpackIds(const unsigned char* data, size_t size, std::vector<int64_t>* ids);
