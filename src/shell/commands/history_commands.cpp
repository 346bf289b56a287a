// Opening the history at start-up, recording each step as it is made, and undo and redo.
#include "shell/commands/history_commands.h"

#include <allegro.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/album.h"
#include "history/history_settings.h"
#include "history/history_steps.h"
#include "history/history_store.h"
#include "history/tray_reconcile.h"
#include "shell/action_text.h"
#include "shell/message_line.h"
#include "shell/texts.h"

namespace {

// How long the steps wait for another process to let go of the file before the run gives
// the file up. Inside a frame SQLite does not wait at all: the step is tried again between
// frames. Outside the frames (start-up, the end of the run) SQLite itself waits this long.
constexpr auto kLockPatience = std::chrono::seconds(5);
constexpr int kLockPatienceMs = 5000;
// A write that failed (a full disk, an I/O error) is tried again this often between frames,
// for as long as the run lasts: each try costs a whole step's work.
constexpr auto kWriteRetry = std::chrono::milliseconds(500);
// The line saying steps are unwritten is shown again before it would start to fade.
constexpr auto kUnwrittenRepeat = kWarningTime - std::chrono::seconds(2);

void CloseForGood(App& app) {
    CloseHistoryStore(app.history);
    delete app.history;
    app.history = nullptr;
    app.pendingSteps.steps.clear();
    app.pendingSteps.unwritten.clear();
}

// The album as the history about to be given up holds it, read before it closes: the album
// lives nowhere else.
std::vector<AlbumEntry> AlbumToCarry(App& app) {
    HistoryStore& store = *app.history;
    // The store is given up: its album is no reason to wait for a lock again.
    SetHistoryWait(store, 0);
    std::vector<AlbumEntry> entries;
    if (ListAlbum(store, &entries)) return entries;
    // Its album cannot be read (damaged too): what the album view last read of it is all that
    // is known, and nothing more can be done.
    return app.album.gone ? std::vector<AlbumEntry>() : app.album.entries;
}

// The run goes on with a history in memory whose first states are the trays as they are now,
// which hold every step made so far, and the album as it was (AlbumToCarry), so undo works
// from here on. The album's steps still waiting are taken there in their turn, since no tray
// holds them; the trays' are dropped, since the trays do. One the memory cannot take is
// dropped too: trying it again would only fail again.
void ContinueInMemory(App& app, const std::vector<AlbumEntry>& album) {
    // The history in memory starts from all ten trays, even during start-up's first frame.
    MakeLaterPlants(app);
    std::deque<PendingStep> waiting;
    waiting.swap(app.pendingSteps.steps);
    app.pendingSteps.waiting = false;
    app.pendingSteps.unwritten.clear();
    CloseHistoryStore(app.history);
    TrayFileState none[kTrayCount];
    if (!OpenHistoryStore(kMemoryHistory, app.history) ||
        !ReconcileTrays(*app.history, app.trays, none) || !PutAlbumEntries(*app.history, album))
        return CloseForGood(app);
    for (PendingStep& step : waiting)
        if (step.album) step.take(*app.history);
}

// A file found damaged is kept aside at once, as start-up keeps one; any other failure that
// cannot pass leaves the file as it is. Either way the history goes on in memory from the
// trays as shown, one line says why, and so does the message line.
void HistoryFailed(App& app, const char* what) {
    HistoryStore& store = *app.history;
    const std::string path = store.path, error = store.error;
    const bool damaged = path != kMemoryHistory && HistoryDamaged(store.errorCode);
    const std::vector<AlbumEntry> album = AlbumToCarry(app);
    if (damaged) {
        std::string aside;
        if (KeepDamagedHistoryAside(&store, &aside))
            std::fprintf(stderr, kHistoryDamagedInRun, path.c_str(), error.c_str(), aside.c_str());
        else
            std::fprintf(stderr, kHistoryDamagedLeft, path.c_str(), error.c_str());
        ShowWarning(app, kHistoryDamagedWarning);
    } else {
        std::fprintf(stderr, kHistoryCannotTake, path.c_str(), what, error.c_str());
        ShowWarning(app, kHistoryInMemoryWarning);
    }
    ContinueInMemory(app, album);
}

// While any step is unwritten the message line says so, shown again before it fades.
void SayUnwritten(App& app) {
    const PendingSteps& pending = app.pendingSteps;
    const int count = static_cast<int>(pending.steps.size());
    const std::string text = ActionText(kStepsUnwritten, count, count == 1 ? kHelpStep : kHelpSteps,
                                        pending.unwritten.c_str());
    if (app.message.text != text || MessageClock::now() - app.message.shownAt > kUnwrittenRepeat)
        ShowWarning(app, text);
}

// Takes the waiting steps in order. One that finds the file locked stays, with those after
// it, until the file is free or the patience is over; one whose write fails for a passing
// reason stays until the file takes it, however long.
void TakeSteps(App& app) {
    PendingSteps& pending = app.pendingSteps;
    while (app.history && !pending.steps.empty()) {
        HistoryStore& store = *app.history;
        store.errorCode = 0;
        const auto now = std::chrono::steady_clock::now();
        if (pending.steps.front().take(store)) {
            pending.steps.pop_front();
            pending.waiting = false;
            FoldHistoryLog(store);
            if (pending.steps.empty() && !pending.unwritten.empty()) {
                pending.unwritten.clear();
                std::fprintf(stderr, kHistoryWrittenAgain, store.path.c_str());
                ShowMessage(app, kStepsWritten);
            }
            continue;
        }
        if (HistoryWriteFailed(store.errorCode)) {
            if (pending.unwritten.empty())
                std::fprintf(stderr, kHistoryUnwritten, store.path.c_str(),
                             pending.steps.front().what, store.error.c_str());
            pending.unwritten = store.error;
            pending.triedAt = now;
            return SayUnwritten(app);
        }
        if (!HistoryLocked(store.errorCode)) return HistoryFailed(app, pending.steps.front().what);
        if (!pending.waiting) {
            pending.waiting = true;
            pending.lockedSince = now;
        }
        if (now - pending.lockedSince < kLockPatience) return;
        std::fprintf(stderr, kHistoryStayedLocked, store.path.c_str(), store.error.c_str());
        ShowWarning(app, kHistoryInMemoryWarning);
        ContinueInMemory(app, AlbumToCarry(app));
    }
}

std::string StepText(const TrayChange& change) {
    switch (change.kind) {
        case StepKind::Breed: return ActionText(kBreedingStep, change.tray);
        case StepKind::Randomise: return ActionText(kRefillStep, change.tray);
        case StepKind::Paste: {
            const int cell = change.cells.empty() ? 0 : change.cells[0];
            return ActionText(kPasteStep, change.tray, cell % kColumns, cell / kColumns);
        }
        case StepKind::File: return ActionText(kFileStep, change.tray);
        case StepKind::Mutate: return ActionText(kMutationStep, change.tray);
        case StepKind::Damaged: return ActionText(kDamagedFileStep, change.tray);
        case StepKind::Unread: return ActionText(kUnreadFileStep, change.tray);
        case StepKind::Keep: return ActionText(kKeepStep, change.albumName.c_str());
        case StepKind::Rename:
            return ActionText(kRenameStep, change.albumName.c_str(), change.albumNewName.c_str());
        case StepKind::Forget: return ActionText(kForgetStep, change.albumName.c_str());
    }
    return ActionText(kFileStep, change.tray);
}

// "Undid the breeding into tray 5 (3 steps left)"; the count is left out when unreadable.
std::string UndoText(HistoryStore& store, const TrayChange& change, bool redo) {
    std::string text = std::string(redo ? kRedid : kUndid) + " " + StepText(change);
    const int left = redo ? StepsToRedo(store) : StepsToUndo(store);
    if (left > 0)
        text += " " + (redo        ? ActionText(kMoreToRedo, left)
                       : left == 1 ? std::string(kOneStepLeft)
                                   : ActionText(kStepsLeft, left));
    return text;
}

// ", past unreadable step 12" after what an undo or redo did.
std::string PastText(const std::vector<SkippedStep>& skipped) {
    if (skipped.size() == 1)
        return ActionText(kPastUnreadableStep, static_cast<long long>(skipped[0].step));
    return ActionText(kPastUnreadableSteps, static_cast<int>(skipped.size()));
}

void Take(App& app, PendingStep step) {
    if (!app.history) return;
    app.pendingSteps.steps.push_back(std::move(step));
    TakeSteps(app);
}

void Take(App& app, const char* what, std::function<bool(HistoryStore&)> take,
          bool movesTrays = false) {
    Take(app, PendingStep{what, movesTrays, std::move(take)});
}

// The trays from first up to end against the history start-up opened; false when the history
// failed and the run went on in memory, which then holds every tray as it is.
bool ReconcileAtStartup(App& app, int first, int end) {
    const TrayFileState none[kTrayCount];
    HistoryStore& store = *app.history;
    store.errorCode = 0;
    if (ReconcileTrays(store, app.trays, app.saveFolder ? app.trayFiles : none, first, end))
        return true;
    if (!HistoryLocked(store.errorCode)) {
        HistoryFailed(app, kTakingTrays);
        return false;
    }
    // Locked past the wait: left alone, as when it cannot be opened.
    std::fprintf(stderr, kHistoryInMemory, store.path.c_str(), store.error.c_str());
    ContinueInMemory(app, AlbumToCarry(app));
    return false;
}

}  // namespace

