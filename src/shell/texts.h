// Every text the program shows, and the rows of the status area that carry them.
#pragma once

constexpr char kGraphicsModeError[] = "Couldn't set graphics mode to %dx%d";
constexpr char kTitleFile[] = "Title.tga";
// The window's title, with the key that opens the help screen.
constexpr char kWindowTitle[] = "Plant Breeder - H for help";
// Shown by a second copy started in the same folder, which then ends with status 1.
constexpr char kSaveFolderInUse[] = "Save/ is in use by another copy of plant-breeder";

constexpr char kQuitHelp[] = "ESC = Quit";
constexpr char kTrayLine[] = "Tray: %d->%d";
constexpr char kTrayViewHelp[] =
    "LMB = Enlarge   B = Breed  R = Randomise   Z = Set Parent 1  X = Set Parent 2   C = Copy  "
    "V = Paste";
constexpr char kTrayViewDigitHelp[] = "0-9 = Select destination tray   Space = Go to tray";
constexpr char kEnlargedHelp[] = "Left-Drag = Zoom   RMB = Back";
constexpr char kZoomedHelp[] = "RMB = Back";
constexpr char kBreedPrompt[] = "Breed?  Y = Yes   N = No";
constexpr char kRandomisePrompt[] = "Randomise?  Y = Yes   N = No";
constexpr char kPedigreeHelp[] =
    "Pedigree: parent 1 left, parent 2 right   LMB = Enlarge   C = Copy   RMB = Back";

// Status area text rows, below the grid.
constexpr int kTextX = 4;
constexpr int kModeLineY = 568;
constexpr int kQuitLineY = 578;
constexpr int kTrayLineY = 588;
constexpr int kDigitHelpX = 128;

// The message line's texts and the last command's description for the help screen. A cell
// is written "(column,row)".
constexpr char kNoSaveFolderWarning[] =
    "No Save/ folder here: trays will not be kept (plant-breeder --user-folder keeps them)";
constexpr char kNothingToUndo[] = "Nothing to undo";
constexpr char kNothingToRedo[] = "Nothing to redo";
// "Undid" or "Redid", the step, then what is left to undo or redo.
constexpr char kUndid[] = "Undid";
constexpr char kRedid[] = "Redid";
constexpr char kBreedingStep[] = "the breeding into tray %d";
constexpr char kRefillStep[] = "the refill of tray %d";
constexpr char kPasteStep[] = "the paste into tray %d (%d,%d)";
constexpr char kFileStep[] = "the outside change to tray %d";
// Undo and redo pass over a step whose row cannot be read, and say so after what they did.
constexpr char kPastUnreadableStep[] = ", past unreadable step %lld";
constexpr char kPastUnreadableSteps[] = ", past %d unreadable steps";
constexpr char kNothingPastUnreadable[] = "Nothing to %s past unreadable step %lld";
// What the history file does when it cannot take a step: a step shown is a step kept, or
// this line says it is not yet.
constexpr char kStepsUnwritten[] = "%d %s not yet written to the history (%s): trying again";
constexpr char kStepsWritten[] = "The history took every step that waited";
constexpr char kHistoryDamagedWarning[] =
    "The history file was damaged and is kept aside: undo goes on from here";
constexpr char kHistoryInMemoryWarning[] =
    "The history file cannot be used now: undo goes on in memory from here";
// The history's lines on standard error: the file, then what befell it and what the run does.
constexpr char kHistoryKeptAside[] =
    "%s could not be used (%s): kept as %s; a new history begins\n";
constexpr char kHistoryLogForeign[] = "%s: kept as %s; the history goes on without it\n";
constexpr char kHistoryInMemory[] =
    "%s cannot be opened (%s): this run keeps its history in memory\n";
constexpr char kHistoryDamagedInRun[] =
    "%s is damaged (%s): kept as %s; this run keeps its history in memory\n";
constexpr char kHistoryDamagedLeft[] =
    "%s is damaged (%s) and cannot be kept aside: this run keeps its history in memory\n";
constexpr char kHistoryCannotTake[] =
    "%s cannot take %s (%s): this run keeps its history in memory\n";
constexpr char kHistoryStayedLocked[] =
    "%s stayed locked by another process (%s): this run keeps its history in memory\n";
constexpr char kHistoryUnwritten[] = "%s cannot take %s now (%s): it waits and is tried again\n";
constexpr char kHistoryWrittenAgain[] = "%s took the steps that waited\n";
constexpr char kHistoryLostAtEnd[] =
    "%s could not take %d %s (%s): the tray files hold what %s made\n";
