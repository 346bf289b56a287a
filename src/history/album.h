// The album: plants kept by name in the history, whatever later happens to their trays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "history/history_store.h"
#include "plants/plant.h"

// A name is 1 to kAlbumNameMost characters of letters, digits, space, '-', '_' and '.'.
constexpr int kAlbumNameMost = 32;
bool AlbumNameCharacter(char c);
bool ValidAlbumName(const std::string& name);

// Where a kept plant was when it was kept: a tray's cell (for a gone plant the cell it
// left), or no tray (an entry of the album kept again), tray -1.
struct AlbumSource {
    int tray = -1;
    int cell = -1;
};

struct AlbumEntry {
    std::string name;
    int64_t genome = 0;
    // Seconds since 1970, by the history's clock.
    int64_t kept = 0;
    AlbumSource from;
    // Blank until read: a plant made any other way draws random numbers.
    Plant plant{Plant::Blank};
};

// Every kept plant, newest first; false with store.error set when the history cannot be read.
bool ListAlbum(HistoryStore& store, std::vector<AlbumEntry>* entries);
// The entry of that name; false with store.error empty when there is none.
bool FindAlbumEntry(HistoryStore& store, const std::string& name, AlbumEntry* entry);

// Puts entries (newest first, as ListAlbum gives them, their plants read) into the album,
// each as it was: name, time, source and plant. They are the album's first state, as a
// tray's first state is: no step records them and no undo takes them away. False with
// store.error set when it failed (the album is then unchanged).
bool PutAlbumEntries(HistoryStore& store, const std::vector<AlbumEntry>& entries);

// Each is a step of its own in the undo chain, as a tray's steps are, in its own
// transaction; false with store.error set when it failed (the album is then unchanged).
// Keeps plant under name; an entry of that name is replaced (the caller asks first).
bool KeepInAlbum(HistoryStore& store, const std::string& name, const Plant& plant,
                 AlbumSource from);
// Renames an entry; false when there is no such entry or the new name is taken.
bool RenameInAlbum(HistoryStore& store, const std::string& name, const std::string& newName);
// Forgets an entry; false when there is no such entry.
bool ForgetFromAlbum(HistoryStore& store, const std::string& name);

// Undo and redo of album steps (history_steps.cpp), within the caller's transaction.
// The names an album step changes: *newName is the new name of a rename, empty for a keep or
// a forget; false with *why set when its row is missing or holds values no entry can have.
bool ReadAlbumStep(HistoryStore& store, int64_t step, std::string* name, std::string* newName,
                   std::string* why);
// Puts the album as the step left it (redo) or as it found it (undo).
bool ApplyAlbumStep(HistoryStore& store, int64_t step, bool redo);