bool OpenHistoryForFirstFrame(App& app) {
    const bool onDisk = app.saveFolder;
    const std::string path = onDisk ? kHistoryFileName : kMemoryHistory;
    std::unique_ptr<HistoryStore> store = std::make_unique<HistoryStore>();
    std::string aside, reason;
    std::vector<ForeignLog> foreignLogs;
    const bool opened = OpenOrReplaceHistory(path, store.get(), &aside, &reason, &foreignLogs);
    for (const ForeignLog& log : foreignLogs)
        std::fprintf(stderr, kHistoryLogForeign, log.reason.c_str(), log.aside.c_str());
    if (!aside.empty())
        std::fprintf(stderr, kHistoryKeptAside, path.c_str(), reason.c_str(), aside.c_str());
    if (!opened) {
        // The run still has undo and pedigrees, in memory, and the file is left alone.
        std::fprintf(stderr, kHistoryInMemory, path.c_str(), store->error.c_str());
        if (!OpenHistoryStore(kMemoryHistory, store.get())) return false;
    }
    app.history = store.release();
    return ReconcileAtStartup(app, app.currentTray, app.currentTray + 1);
}

void ReconcileOtherTrays(App& app) {
    assert(app.laterPlantsMade && "the other trays are made before the history takes them");
    if (!app.history) return;
    const int shown = app.currentTray;
    if (shown > 0 && !ReconcileAtStartup(app, 0, shown)) return;
    if (shown + 1 < kTrayCount && !ReconcileAtStartup(app, shown + 1, kTrayCount)) return;
    // From here on a locked file never holds a frame up: the step waits its turn.
    SetHistoryWait(*app.history, 0);
}

