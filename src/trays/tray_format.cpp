// Writing and judging the byte form of a tray: one pass over the records for both.
#include "trays/tray_format.h"

#include <algorithm>

#include "files/byte_hash.h"
#include "files/little_endian.h"

// Turns a tray's plants into bytes and bytes back into plants, both in the same record order: six
// header words, then the child indices. Reading goes through one routine that pulls words from a
// WordSource, so a buffer in memory and a file read in pieces are judged alike. It stops at the
// first fault and names the plant, chromosome and field. Writing either collects the bytes or only
// counts and hashes them. Reader and both writers must keep the same field order, which also
// matches the names listed here.
static const char* const kFieldNames[kRecordHeaderWords] = {"lengthScale", "angle", "red",
                                                            "green",       "blue",  "child count"};

// sound and length keep their defaults, false and 0, so every result made here counts as a failed
// read.
static TrayFileCheck Problem(int plant, int chromosome, const std::string& what, size_t offset) {
    TrayFileCheck check;
    check.problem = "plant " + std::to_string(plant) + ", chromosome " +
                    std::to_string(chromosome) + ": " + what;
    check.offset = static_cast<long>(offset);
    return check;
}

static std::string EndsInside(const char* field, size_t remaining) {
    return "the file ends inside " + std::string(field) + " (" + std::to_string(remaining) +
           " of 4 bytes left)";
}

// What stopped the reading of a field: the file's end, or a file that could not be read on.
static std::string Stopped(const WordSource& in, const char* field) {
    // Tested before the length: after a failed read many bytes may still remain, and "of 4 bytes
    // left" would make no sense.
    if (in.broken)
        return "the file could not be read on inside " + std::string(field) +
               " (it changed, or "
               "the disk failed)";
    return EndsInside(field, in.Remaining());
}

// Builds the plants in a local list and hands them over only after the last record, so an early
// return leaves *plants untouched. With plants null the same checks run and nothing is stored.
TrayFileCheck ReadTrayRecords(WordSource& in, std::vector<Plant>* plants) {
    std::vector<Plant> next;
    if (plants) {
        // Blank slots: reading a file takes no numbers from the random stream.
        next.assign(kPlantsPerTray, Plant(Plant::Blank));
    }
    for (int k = 0; k < kPlantsPerTray; k++) {
        for (int i = 0; i < kChromosomeCount; i++) {
            uint32_t words[kRecordHeaderWords];
            for (int f = 0; f < kRecordHeaderWords; f++) {
                if (!in.ReadWord(&words[f]))
                    return Problem(k, i, Stopped(in, kFieldNames[f]), in.position);
            }
            // The position is already past the count, so step back one word: in the first record
            // the header ends at 24 and the count lies at 20.
            const size_t countOffset = in.position - kWordSize;
            const int32_t count = IntFromBits(words[5]);
            // Must come before the casts to size_t below, where a negative count would turn into a
            // huge one.
            if (count < 0)
                return Problem(k, i, "negative child count " + std::to_string(count), countOffset);
            // Checked before any entry is stored, so no list grows past what the file holds.
            if (static_cast<size_t>(count) > in.Remaining() / kWordSize) {
                // With a count of 5 and 12 bytes left, 12 / 4 = 3 is less than 5, so the problem
                // reads "needs 20 bytes, only 12 are left". Dividing what remains, rather than
                // multiplying the count, cannot overflow.
                return Problem(k, i,
                               "child count " + std::to_string(count) + " needs " +
                                   std::to_string(static_cast<uint64_t>(count) * kWordSize) +
                                   " bytes, only " + std::to_string(in.Remaining()) + " are left",
                               countOffset);
            }
            Plant::Chromosome* c = plants ? &next[k].chromosomes[i] : nullptr;
            if (c) {
                c->lengthScale = FloatFromBits(words[0]);
                c->angle = FloatFromBits(words[1]);
                c->red = IntFromBits(words[2]);
                c->green = IntFromBits(words[3]);
                c->blue = IntFromBits(words[4]);
                c->children.resize(static_cast<size_t>(count));
            }
            // A list may hold millions of entries: those at hand are taken together.
            for (size_t n = 0; n < static_cast<size_t>(count);) {
                const size_t take = std::min(in.WordsAtHand(), static_cast<size_t>(count) - n);
                // No whole word is at hand, so ReadWord fetches a single one. It can still fail
                // here although the count fitted the file's length, for instance when the disk
                // fails.
                if (take == 0) {
                    uint32_t word = 0;
                    if (!in.ReadWord(&word))
                        return Problem(k, i, Stopped(in, "child list"), in.position);
                    if (c) c->children[n] = IntFromBits(word);
                    n++;
                    continue;
                }
                if (c)
                    for (size_t w = 0; w < take; w++)
                        c->children[n + w] = IntFromBits(DecodeWord(in.next + w * kWordSize));
                in.Take(take);
                n += take;
            }
        }
    }
    TrayFileCheck check;
    check.sound = true;
    // The position is not compared with the file's size, so bytes after the last record do not
    // make the tray unsound.
    check.length = static_cast<long>(in.position);
    if (plants) *plants = std::move(next);
    return check;
}

// The whole buffer is at hand from the start; an empty one fails at lengthScale of plant 0,
// chromosome 0.
TrayFileCheck ReadTrayFile(const unsigned char* data, size_t size, std::vector<Plant>* plants) {
    WordSource in;
    in.size = size;
    in.next = data;
    in.end = data + size;
    return ReadTrayRecords(in, plants);
}

static void Append(std::vector<unsigned char>* bytes, uint32_t word) {
    unsigned char encoded[kWordSize];
    EncodeWord(word, encoded);
    bytes->insert(bytes->end(), encoded, encoded + kWordSize);
}

// Without any children a full tray takes 4,480 records of 24 bytes, 107,520 in all; each child
// adds 4.
std::vector<unsigned char> TrayFileBytes(const std::vector<Plant>& plants) {
    std::vector<unsigned char> bytes;
    for (const Plant& plant : plants) {
        for (const Plant::Chromosome& c : plant.chromosomes) {
            Append(&bytes, FloatBits(c.lengthScale));
            Append(&bytes, FloatBits(c.angle));
            Append(&bytes, IntBits(c.red));
            Append(&bytes, IntBits(c.green));
            Append(&bytes, IntBits(c.blue));
            Append(&bytes, IntBits(static_cast<int32_t>(c.children.size())));
            for (int child : c.children) Append(&bytes, IntBits(child));
        }
    }
    return bytes;
}

// Must visit the same fields in the same order as TrayFileBytes, since FNV-1a depends on the order
// of the bytes.
TrayBytesSum SumTrayFileBytes(const std::vector<Plant>& plants) {
    TrayBytesSum sum;
    ByteHash hash;
    auto add = [&](uint32_t word) {
        unsigned char encoded[kWordSize];
        EncodeWord(word, encoded);
        hash.Add(encoded, kWordSize);
        sum.size += kWordSize;
    };
    for (const Plant& plant : plants) {
        for (const Plant::Chromosome& c : plant.chromosomes) {
            add(FloatBits(c.lengthScale));
            add(FloatBits(c.angle));
            add(IntBits(c.red));
            add(IntBits(c.green));
            add(IntBits(c.blue));
            add(IntBits(static_cast<int32_t>(c.children.size())));
            for (int child : c.children) add(IntBits(child));
        }
    }
    sum.hash = hash.value;
    return sum;
}