constexpr char kTrayFilesNotNoted[] =
    "%s cannot note the tray files (%s): the next start records what differs\n";
constexpr char kStepPassedOver[] = "%s: step %lld cannot be read (%s): %s goes past it\n";
// What the history could not take, in the lines above.
constexpr char kTakingTrays[] = "the trays at start-up";
constexpr char kTakingPedigree[] = "a pedigree";
constexpr char kTakingTrayFiles[] = "the tray files";
constexpr char kTakingBreeding[] = "a breeding";
constexpr char kTakingMutation[] = "a mutation";
constexpr char kTakingRefill[] = "a refill";
constexpr char kTakingPaste[] = "a paste";
constexpr char kTakingStrength[] = "the mutation strength";
constexpr char kTakingUndo[] = "an undo";
constexpr char kTakingRedo[] = "a redo";
// What the steps lost at the end made, and the walk an unreadable step is passed over by.
constexpr char kLostStep[] = "it";
constexpr char kLostSteps[] = "they";
constexpr char kUndoWord[] = "undo";
constexpr char kRedoWord[] = "redo";
constexpr char kDamagedFileStep[] = "the new plants for the damaged file of tray %d";
constexpr char kUnreadFileStep[] = "the new plants for the unreadable file of tray %d";
constexpr char kKeepStep[] = "keeping \"%s\"";
constexpr char kRenameStep[] = "renaming \"%s\" to \"%s\"";
constexpr char kForgetStep[] = "forgetting \"%s\"";
constexpr char kStepsLeft[] = "(%d steps left)";
constexpr char kOneStepLeft[] = "(1 step left)";
constexpr char kMoreToRedo[] = "(%d more to redo)";
constexpr char kActionBred[] = "Bred tray %d (%d,%d) x (%d,%d) into tray %d";
constexpr char kActionRefilled[] = "Refilled tray %d";
constexpr char kActionCopied[] = "Copied tray %d (%d,%d)";
constexpr char kActionPasted[] = "Pasted into tray %d (%d,%d)";
// V says what it pasted and where: the plant C copied, in the words below, into a cell.
constexpr char kPastedPlant[] = "Pasted %s into (%d,%d)";
constexpr char kCopiedFromCell[] = "the plant of tray %d (%d,%d)";
constexpr char kCopiedFromAncestor[] = "the plant of %s";
constexpr char kCopiedGoneAncestor[] = "a plant no tray holds now";
constexpr char kStartClipboardPlant[] = "the clipboard's random plant";
constexpr char kActionChoseTray[] = "Chose tray %d as the destination";
constexpr char kActionWentToTray[] = "Went to tray %d";
constexpr char kActionParent[] = "Marked parent %d at (%d,%d)";
constexpr char kActionEnlarged[] = "Enlarged tray %d (%d,%d)";
constexpr char kActionZoomed[] = "Zoomed into tray %d (%d,%d)";

// The pedigree screen's copies and enlargements, named by where the plant lives now.
constexpr char kActionPedigree[] = "Showed the pedigree of tray %d (%d,%d)";
constexpr char kActionCopiedAncestor[] = "Copied the plant of %s";
constexpr char kActionCopiedGoneAncestor[] = "Copied a plant no tray holds now";
constexpr char kActionEnlargedAncestor[] = "Enlarged a plant of the pedigree (%s)";
constexpr char kActionZoomedAncestor[] = "Zoomed into a plant of the pedigree (%s)";
constexpr char kActionExportedAncestor[] = "Exported a plant of the pedigree (%s)";

// The help screen: its heading, the line that says how to leave it, and what it tells of
// the run. The keys' own rows are in help_keys.cpp.
constexpr char kHelpHeading[] = "Help: %s";
constexpr char kHelpBack[] = "Help   any key or RMB = Back";
constexpr char kHelpLastAction[] = "Last action: %s";
constexpr char kHelpNoAction[] = "none yet";
constexpr char kHelpClipboard[] = "Clipboard:";
constexpr char kHelpClipboardInPart[] = "Clipboard (in part):";
constexpr char kHelpTraysKept[] = "Trays kept in: %s";
constexpr char kHelpTraysNowhere[] = "nowhere: no Save/ folder";
constexpr char kHelpHistory[] = "History: %d %s recorded, %d to undo, %d to redo";
// Also the history's lines on the message line and on standard error.
constexpr char kHelpStep[] = "step";
constexpr char kHelpSteps[] = "steps";
constexpr char kHelpHistoryForRun[] = ", for this run only";
constexpr char kHelpHistoryWaiting[] = ", %d waiting for the file";
constexpr char kHelpHistoryUnreadable[] = "History: cannot be read";
constexpr char kHelpNoHistory[] = "History: none in this run";
constexpr char kHelpStrength[] = "Mutation strength: %d%s";
constexpr char kHelpStrengthKept[] = ", kept for the next run";