void OpenHistory(App& app) {
    if (OpenHistoryForFirstFrame(app)) ReconcileOtherTrays(app);
}

void RetryHistorySteps(App& app) {
    PendingSteps& pending = app.pendingSteps;
    if (pending.steps.empty()) return;
    if (!pending.unwritten.empty() &&
        std::chrono::steady_clock::now() - pending.triedAt < kWriteRetry)
        return SayUnwritten(app);
    TakeSteps(app);
}

void HistoryReadFailed(App& app) {
    if (app.history && HistoryDamaged(app.history->errorCode)) HistoryFailed(app, kTakingPedigree);
}

void CloseHistory(App& app) {
    if (!app.history) return;
    // No frame is waiting any more: steps still waiting for the file get their patience here.
    SetHistoryWait(*app.history, kLockPatienceMs);
    std::deque<PendingStep>& steps = app.pendingSteps.steps;
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const PendingStep& step) { return step.movesTrays; }),
                steps.end());
    TakeSteps(app);
    if (!app.history) return;
    HistoryStore& store = *app.history;
    // Steps the file still cannot take are lost to it, but not to the trays: the files were
    // written first, and the next start records what differs as a change from outside.
    if (!steps.empty()) {
        const int count = static_cast<int>(steps.size());
        std::fprintf(stderr, kHistoryLostAtEnd, store.path.c_str(), count,
                     count == 1 ? kHelpStep : kHelpSteps, app.pendingSteps.unwritten.c_str(),
                     count == 1 ? kLostStep : kLostSteps);
        return CloseForGood(app);
    }
    // A file found damaged even now is kept aside, so the next run begins anew; any other
    // failure leaves the tray rows as they were, and the next start records what differs.
    if (store.path != kMemoryHistory && !RecordTrayFiles(store, app.trayFiles)) {
        if (HistoryDamaged(store.errorCode))
            HistoryFailed(app, kTakingTrayFiles);
        else
            std::fprintf(stderr, kTrayFilesNotNoted, store.path.c_str(), store.error.c_str());
    }
    if (app.history) CloseForGood(app);
}

void RecordBreedingStep(App& app, const Plant& parent1, const Plant& parent2,
                        const std::vector<ChildOrigins>& origins) {
    const int tray = app.destinationTray;
    Take(app, kTakingBreeding,
         [tray, plants = app.trays[tray].plants, parent1, parent2, origins](HistoryStore& store) {
             return RecordBreeding(store, tray, plants, parent1, parent2, origins);
         });
}

void RecordMutationStep(App& app, const Plant& parent, int strength) {
    const int tray = app.destinationTray;
    Take(app, kTakingMutation,
         [tray, plants = app.trays[tray].plants, parent, strength](HistoryStore& store) {
             return RecordMutation(store, tray, plants, parent, strength);
         });
}

