// The album view's pages: where its cells lie and what their labels say.
#pragma once

#include <cstdint>
#include <string>

#include "history/history_store.h"
#include "shell/app.h"

// A page is five rows of ten cells, each cell of the tray's size with its label beneath, four
// lines of nine characters of the 8-pixel font, so neighbouring labels never touch: a name of
// kAlbumNameMost characters fits whole.
constexpr int kAlbumColumns = 10;
constexpr int kAlbumRows = 5;
constexpr int kAlbumPerPage = kAlbumColumns * kAlbumRows;
constexpr int kAlbumLabelLines = 4;
constexpr int kAlbumLabelColumns = 9;
constexpr int kAlbumRowHeight = 80 + kAlbumLabelLines * 8;

// How many pages count entries fill: one at least, an empty one.
int AlbumPages(int count);
// The place on the page (0 to kAlbumPerPage - 1) of the cell or label under the point, or -1.
int AlbumPlaceAt(int x, int y);
// A label's lines: the text wrapped at its spaces into lines of kAlbumLabelColumns (a word too
// long for a line is cut), or cut into whole lines where wrapping needs more lines than there
// are; at most kAlbumLabelLines.
std::vector<std::string> LabelLines(const std::string& text);

// When, as a gone plant's label says it: "just now", "3 min ago", "5 h ago", "2 d ago", then
// the date ("03 Jan 2027"); from seconds since 1970, now by the same clock.
std::string WhenText(int64_t time, int64_t now);
// How a plant left its tray, as its label says it: "refilled", "bred over".
const char* HowGone(StepKind how);

// L in the tray view: the album's first page.
void EnterAlbum(App& app);
// Reads the album again and draws the page on show (the last one when fewer are left).
void ReloadAlbum(App& app);
// From a plant enlarged or a pedigree: the page as it was.
void ReturnToAlbum(App& app);
