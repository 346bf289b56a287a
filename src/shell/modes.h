// The handlers and overlays of the modes, the commands they share, and the mode table.
#pragma once

#include <string>

#include "shell/app.h"

struct HelpTable;

// Command stage: each handler runs its tests once per pass.
void TrayViewHandler(App& app);
void ConfirmBreedHandler(App& app);
void ConfirmRandomiseHandler(App& app);
void EnlargedHandler(App& app);
void ZoomedHandler(App& app);
void HelpHandler(App& app);
void ConfirmMutateHandler(App& app);
void ConfirmSweepHandler(App& app);
void PedigreeHandler(App& app);
void NameEntryHandler(App& app);
void ConfirmReplaceHandler(App& app);
void AlbumHandler(App& app);
void ConfirmForgetHandler(App& app);

// Composition stage: each overlay draws into app.buffer only.
void TrayViewOverlay(App& app);
void ConfirmBreedOverlay(App& app);
void ConfirmRandomiseOverlay(App& app);
void EnlargedOverlay(App& app);
void ZoomedOverlay(App& app);
void HelpOverlay(App& app);
void ConfirmMutateOverlay(App& app);
void ConfirmSweepOverlay(App& app);
void PedigreeOverlay(App& app);
void NameEntryOverlay(App& app);
void ConfirmReplaceOverlay(App& app);
void AlbumOverlay(App& app);
void ConfirmForgetOverlay(App& app);

// Called by the tray view once the entering click's button is released.
void EnterEnlargedView(App& app);
// The pedigree screen's click on a plant (pedigree_view.cpp): the plant enlarged, and the
// right button back to the pedigree. home is where the plant lives now, as the pedigree
// labels it.
void EnterEnlargedAncestor(App& app, const Plant& plant, const std::string& home);

// P over a plant: its family tree over the whole grid, until the right button. A left click
// on a plant of the tree enlarges it, C over one copies it to the clipboard.
void EnterPedigreeView(App& app, Cell cell);
// The same for any plant, from the view `from` (TrayView or Album) that the right button goes
// back to; lastAction names the plant.
void EnterPedigreeOfPlant(App& app, const Plant& plant, Mode from, const std::string& lastAction);
// From the enlarged view of a plant of the tree: the pedigree screen as it was.
void ReturnToPedigree(App& app);

// The prompts' commands (prompt_commands.cpp). Breeding: the two parents of the current
// tray into the destination tray, which comes on show. Refilling: 70 new random plants
// in the destination tray, which comes on show.
void BreedDestinationTray(App& app);
void RefillDestinationTray(App& app);

// Shows the help screen of the current mode's view, whose inputs are keys and whose view is
// a copy of trayImage when overTray; takes the help keys.
void EnterHelp(App& app, const HelpTable& keys, bool overTray);

// The mutation commands (mutation_commands.cpp): mutants of parent 1 of the current tray
// into the destination tray, which comes on show; all at the strength, or row r at r + 1.
void MutateDestinationTray(App& app);
void SweepDestinationTray(App& app);
// [ and ]: the strength one lower or higher, within 1 to 9, said on the message line.
void ChangeMutationStrength(App& app, int by);
// Takes [ and ] when they are down: in the tray view and in the mutation prompts.
void MutationStrengthKeys(App& app);

// A prompt's answer: Y sets the tray view and runs command, N sets the tray view.
void AnswerPrompt(App& app, void (*command)(App& app));

// The current mode's handler and overlay, from the table of modes (mode_table.cpp).
void RunHandler(App& app);
void RunOverlay(App& app);

// True when the mode's overlay draws something new in every frame (the breed prompt's
// flickering frames), so its frames differ even when nothing else does.
bool OverlayChangesByItself(Mode mode);

// The mode's view is a copy of trayImage (the tray view and its prompts); the others show
// a picture of their own.
bool ViewIsTray(Mode mode);

// The keys and mouse actions of the mode's view, as its help screen lists them; null for
// the modes without a help screen (the prompts, which take only Y and N, and help itself).
const HelpTable* KeysOf(Mode mode);
