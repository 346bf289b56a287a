// The album view: the kept plants by name, or with Tab the plants no tray holds any more, a
// page at a time, with the tray view's actions on each.
#include "shell/views/album_view.h"

#include <allegro.h>

#include <algorithm>
#include <ctime>
#include <memory>

#include "history/genome_store.h"
#include "shell/action_text.h"
#include "shell/commands/clipboard_commands.h"
#include "shell/commands/growing_drawings.h"
#include "shell/commands/history_commands.h"
#include "shell/machine/frame_pace.h"
#include "shell/machine/pointer.h"
#include "shell/message_line.h"
#include "shell/modes.h"
#include "shell/texts.h"
#include "shell/views/enlarged_picture.h"
#include "shell/views/name_entry.h"
#include "trays/tray_draw_job.h"

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;
// Past this many days a label gives the date.
constexpr int64_t kDaysInWords = 7;

int Count(const AlbumShown& album) {
    return static_cast<int>(album.gone ? album.gonePlaces.size() : album.entries.size());
}

// The index into the list on show of the entry under the pointer, or -1.
int IndexUnderPointer(const App& app) {
    const PointerState pointer = ReadPointer();
    const int place = AlbumPlaceAt(pointer.x, pointer.y);
    if (place < 0) return -1;
    const int index = app.album.page * kAlbumPerPage + place;
    return index < Count(app.album) ? index : -1;
}

const Plant& PlantAt(const App& app, int index) {
    return app.album.gone ? app.album.gonePage[index - app.album.page * kAlbumPerPage]
                          : app.album.entries[index].plant;
}

// The time in local time, in strftime's format.
std::string TimeText(int64_t time, const char* format) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

std::string DateText(int64_t time) {
    return TimeText(time, "%Y-%m-%d %H:%M");
}

// The entry in words, as the messages name it: "\"fern\" of the album", "a plant gone from
// tray 3 (2,4)".
std::string Named(const App& app, int index) {
    if (!app.album.gone) return ActionText(kCopiedFromAlbum, app.album.entries[index].name.c_str());
    const GonePlace& gone = app.album.gonePlaces[index];
    return ActionText(kCopiedGonePlant, gone.tray, gone.cell % kColumns, gone.cell / kColumns);
}

std::vector<std::string> Label(const App& app, int index, int64_t now) {
    if (!app.album.gone) return LabelLines(app.album.entries[index].name);
    const GonePlace& gone = app.album.gonePlaces[index];
    // How it left, then when, on a line of its own.
    std::vector<std::string> lines = LabelLines(gone.undone ? kGoneUndone : HowGone(gone.how));
    for (const std::string& line : LabelLines(WhenText(gone.time, now)))
        if (lines.size() < kAlbumLabelLines) lines.push_back(line);
    return lines;
}

// All of an entry, for the message line's row while the pointer is over it.
std::string FullText(const App& app, int index, int64_t now) {
    if (!app.album.gone) {
        const AlbumEntry& entry = app.album.entries[index];
        const std::string from =
            entry.from.tray < 0 ? std::string(kAlbumEntryFromNoTray)
                                : ActionText(kFromCell, entry.from.tray, entry.from.cell % kColumns,
                                             entry.from.cell / kColumns);
        return ActionText(kAlbumEntryText, entry.name.c_str(),
                          (DateText(entry.kept) + ", " + WhenText(entry.kept, now)).c_str(),
                          from.c_str());
    }
    const GonePlace& gone = app.album.gonePlaces[index];
    return ActionText(kGonePlantText, gone.tray, gone.cell % kColumns, gone.cell / kColumns,
                      gone.undone ? kGoneUndone : HowGone(gone.how),
                      (DateText(gone.time) + ", " + WhenText(gone.time, now)).c_str());
}

