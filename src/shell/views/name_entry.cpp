// The name prompt of A and R and the replace prompt after it: typed keys read in their order
// from the keyboard's ring, so a fast typist loses none and no key of the name runs a command.
#include "shell/views/name_entry.h"

#include <allegro.h>

#include <algorithm>

#include "shell/action_text.h"
#include "shell/commands/history_commands.h"
#include "shell/machine/frame_pace.h"
#include "shell/machine/pointer.h"
#include "shell/message_line.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "shell/views/album_view.h"

namespace {

constexpr MessageClock::duration kCursorBlink = std::chrono::milliseconds(500);

bool Shifted(const KeyPress& press) {
    const unsigned shift = 1u << (KEY_LSHIFT - KEY_MODIFIERS) | 1u << (KEY_RSHIFT - KEY_MODIFIERS);
    return (press.modifiers & shift) != 0;
}

// The view the name was asked in comes back as it was; cells of the tray that grew meanwhile
// went into trayImage only.
void GoBack(App& app) {
    app.mode = app.nameEntry.back;
    if (ViewIsTray(app.mode)) blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
    if (app.mode == Album) ReloadAlbum(app);
}

// The keys of the name are no commands once it ends: those still held are let go, all but the
// ones pressed after its Enter, which act as taps in the passes after.
void EndTyping(const std::vector<KeyPress>& after) {
    for (int k = 1; k < KEY_MODIFIERS; k++) {
        const bool typedAfter =
            std::any_of(after.begin(), after.end(), [k](const KeyPress& p) { return p.key == k; });
        if (!typedAfter) key[k] = 0;
    }
    KeepTaps(after);
}

void Keep(App& app, bool replacing) {
    const NameEntry& entry = app.nameEntry;
    ShowMessage(app, ActionText(replacing ? kKeptInPlace : kKept, entry.fromText.c_str(),
                                entry.name.c_str()));
    app.lastAction = app.message.text;
    RecordKeepStep(app, entry.name, entry.plant, entry.from);
    app.album.stale = true;
    GoBack(app);
}

// Enter: a new name keeps the plant, a name the album holds asks first; a rename takes a
// name no other entry has. False, the name still being typed, when Enter cannot take it;
// otherwise the typing ends, the presses after Enter going on as taps.
bool Finish(App& app, const std::vector<KeyPress>& after) {
    NameEntry& entry = app.nameEntry;
    // Spaces alone would be a blank label in the album, as no name at all would.
    if (!ValidAlbumName(entry.name) || entry.name.find_first_not_of(' ') == std::string::npos)
        return false;
    AlbumEntry found;
    if (app.history) app.history->error.clear();
    const bool taken = app.history && FindAlbumEntry(*app.history, entry.name, &found);
    if (entry.rename && taken && entry.name != entry.was) {
        ShowMessage(app, ActionText(kNameTaken, entry.name.c_str()));
        return false;
    }
    EndTyping(after);
    if (!entry.rename) {
        if (!taken) {
            Keep(app, false);
        } else {
            app.mode = ConfirmReplace;
        }
        return true;
    }
    if (entry.name != entry.was) {
        ShowMessage(app, ActionText(kRenamed, entry.was.c_str(), entry.name.c_str()));
        app.lastAction = app.message.text;
        RecordRenameStep(app, entry.was, entry.name);
    }
    GoBack(app);
    return true;
}

void Cancel(App& app) {
    if (!app.nameEntry.rename) ShowMessage(app, kNameCancelled);
    GoBack(app);
}

void StartTyping(App& app, int startKey) {
    NameEntry& entry = app.nameEntry;
    key[startKey] = 0;
    entry.back = app.mode;
    entry.nextPress = PressesAfterLatest(startKey);
    DropKeptTaps();
    TakeMessageAway(app);
    app.dragging = false;
    app.mode = TypingName;
}

}  // namespace

char NameCharacter(const KeyPress& press) {
    const bool shift = Shifted(press);
    const int k = press.key;
    char c = 0;
    if (k >= KEY_A && k <= KEY_Z) c = static_cast<char>((shift ? 'A' : 'a') + (k - KEY_A));
    if (k >= KEY_0 && k <= KEY_9 && !shift) c = static_cast<char>('0' + (k - KEY_0));
    if (k >= KEY_0_PAD && k <= KEY_9_PAD) c = static_cast<char>('0' + (k - KEY_0_PAD));
    if (k == KEY_SPACE) c = ' ';
    if (k == KEY_MINUS) c = shift ? '_' : '-';
    if (k == KEY_MINUS_PAD) c = '-';
    if (k == KEY_STOP && !shift) c = '.';
    return c != 0 && AlbumNameCharacter(c) ? c : 0;
}

