// Recording steps and walking the undo chain back and forth.
#pragma once

#include <string>
#include <vector>

#include "history/history_store.h"
#include "plants/breeding.h"

// The strength of a step that is no mutation.
constexpr int kNoStrength = -1;

// Each records the step the trays' plants have just taken, in its own transaction, and
// drops the undone steps from the undo chain; false with store.error set when it failed
// (the history then holds nothing of the step).
// A breeding: plants is the destination tray as it now is, origins the breeding's.
bool RecordBreeding(HistoryStore& store, int tray, const std::vector<Plant>& plants,
                    const Plant& parent1, const Plant& parent2,
                    const std::vector<ChildOrigins>& origins);
bool RecordRandomise(HistoryStore& store, int tray, const std::vector<Plant>& plants);
// A mutation: plants is the destination tray as it now is, each a mutant of parent or parent
// itself; strength is the mutants' (0 for a sweep, whose row r is at strength r + 1).
bool RecordMutation(HistoryStore& store, int tray, const std::vector<Plant>& plants,
                    const Plant& parent, int strength);
// cell is column + 10 * row.
bool RecordPaste(HistoryStore& store, int tray, int cell, const Plant& plant);
// The tray's plants came from elsewhere: its file (kind File), or random plants in place of
// a missing file (Randomise), a damaged one (Damaged) or one that could not be read (Unread).
// Only the cells that differ are recorded; the first state of a tray the history does not
// know yet is recorded whole, with no before.
bool RecordTrayArrival(HistoryStore& store, int tray, StepKind kind,
                       const std::vector<Plant>& plants);

// Writes the row of an album step (Keep, Rename, Forget) and drops the undone steps, within
// the caller's transaction (album.cpp writes what it changed); its id, 0 on failure.
int64_t WriteAlbumStep(HistoryStore& store, StepKind kind);

// One recorded step as a list shows it.
struct StepSummary {
    int64_t id = 0;
    int64_t time = 0;
    StepKind kind = StepKind::File;
    int tray = 0;
    std::vector<int> cells;
    StepState state = StepState::Done;
    // The tray's first state: nothing before it to go back to.
    bool first = false;
    int64_t parent1 = 0;
    int64_t parent2 = 0;
    // The genome ids in the cells before and after the step, one per cell; before is empty
    // for a first state.
    std::vector<int64_t> before;
    std::vector<int64_t> after;
    // A mutation's strength, 0 for a sweep; kNoStrength for every other step.
    int strength = kNoStrength;
    // An album step (tray kNoTray, no cells): the name it kept, renamed or forgot, and a
    // rename's new name.
    std::string albumName;
    std::string albumNewName;
};

// Every step, oldest first. With skipped given, a step whose row cannot be read, or whose
// values are not a step's, is left out and named there with the reason, and so are the steps
// a damaged page of the table hides; without it any of these fails the whole list. A table
// whose pages cannot be read from either end (its root page damaged) fails it either way.
bool ListSteps(HistoryStore& store, std::vector<StepSummary>* steps,
               std::vector<std::string>* skipped = nullptr);

// A step undo or redo passed over because its row holds values no step can have.
struct SkippedStep {
    int64_t step = 0;
    // "its plants do not fit its cells"
    std::string why;
};

// What an undo or redo did to its tray, or to the album (tray kNoTray, no cells).
struct TrayChange {
    int64_t step = 0;
    StepKind kind = StepKind::File;
    int tray = 0;
    std::vector<int> cells;
    // The plants now in those cells, one per cell.
    std::vector<Plant> plants;
    // An album step: the name it kept or forgot (a rename's old name), and a rename's new name.
    std::string albumName;
    std::string albumNewName;
    // The steps passed over on the way, in the order met.
    std::vector<SkippedStep> skipped;
};

// Undoes the latest step not yet undone (redoes the step undone last). A step whose row
// holds values no step can have is passed over, for the rest of the run, and named in
// change->skipped. False with change->step == 0 when there is nothing (more) to undo
// (redo); false with store.error set on a failure, which changes nothing.
bool UndoStep(HistoryStore& store, TrayChange* change);
bool RedoStep(HistoryStore& store, TrayChange* change);

// How many undos (redos) in a row would each take a step from here; -1 when the history
// cannot be read.
int StepsToUndo(HistoryStore& store);
int StepsToRedo(HistoryStore& store);
// Every step recorded, first states and dropped ones too, as ListSteps lists them; -1 when
// the history cannot be read.
int StepCount(HistoryStore& store);

// The current time in seconds since 1970; tests may fix it.
using HistoryClock = int64_t (*)();
void SetHistoryClock(HistoryClock clock);
// The time by that clock.
int64_t HistoryNow();
