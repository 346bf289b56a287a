// The shell's side of the history: opening and closing it, recording steps, undo and redo.
#pragma once

#include <string>
#include <vector>

#include "history/album.h"
#include "plants/breeding.h"
#include "shell/app.h"

// After the trays are read and before the first draw: opens Save/History.db (in memory
// when the run has no Save folder, app.saveFolder), restores trays whose later steps never
// reached their files and records files changed outside the program, as app.trayFiles says
// they were read.
void OpenHistory(App& app);

// OpenHistory in two parts, as start-up takes them: before the first draw the history is
// opened and only the current tray, the one the first frame shows, is taken (restored,
// recorded), so the frame shows it only once the history holds it; true when the other
// trays wait for ReconcileOtherTrays, called after the first frame and before any key is
// taken. False when the history failed and the run went on in memory with every tray, or
// has none.
bool OpenHistoryForFirstFrame(App& app);
void ReconcileOtherTrays(App& app);

// Between frames: takes the steps that found the history file locked by another process.
// Past a few seconds of lock the run gives the file up and keeps its history in memory.
void RetryHistorySteps(App& app);

// After a read of the history failed: a file found damaged is kept aside, as when a step
// meets the damage; any other failure of a read changes nothing.
void HistoryReadFailed(App& app);

// After the trays are written at the end: notes what each file now holds, as
// app.trayFiles says, and closes.
void CloseHistory(App& app);

// Each records a step the moment the trays hold it, or between frames once another process
// lets go of the file; a file found damaged is kept aside and the history goes on in memory.
void RecordBreedingStep(App& app, const Plant& parent1, const Plant& parent2,
                        const std::vector<ChildOrigins>& origins);
void RecordRandomiseStep(App& app);
// A mutation of parent into the destination tray: strength 0 for a sweep.
void RecordMutationStep(App& app, const Plant& parent, int strength);
void RecordPasteStep(App& app, Cell cell);
// The album's steps (history/album.h), kept and undone as the trays' steps are.
void RecordKeepStep(App& app, const std::string& name, const Plant& plant, AlbumSource from);
void RecordRenameStep(App& app, const std::string& name, const std::string& newName);
void RecordForgetStep(App& app, const std::string& name);

// The mutation strength a run of this Save folder last set, taken at start-up; and the
// strength as now set, kept for the next run the way a step is kept.
void TakeKeptMutationStrength(App& app);
void RecordMutationStrength(App& app);

// U undoes the latest step, Shift+U redoes the step undone last: the tray it changed comes
// on show, drawn afresh.
void UndoOrRedo(App& app);
