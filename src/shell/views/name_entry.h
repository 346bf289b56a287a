// Typing a name on the message line: the keys it takes and what each does to the name.
#pragma once

#include <string>

#include "shell/app.h"
#include "shell/machine/key_taps.h"

// What one press did to the name being typed.
enum class Typed { Nothing, Changed, Enter, Cancel };

// The character a press types into a name (Shift gives capitals and '_'), or 0 for a key no
// name holds.
char NameCharacter(const KeyPress& press);

// One press: a character the album's names allow is added while the name has room
// (kAlbumNameMost), Backspace takes the last one off, Enter and Escape end the typing.
Typed TypeIntoName(std::string* name, const KeyPress& press);

// A over a plant: "Keep as:" for it, which came from `from` (told in words by fromText), in
// the view it was asked in. R over an album entry: "Rename as:", the old name to edit.
void AskKeepName(App& app, int startKey, const Plant& plant, AlbumSource from,
                 const std::string& fromText);
void AskRename(App& app, const std::string& name);

// The frame loop's Escape: it quits, but not while a name is typed nor while the Escape that
// cancelled one is still down, so a typed name is never lost to a quit.
bool EscapeQuits(App& app);