Typed TypeIntoName(std::string* name, const KeyPress& press) {
    switch (press.key) {
        case KEY_ENTER:
        case KEY_ENTER_PAD: return Typed::Enter;
        case KEY_ESC: return Typed::Cancel;
        case KEY_BACKSPACE:
            if (name->empty()) return Typed::Nothing;
            name->pop_back();
            return Typed::Changed;
        default: break;
    }
    const char c = NameCharacter(press);
    if (c == 0 || static_cast<int>(name->size()) >= kAlbumNameMost) return Typed::Nothing;
    *name += c;
    return Typed::Changed;
}

void AskKeepName(App& app, int startKey, const Plant& plant, AlbumSource from,
                 const std::string& fromText) {
    if (!app.history) {
        key[startKey] = 0;
        ShowMessage(app, kNoAlbum);
        return;
    }
    NameEntry& entry = app.nameEntry;
    entry.rename = false;
    entry.name.clear();
    entry.was.clear();
    entry.plant = plant;
    entry.from = from;
    entry.fromText = fromText;
    StartTyping(app, startKey);
}

void AskRename(App& app, const std::string& name) {
    NameEntry& entry = app.nameEntry;
    entry.rename = true;
    entry.name = name;
    entry.was = name;
    entry.plant = Plant(Plant::Blank);
    entry.fromText.clear();
    StartTyping(app, KEY_R);
}

bool EscapeQuits(App& app) {
    if (app.nameEntry.escapeHeld && !KeyHeld(KEY_ESC)) app.nameEntry.escapeHeld = false;
    return app.mode != TypingName && app.mode != ConfirmReplace && !app.nameEntry.escapeHeld;
}

void NameEntryHandler(App& app) {
    NameEntry& entry = app.nameEntry;
    // Every press since the last pass, in order: a wait's kept taps are among them.
    const std::vector<KeyPress> presses = TakePresses(&entry.nextPress);
    DropKeptTaps();
    for (size_t i = 0; i < presses.size(); i++) {
        const Typed typed = TypeIntoName(&entry.name, presses[i]);
        const std::vector<KeyPress> after(presses.begin() + i + 1, presses.end());
        if (typed == Typed::Enter && Finish(app, after)) return;
        if (typed != Typed::Cancel) continue;
        EndTyping(after);
        entry.escapeHeld = true;
        return Cancel(app);
    }
    // The right button cancels as Escape does, once it is up.
    if (ReadPointer().buttons & 2) {
        WaitForButtonRelease(2);
        EndTyping({});
        Cancel(app);
    }
}

void NameEntryOverlay(App& app) {
    const NameEntry& entry = app.nameEntry;
    // The cursor blinks, so the row reads as one that waits for typing.
    const bool cursor = MessageClock::now().time_since_epoch() / kCursorBlink % 2 == 0;
    const std::string prompt =
        entry.rename ? ActionText(kRenameAsPrompt, entry.was.c_str(), entry.name.c_str())
                     : ActionText(kKeepAsPrompt, entry.name.c_str());
    rectfill(app.buffer, 0, kModeLineY, app.buffer->w - 1, kModeLineY + text_height(font) - 1,
             kColourBlack);
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack,
                  entry.rename ? kRenameEntryHelp : kNameEntryHelp);
    textout_ex(app.buffer, font, prompt.c_str(), kMessageX, kMessageY, kColourWhite, kColourBlack);
    if (!cursor) {
        const int x = kMessageX + text_length(font, prompt.c_str()) - text_length(font, "_");
        rectfill(app.buffer, x, kMessageY, x + text_length(font, "_") - 1,
                 kMessageY + text_height(font) - 1, kColourBlack);
    }
}

// Y keeps the plant in place of the entry of that name; N goes back to the name, as typed, and
// so does Escape: a typed name is never lost to a quit.
void ConfirmReplaceHandler(App& app) {
    if (key[KEY_Y]) {
        key[KEY_Y] = 0;
        key[KEY_N] = 0;
        return Keep(app, true);
    }
    if (key[KEY_N] || key[KEY_ESC]) {
        if (key[KEY_ESC]) app.nameEntry.escapeHeld = true;
        key[KEY_N] = 0;
        app.nameEntry.nextPress = KeyPressCount();
        app.mode = TypingName;
    }
}

void ConfirmReplaceOverlay(App& app) {
    rectfill(app.buffer, 0, kModeLineY, app.buffer->w - 1, kModeLineY + text_height(font) - 1,
             kColourBlack);
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kReplacePrompt,
                  app.nameEntry.name.c_str());
}