// The page's cells through the tray's one drawing, a row of the page as a row of a tray,
// within the budget of any drawing; then the labels and the page kept for the way back.
void DrawAlbumPage(App& app) {
    clear_bitmap(app.view);
    const int first = app.album.page * kAlbumPerPage;
    const int shown = std::min(kAlbumPerPage, Count(app.album) - first);
    std::vector<Plant>& page = app.album.gonePage;
    page.assign(app.album.gone ? std::max(shown, 0) : 0, Plant(Plant::Blank));
    for (int i = 0; app.history && i < static_cast<int>(page.size()); i++) {
        if (!LoadGenome(*app.history, app.album.gonePlaces[first + i].genome, &page[i])) {
            HistoryReadFailed(app);
            ShowWarning(app, kAlbumUnreadable);
            break;
        }
    }
    std::vector<BITMAP*> rows;
    std::vector<TrayCells> cells;
    for (int row = 0; row * kAlbumColumns < shown; row++) {
        BITMAP* strip =
            create_sub_bitmap(app.view, 0, row * kAlbumRowHeight, kGridWidth, kCellSize);
        if (!strip) break;
        rows.push_back(strip);
        TrayCells line{strip, {}, {}};
        for (int c = 0; c < kAlbumColumns && row * kAlbumColumns + c < shown; c++) {
            line.cells.push_back(c);
            line.plants.push_back(PlantAt(app, first + row * kAlbumColumns + c));
        }
        cells.push_back(std::move(line));
    }
    if (!cells.empty()) {
        // The job draws into the view's strips, which outlive it: it is gone before them.
        std::unique_ptr<DrawJob> job = StartTrayDrawJob(std::move(cells));
        WaitWithin(*job, app.drawings.budgetSeconds);
    }
    for (BITMAP* strip : rows) destroy_bitmap(strip);
    const int64_t now = std::time(nullptr);
    for (int i = 0; i < shown; i++) {
        const int x = i % kAlbumColumns * kCellSize, y = i / kAlbumColumns * kAlbumRowHeight;
        const std::vector<std::string> lines = Label(app, first + i, now);
        for (size_t l = 0; l < lines.size(); l++)
            textout_ex(app.view, font, lines[l].c_str(), x, y + kCellSize + 8 * static_cast<int>(l),
                       kColourWhite, kColourBlack);
    }
    if (shown <= 0)
        textout_ex(app.view, font, app.album.gone ? kGoneEmpty : kAlbumEmpty, kTextX, kTextX,
                   kColourWhite, kColourBlack);
    if (!app.album.image)
        app.album.image = create_bitmap_ex(bitmap_color_depth(app.view), app.view->w, app.view->h);
    if (app.album.image) blit(app.view, app.album.image, 0, 0, 0, 0, app.view->w, app.view->h);
}

void TurnPage(App& app, int by) {
    const int page = std::clamp(app.album.page + by, 0, AlbumPages(Count(app.album)) - 1);
    if (page == app.album.page) return;
    app.album.page = page;
    DrawAlbumPage(app);
    app.lastAction =
        ActionText(kActionAlbumPage, page + 1, app.album.gone ? "gone plants" : "album");
}

// Where the entry came from, as the album keeps it: a gone plant's cell, else no tray.
AlbumSource SourceOf(const App& app, int index) {
    if (!app.album.gone) return {};
    const GonePlace& gone = app.album.gonePlaces[index];
    return {gone.tray, gone.cell};
}

void KeepFromAlbum(App& app, int index) {
    AskKeepName(app, KEY_A, PlantAt(app, index), SourceOf(app, index), Named(app, index));
}

void EnlargeFromAlbum(App& app, int index) {
    app.enlargedFrom = Album;
    app.enlargedPlant = PlantAt(app, index);
    app.enlargedHome = Named(app, index);
    app.enlargedSource = SourceOf(app, index);
    ResetEnlargedZoom(app);
    DrawEnlargedPlant(app, kEnlargedTileSize);
    app.mode = Enlarged;
    app.lastAction = ActionText(kActionEnlargedFromAlbum, app.enlargedHome.c_str());
}

void CopyFromAlbum(App& app, int index) {
    app.clipboard = PlantAt(app, index);
    app.clipboardFrom = Named(app, index);
    ShowMessage(app, ActionText(kActionCopiedFromAlbum, app.clipboardFrom.c_str()));
    app.lastAction = app.message.text;
}