// The export key's messages; the files' names follow the first two.
constexpr char kExported[] = "Exported ";
constexpr char kExportFailed[] = "Export failed: ";
constexpr char kExporting[] = "Exporting...";
constexpr char kExportStopped[] = "Export stopped: nothing written";
constexpr char kActionExported[] = "Exported tray %d (%d,%d)";
// Mutation: the M and W prompts, the strength on the message line, undo and the last action.
constexpr char kMutatePrompt[] = "Mutate parent 1 into tray %d at strength %d? (Y/N)";
constexpr char kSweepPrompt[] =
    "Sweep parent 1 into tray %d at strengths 1 to 7, row by row? (Y/N)";
constexpr char kStrengthMessage[] = "Mutation strength %d: each mutant carries %d change%s";
constexpr char kLeastStrength[] = "Mutation strength %d is the least";
constexpr char kGreatestStrength[] = "Mutation strength %d is the greatest";
constexpr char kMutationStep[] = "the mutation into tray %d";
constexpr char kActionMutated[] = "Mutated tray %d (%d,%d) into tray %d at strength %d";
constexpr char kSweptRows[] = "Swept into tray %d: rows 0-%d at strengths 1-%d";
constexpr char kActionSwept[] = "Swept tray %d (%d,%d) into tray %d at strengths 1 to 7";

// Commands refused because the tray they make could not be read back from its file.
constexpr char kPasteTooLarge[] = "Tray %d would outgrow its file's %lld MiB: nothing pasted";
constexpr char kBreedingTooLarge[] =
    "These parents could outgrow tray %d's %lld MiB file: not bred";
constexpr char kMutationTooLarge[] =
    "Parent 1's mutants could outgrow tray %d's %lld MiB file: not mutated";

// The desktop clipboard: K and I in the tray view.
constexpr char kPlantCodeCopied[] = "Plant code copied";
constexpr char kClipboardHoldsNoCode[] = "The clipboard holds no plant code";
constexpr char kClipboardDidNotAnswer[] = "The clipboard did not answer: nothing pasted";
constexpr char kClipboardNotTaken[] = "Another program took the clipboard first: nothing copied";
constexpr char kClipboardPasteDropped[] = "Another tray came on show: nothing pasted";
constexpr char kClipboardViewChanged[] = "Another view came on show: nothing pasted";
constexpr char kNoDesktopClipboard[] = "No desktop clipboard: the display could not be opened";
constexpr char kClipboardTooLong[] =
    "The clipboard's text is too long for a plant code: nothing pasted";
constexpr char kClipboardBroke[] = "No desktop clipboard: its connection to the display broke";
constexpr char kClipboardBrokeInPaste[] =
    "The desktop clipboard's connection broke: nothing pasted";
constexpr char kActionCopiedCode[] = "Copied the code of tray %d (%d,%d) to the desktop clipboard";
constexpr char kActionPastedCode[] = "Pasted a plant code into tray %d (%d,%d)";

// Start-up's word on a tray file it could not take in: "Tray 2's file was damaged: kept as
// Save/Tray2.plt.damaged; tray 2 has new plants", and a longer line on standard error.
constexpr char kTrayFileFault[] = "Tray %d's file %s";
constexpr char kTrayFileKeptAs[] = "kept as %s";
constexpr char kTrayFileNotKept[] = "it could not be kept aside (%s) and stays as it is";
constexpr char kTrayFileLeft[] = "left as it is";
constexpr char kTrayHasNewPlants[] = "tray %d has new plants";
constexpr char kTrayHoldsNewPlants[] = "tray %d holds new random plants";
constexpr char kTrayReadFromFile[] = "tray %d was read from it";