void RecordRandomiseStep(App& app) {
    const int tray = app.destinationTray;
    Take(app, kTakingRefill, [tray, plants = app.trays[tray].plants](HistoryStore& store) {
        return RecordRandomise(store, tray, plants);
    });
}

void RecordPasteStep(App& app, Cell cell) {
    const int tray = app.currentTray;
    const int column = std::clamp(cell.column, 0, kColumns - 1);
    const int row = std::clamp(cell.row, 0, kRows - 1);
    Take(app, kTakingPaste,
         [tray, column, row, plant = app.trays[tray].GetPlant(column, row)](HistoryStore& store) {
             return RecordPaste(store, tray, column + row * kColumns, plant);
         });
}

namespace {

// An album step the album refuses for a reason of its own (no such entry, a name taken), not
// the file's, changes nothing and says why; only the file's failures are the history's.
bool TakeAlbumStep(App& app, HistoryStore& store, bool done) {
    if (done || store.errorCode != 0) return done;
    ShowWarning(app, store.error);
    return true;
}

void TakeForAlbum(App& app, const char* what, std::function<bool(HistoryStore&)> take) {
    Take(app, PendingStep{what, false, std::move(take), true});
}

}  // namespace

void RecordKeepStep(App& app, const std::string& name, const Plant& plant, AlbumSource from) {
    TakeForAlbum(app, kTakingKeep, [&app, name, plant, from](HistoryStore& store) {
        return TakeAlbumStep(app, store, KeepInAlbum(store, name, plant, from));
    });
}

void RecordRenameStep(App& app, const std::string& name, const std::string& newName) {
    TakeForAlbum(app, kTakingRename, [&app, name, newName](HistoryStore& store) {
        return TakeAlbumStep(app, store, RenameInAlbum(store, name, newName));
    });
}

void RecordForgetStep(App& app, const std::string& name) {
    TakeForAlbum(app, kTakingForget, [&app, name](HistoryStore& store) {
        return TakeAlbumStep(app, store, ForgetFromAlbum(store, name));
    });
}

void TakeKeptMutationStrength(App& app) {
    int64_t strength = 0;
    // A value no strength has is left for the default: the file may come from anywhere.
    if (app.history && ReadSetting(*app.history, kMutationStrengthSetting, &strength) &&
        strength >= kMinStrength && strength <= kMaxStrength)
        app.mutationStrength = static_cast<int>(strength);
}

void RecordMutationStrength(App& app) {
    Take(app, kTakingStrength, [strength = app.mutationStrength](HistoryStore& store) {
        return WriteSetting(store, kMutationStrengthSetting, strength);
    });
}

void UndoOrRedo(App& app) {
    key[KEY_U] = 0;
    const bool redo = key[KEY_LSHIFT] || key[KEY_RSHIFT];
    // A run whose history is off has nothing to undo either, and says so.
    if (!app.history) {
        ShowMessage(app, redo ? kNothingToRedo : kNothingToUndo);
        app.lastAction = app.message.text;
        return;
    }
    // Made in its turn after the steps before it, even when those wait for the file.
    Take(
        app, redo ? kTakingRedo : kTakingUndo,
        [&app, redo](HistoryStore& store) {
            TrayChange change;
            const bool moved = redo ? RedoStep(store, &change) : UndoStep(store, &change);
            for (const SkippedStep& step : change.skipped)
                std::fprintf(stderr, kStepPassedOver, store.path.c_str(),
                             static_cast<long long>(step.step), step.why.c_str(),
                             redo ? kRedoWord : kUndoWord);
            if (!moved) {
                if (!store.error.empty()) return false;
                if (change.skipped.empty())
                    ShowMessage(app, redo ? kNothingToRedo : kNothingToUndo);
                else
                    ShowWarning(app,
                                ActionText(kNothingPastUnreadable, redo ? kRedoWord : kUndoWord,
                                           static_cast<long long>(change.skipped.back().step)));
                app.lastAction = app.message.text;
                return true;
            }
            // An album step changes no tray.
            if (change.tray != kNoTray) {
                PlantTray& tray = app.trays[change.tray];
                for (size_t k = 0; k < change.cells.size(); k++)
                    tray.plants[change.cells[k]] = change.plants[k];
                app.currentTray = change.tray;
                TrayRedraw(app);
            }
            if (change.skipped.empty())
                ShowMessage(app, UndoText(store, change, redo));
            else
                ShowWarning(app, UndoText(store, change, redo) + PastText(change.skipped));
            app.lastAction = app.message.text;
            if (change.tray != kNoTray) FlashCells(app, change.tray, change.cells);
            return true;
        },
        true);
}