// A key that needs an entry acts only over one; over none it is left as it is.
int EntryFor(App& app, int k) {
    if (!key[k]) return -1;
    const int index = IndexUnderPointer(app);
    if (index >= 0) key[k] = 0;
    return index;
}

}  // namespace

int AlbumPages(int count) {
    return std::max(1, (count + kAlbumPerPage - 1) / kAlbumPerPage);
}

int AlbumPlaceAt(int x, int y) {
    if (x < 0 || y < 0 || x >= kAlbumColumns * kCellSize || y >= kAlbumRows * kAlbumRowHeight)
        return -1;
    return y / kAlbumRowHeight * kAlbumColumns + x / kCellSize;
}

std::vector<std::string> LabelLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string word;
    const auto add = [&](std::string piece) {
        if (!lines.empty() && lines.back().size() + 1 + piece.size() <= kAlbumLabelColumns) {
            lines.back() += " " + piece;
            return;
        }
        for (; piece.size() > kAlbumLabelColumns; piece.erase(0, kAlbumLabelColumns))
            lines.push_back(piece.substr(0, kAlbumLabelColumns));
        if (!piece.empty()) lines.push_back(piece);
    };
    for (size_t at = 0; at <= text.size(); at++) {
        if (at < text.size() && text[at] != ' ') {
            word += text[at];
        } else if (!word.empty()) {
            add(word);
            word.clear();
        }
    }
    if (lines.size() <= kAlbumLabelLines) return lines;
    lines.clear();
    for (size_t at = 0; at < text.size() && lines.size() < kAlbumLabelLines;
         at += kAlbumLabelColumns)
        lines.push_back(text.substr(at, kAlbumLabelColumns));
    return lines;
}

std::string WhenText(int64_t time, int64_t now) {
    const int64_t age = now - time;
    if (age < kMinute) return kJustNow;
    if (age < kHour) return ActionText(kMinutesAgo, static_cast<long long>(age / kMinute));
    if (age < kDay) return ActionText(kHoursAgo, static_cast<long long>(age / kHour));
    if (age < kDaysInWords * kDay) return ActionText(kDaysAgo, static_cast<long long>(age / kDay));
    return TimeText(time, "%d %b %Y");
}

const char* HowGone(StepKind how) {
    switch (how) {
        case StepKind::Breed: return kGoneBred;
        case StepKind::Randomise: return kGoneRefilled;
        case StepKind::Paste: return kGonePasted;
        case StepKind::Mutate: return kGoneMutated;
        case StepKind::File: return kGoneChanged;
        default: return kGoneReplaced;
    }
}

void EnterAlbum(App& app) {
    key[KEY_L] = 0;
    if (!app.history) {
        ShowMessage(app, kNoAlbum);
        return;
    }
    app.album.gone = false;
    app.album.page = 0;
    app.mode = Album;
    ReloadAlbum(app);
    app.lastAction = kActionAlbum;
}

void ReloadAlbum(App& app) {
    AlbumShown& album = app.album;
    album.entries.clear();
    album.gonePlaces.clear();
    bool read = false;
    if (app.history) {
        app.history->errorCode = 0;
        // Gone plants may be many: their places only, and each page loads its own plants.
        read = album.gone ? ListGoneGenomes(*app.history, &album.gonePlaces)
                          : ListAlbum(*app.history, &album.entries);
    }
    if (!read) {
        // Half a list is no album: nor is it one to carry should the history go on in memory.
        album.entries.clear();
        album.gonePlaces.clear();
        if (app.history) HistoryReadFailed(app);
        ShowWarning(app, kAlbumUnreadable);
    }
    album.page = std::min(album.page, AlbumPages(Count(album)) - 1);
    album.stale = false;
    DrawAlbumPage(app);
}