// The album: A keeps a plant under a name typed on the message line, L shows the kept plants
// and Tab the gone ones, R renames, Delete forgets.
constexpr char kKeepAsPrompt[] = "Keep as: %s_";
constexpr char kRenameAsPrompt[] = "Rename \"%s\" as: %s_";
constexpr char kNameEntryHelp[] =
    "Type a name (letters, digits, space - _ .)   Enter = Keep   Esc or RMB = Cancel";
constexpr char kRenameEntryHelp[] =
    "Type the new name   Enter = Rename   Backspace = Erase   Esc or RMB = Cancel";
constexpr char kReplacePrompt[] = "\"%s\" is in the album: replace it? (Y/N)";
constexpr char kForgetPrompt[] = "Forget %s? (Y/N)";
constexpr char kKept[] = "Kept %s as \"%s\"";
constexpr char kKeptInPlace[] = "Kept %s as \"%s\", in place of the plant kept so before";
constexpr char kRenamed[] = "Renamed \"%s\" to \"%s\"";
constexpr char kNameTaken[] = "\"%s\" is taken: type another name";
constexpr char kForgot[] = "Forgot \"%s\"";
constexpr char kNameCancelled[] = "Nothing kept";
constexpr char kNoAlbum[] = "No album in this run: the history is off";
constexpr char kAlbumUnreadable[] = "The album cannot be read now";
// Where a kept plant came from, in the messages above.
constexpr char kFromCell[] = "tray %d (%d,%d)";
constexpr char kFromAlbum[] = "\"%s\" of the album";
constexpr char kFromGone[] = "a plant gone from tray %d (%d,%d)";
constexpr char kFromPedigree[] = "the plant of %s";
// The album's own lines: the keys, then the page on the tray line's row.
constexpr char kAlbumHelp[] =
    "LMB = Enlarge  A = Keep  R = Rename  C = Copy  P = Pedigree  K = Code  Del = Forget";
constexpr char kGoneHelp[] =
    "LMB = Enlarge  A = Keep  C = Copy (V brings it back)  P = Pedigree  K = Code";
constexpr char kAlbumPage[] = "Album: page %d of %d, %d kept   Tab = Gone   PgUp/PgDn   RMB = Back";
constexpr char kGonePage[] = "Gone: page %d of %d, %d gone   Tab = Album   PgUp/PgDn   RMB = Back";
constexpr char kAlbumEmpty[] = "Nothing kept yet: A over a plant keeps it here";
constexpr char kGoneEmpty[] = "No plant has left the trays yet";
// The pointer over an entry says all of it on the message line's row.
constexpr char kAlbumEntryText[] = "\"%s\", kept %s, from %s";
constexpr char kAlbumEntryFromNoTray[] = "no tray";
constexpr char kGonePlantText[] = "Left tray %d (%d,%d) %s %s";
constexpr char kCopiedFromAlbum[] = "\"%s\" of the album";
constexpr char kCopiedGonePlant[] = "a plant gone from tray %d (%d,%d)";
constexpr char kActionCopiedFromAlbum[] = "Copied %s";
constexpr char kActionAlbum[] = "Showed the album";
constexpr char kActionGone[] = "Showed the gone plants";
constexpr char kActionAlbumPage[] = "Showed page %d of the %s";
constexpr char kActionEnlargedFromAlbum[] = "Enlarged %s";
constexpr char kActionZoomedFromAlbum[] = "Zoomed into %s";
constexpr char kActionExportedFromAlbum[] = "Exported %s";
constexpr char kActionPedigreeOf[] = "Showed the pedigree of %s";
constexpr char kActionCopiedCodeOf[] = "Copied the code of %s to the desktop clipboard";
// How a gone plant left its tray: the step that overwrote it, short for its cell's label.
constexpr char kGoneBred[] = "bred over";
constexpr char kGoneRefilled[] = "refilled";
constexpr char kGonePasted[] = "pasted over";
constexpr char kGoneMutated[] = "mutated over";
constexpr char kGoneChanged[] = "file changed";
constexpr char kGoneReplaced[] = "file replaced";
// Its step, which had put it there, was undone.
constexpr char kGoneUndone[] = "undone";
// When, for a label: a few words while recent, else the date.
constexpr char kJustNow[] = "just now";
constexpr char kMinutesAgo[] = "%lld min ago";
constexpr char kHoursAgo[] = "%lld h ago";
constexpr char kDaysAgo[] = "%lld d ago";
// What the history could not take, of the album's steps.
constexpr char kTakingKeep[] = "a plant kept";
constexpr char kTakingRename[] = "a rename";
constexpr char kTakingForget[] = "a plant forgotten";