void ReturnToAlbum(App& app) {
    app.mode = Album;
    if (app.album.stale) return ReloadAlbum(app);
    if (app.album.image) {
        blit(app.album.image, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
    } else {
        DrawAlbumPage(app);
    }
}

void AlbumHandler(App& app) {
    if (key[KEY_TAB]) {
        key[KEY_TAB] = 0;
        app.album.gone = !app.album.gone;
        app.album.page = 0;
        ReloadAlbum(app);
        app.lastAction = app.album.gone ? kActionGone : kActionAlbum;
    }
    if (key[KEY_PGDN]) {
        key[KEY_PGDN] = 0;
        TurnPage(app, 1);
    }
    if (key[KEY_PGUP]) {
        key[KEY_PGUP] = 0;
        TurnPage(app, -1);
    }
    // A notch up is the page before, as a list scrolls.
    if (const int notches = TakeWheelNotches()) TurnPage(app, -notches);
    if (const int index = EntryFor(app, KEY_C); index >= 0) CopyFromAlbum(app, index);
    if (const int index = EntryFor(app, KEY_K); index >= 0) {
        CopyCodeOf(app, PlantAt(app, index));
        app.lastAction = ActionText(kActionCopiedCodeOf, Named(app, index).c_str());
    }
    // Undo and redo reach the album's steps and every tray's; the page shows what they left.
    if (key[KEY_U]) {
        UndoOrRedo(app);
        if (app.mode == Album) ReloadAlbum(app);
    }
    if (!app.album.gone) {
        if (const int index = EntryFor(app, KEY_DEL); index >= 0) {
            app.album.forgetting = app.album.entries[index].name;
            app.mode = ConfirmForget;
        }
        if (const int index = EntryFor(app, KEY_R); index >= 0)
            return AskRename(app, app.album.entries[index].name);
    }
    if (const int index = EntryFor(app, KEY_P); index >= 0) {
        const std::string named = Named(app, index);
        return EnterPedigreeOfPlant(app, PlantAt(app, index), Album,
                                    ActionText(kActionPedigreeOf, named.c_str()));
    }
    if (key[KEY_A]) {
        if (const int index = IndexUnderPointer(app); index >= 0) return KeepFromAlbum(app, index);
    }
    if (ReadPointer().buttons & 1) {
        // The plant is the one under the pointer when the button is let go.
        WaitForButtonRelease(1);
        if (const int index = IndexUnderPointer(app); index >= 0)
            return EnlargeFromAlbum(app, index);
    }
    if (ReadPointer().buttons & 2) {
        WaitForButtonRelease(2);
        blit(app.trayImage, app.view, 0, 0, 0, 0, app.view->w, app.view->h);
        app.mode = TrayView;
    }
}

void AlbumOverlay(App& app) {
    const AlbumShown& album = app.album;
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack,
                  album.gone ? kGoneHelp : kAlbumHelp);
    textprintf_ex(app.buffer, font, kDigitHelpX, kTrayLineY, kColourWhite, kColourBlack,
                  album.gone ? kGonePage : kAlbumPage, album.page + 1, AlbumPages(Count(album)),
                  Count(album));
    const int index = IndexUnderPointer(app);
    if (index >= 0 && MessageShade(app.message, MessageClock::now()) == 0) {
        std::string text = FullText(app, index, std::time(nullptr));
        if (static_cast<int>(text.size()) > kMessageColumns) text.resize(kMessageColumns);
        textout_ex(app.buffer, font, text.c_str(), kMessageX, kMessageY, kColourWhite,
                   kColourBlack);
    }
}

// Y forgets the entry, as a step undo takes back; N leaves it.
void ConfirmForgetHandler(App& app) {
    if (key[KEY_Y]) {
        key[KEY_Y] = 0;
        key[KEY_N] = 0;
        ShowMessage(app, ActionText(kForgot, app.album.forgetting.c_str()));
        app.lastAction = app.message.text;
        RecordForgetStep(app, app.album.forgetting);
        app.mode = Album;
        ReloadAlbum(app);
    }
    if (key[KEY_N]) {
        key[KEY_N] = 0;
        app.mode = Album;
    }
}

void ConfirmForgetOverlay(App& app) {
    const std::string named = "\"" + app.album.forgetting + "\"";
    textprintf_ex(app.buffer, font, kTextX, kModeLineY, kColourWhite, kColourBlack, kForgetPrompt,
                  named.c_str());
}
