// The gallery's pages: every link relative, so the folder works wherever it is opened.
#include "plant_tool/gallery_pages.h"

#include <algorithm>
#include <ctime>

#include "codes/plant_code.h"
#include "history/pedigree_homes.h"
#include "plant_tool/gallery_html.h"
#include "plant_tool/gallery_pictures.h"

namespace {

// Times in UTC, so a gallery is the same wherever it is built.
std::string TimeText(int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts;
    char text[40];
    // A year too large for std::tm makes gmtime_r return null, and strftime returns 0 when the
    // text does not fit; both fall back to the bare number of seconds. Second 0 gives "1970-01-01
    // 00:00 UTC", and IndexPage counts on the date ending at the first space.
    if (!gmtime_r(&t, &parts) || !std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &parts))
        return std::to_string(seconds);
    return text;
}

// Column, then row, both counted from 0: the remainder by kColumns is the column and the quotient
// the row, so cell kColumns is "0,1".
std::string CellName(int cell) {
    return std::to_string(cell % kColumns) + "," + std::to_string(cell / kColumns);
}

// The same text is the id of a step's list item and the fragment of each link to it, on the
// timeline and the tray pages alike, so both ends change together here.
std::string StepAnchor(int64_t step) {
    return "step-" + std::to_string(step);
}

// The plant's thumbnail as a link to its page; root leads from the page to the folder.
std::string Thumbnail(const GalleryPlant& plant, const std::string& root, const std::string& alt) {
    return "<a href=\"" + root + PlantPageName(plant) + "\"><img src=\"" + root +
           GalleryPictureName(plant, GalleryPictureKind::Small) + "\" alt=\"" + HtmlEscaped(alt) +
           "\" width=\"" + std::to_string(kCellSize) + "\" height=\"" + std::to_string(kCellSize) +
           "\" loading=\"lazy\"></a>";
}

// A tray's plants are indexes into c.plants, and a tray that has any must have kPlantsPerTray of
// them, as the loop reads that many without looking at the size. An empty one gives its story
// instead, escaped.
std::string TrayGrid(const GalleryCollection& c, int t, const std::string& root) {
    const GalleryTray& tray = c.trays[t];
    if (tray.plants.empty())
        return "<p>Tray " + std::to_string(t) + " is not shown: " + HtmlEscaped(tray.story) +
               ".</p>\n";
    std::string html = "<ul class=\"tray\">\n";
    for (int k = 0; k < kPlantsPerTray; k++)
        html += "<li>" +
                Thumbnail(c.plants[tray.plants[k]], root,
                          "Tray " + std::to_string(t) + ", cell " + CellName(k)) +
                "</li>\n";
    return html + "</ul>\n";
}

// Goes by the number of cells, not by which they are: kPlantsPerTray of them is "all cells", a
// single one is "cell 0,0", and more are listed in the step's own order.
std::string CellsText(const StepSummary& step) {
    if (step.cells.size() == kPlantsPerTray) return "all cells";
    std::string text = step.cells.size() == 1 ? "cell" : "cells";
    for (int cell : step.cells) text += " " + CellName(cell);
    return text;
}

// StepTarget and StepText ask this before they use a step's tray: these three kinds lead to the
// album and are told without tray or cells.
bool IsAlbumStep(const StepSummary& s) {
    return s.kind == StepKind::Keep || s.kind == StepKind::Rename || s.kind == StepKind::Forget;
}

// Where the timeline leads for a step: its tray's page at the step, or the album.
std::string StepTarget(const StepSummary& s) {
    if (IsAlbumStep(s)) return "index.html#album";
    return TrayPageName(s.tray) + "#" + StepAnchor(s.id);
}

// i counts in c.steps and c.stepOrigins alike, so the two lists must run in parallel. The whole
// text is escaped once at the end: nothing put into it may be markup or already escaped, and
// callers use the result as it is.
std::string StepText(const GalleryCollection& c, size_t i) {
    const StepSummary& s = c.steps[i];
    std::string text = TimeText(s.time) + ": " + StepKindName(s.kind);
    if (IsAlbumStep(s))
        text += " in the album";
    else
        text += " of tray " + std::to_string(s.tray) + ", " + CellsText(s);
    if (!c.stepOrigins[i].empty()) text += ", " + c.stepOrigins[i];
    if (s.first) text += " (first state)";
    if (s.state == StepState::Undone) text += " (undone)";
    if (s.state == StepState::Dropped) text += " (undone, dropped)";
    return HtmlEscaped(text);
}

// The gallery's plant for a place of a tree, or null when it has no page.
const GalleryPlant* PageOf(const GalleryCollection& c, const PedigreeNode& node) {
    if (!node.present) return nullptr;
    const auto found = c.byKey.find(PlantKey(PlantCode(node.plant)));
    return found == c.byKey.end() ? nullptr : &c.plants[found->second];
}

// Places number the tree generation by generation: 0 the plant, 1 and 2 its parents, 3 to 6 the
// next, 7 to 14 the last one PlantPage asks for. Each generation counts from 1, so place 5 is
// "grandparent 3" and place 9 "great-grandparent 3".
std::string PlaceName(size_t place) {
    if (place == 0) return "the plant";
    if (place <= 2) return "parent " + std::to_string(place);
    if (place <= 6) return "grandparent " + std::to_string(place - 2);
    return "great-grandparent " + std::to_string(place - 6);
}

// Gives finished HTML, so MakingText must not escape it again. The tree may stop short of the
// place, which is tested before it is read. The link names no folder because both pages lie in
// plants/; a parent without a page is named without a link.
std::string ParentLink(const GalleryCollection& c, const GalleryPlant& plant, size_t place) {
    if (plant.tree.size() <= place) return "a plant the history does not hold";
    const GalleryPlant* page = PageOf(c, plant.tree[place]);
    const std::string where = HtmlEscaped(HomeText(plant.tree[place]));
    if (!page) return PlaceName(place) + " (" + where + ")";
    return "<a href=\"" + page->key + ".html\">" + PlaceName(place) + "</a> (" + where + ")";
}

// Gives finished HTML for a plant's page, so its link to the timeline starts one folder up. A
// missing history is told apart from one that does not hold this plant, and only past both tests
// are the step and kind used.
std::string MakingText(const GalleryCollection& c, const GalleryPlant& p) {
    const PlantMaking& m = p.making;
    if (!c.hasHistory) return "Not known: the Save folder has no history.";
    if (!m.known) return "Not known: the history does not hold it.";
    const std::string step = " (<a href=\"../timeline.html#" + StepAnchor(m.step) + "\">step " +
                             std::to_string(m.step) + "</a>)";
    switch (m.kind) {
        case StepKind::Breed:
            return "Bred from " + ParentLink(c, p, 1) + " and " + ParentLink(c, p, 2) + step + ".";
        case StepKind::Mutate:
            return "A mutant of " + ParentLink(c, p, 1) + " at strength " +
                   std::to_string(m.strength) + step + ".";
        case StepKind::Paste: return "Pasted in from the clipboard" + step + ".";
        case StepKind::Randomise: return "Random" + step + ".";
        case StepKind::File: return "Read from a tray file" + step + ".";
        case StepKind::Damaged: return "Random, in place of a damaged tray file" + step + ".";
        case StepKind::Unread:
            return "Random, in place of a tray file that could not be read" + step + ".";
        // Album steps give an empty text. They are listed instead of falling to a default, so a
        // compiler that checks switches over an enum can report a kind added later.
        case StepKind::Keep:
        case StepKind::Rename:
        case StepKind::Forget: break;
    }
    return "";
}

// Lists the places first to last, both included, as far as the tree reaches. Absent places are
// skipped but the others keep their number: without place 3 the list starts at "grandparent 2".
// With no one present the result is empty, by which PlantPage leaves out the heading. The "../"
// fits pages in plants/ only.
std::string Generation(const GalleryCollection& c, const GalleryPlant& p, size_t first,
                       size_t last) {
    std::string html;
    for (size_t place = first; place <= last && place < p.tree.size(); place++) {
        const PedigreeNode& node = p.tree[place];
        if (!node.present) continue;
        const GalleryPlant* page = PageOf(c, node);
        html += "<li>";
        if (page) html += Thumbnail(*page, "../", PlaceName(place));
        html += "<span class=\"name\">" + PlaceName(place) + ": " + HtmlEscaped(HomeText(node)) +
                (node.bred ? "" : ", of unknown origin") + "</span></li>\n";
    }
    if (html.empty()) return "";
    return "<ul class=\"generation\">\n" + html + "</ul>\n";
}

// Plain text, as PageStart escapes it. Only the first home counts. "in the album as Fern" becomes
// "Fern, in the album"; any other home has its first four characters replaced by "Tray", so it
// must be at least that long, or substr throws.
std::string PlantTitle(const GalleryPlant& p) {
    if (p.homes.empty()) return "Plant " + p.key + ", gone";
    const std::string album = "in the album as ";
    if (p.homes[0].compare(0, album.size(), album) == 0)
        return p.homes[0].substr(album.size()) + ", in the album";
    return "Tray" + p.homes[0].substr(4);
}

}  // namespace

std::string TrayPageName(int tray) {
    return "tray" + std::to_string(tray) + ".html";
}

std::string PlantPageName(const GalleryPlant& plant) {
    return std::string("plants/") + plant.key + ".html";
}

std::string PlantCodeName(const GalleryPlant& plant) {
    return std::string("plants/") + plant.key + ".txt";
}

// Place 0 is the plant itself. PlantPage and PicturesToDraw both ask this, so a page refers to a
// provenance picture exactly when one belongs in the folder.
bool HasProvenance(const GalleryPlant& plant) {
    return !plant.tree.empty() && plant.tree[0].bred;
}

std::string IndexPage(const GalleryCollection& c) {
    std::string html = PageStart("Plant gallery", "");
    for (int t = 0; t < kTrayCount; t++) {
        html += "<section>\n<h2><a href=\"" + TrayPageName(t) + "\">Tray " + std::to_string(t) +
                "</a></h2>\n";
        html += TrayGrid(c, t, "") + "</section>\n";
    }
    html += "<section>\n<h2 id=\"album\">Album</h2>\n";
    if (c.album.empty()) {
        html += "<p>The album is empty.</p>\n";
    } else {
        html += "<ul class=\"plants\">\n";
        for (const GalleryAlbumEntry& e : c.album) {
            const GalleryPlant& p = c.plants[e.plant];
            // The date is never broken at its hyphens, however narrow the album's column.
            const std::string when = TimeText(e.kept);
            // Without a space find gives npos, which min cuts to the length, so the second substr
            // gives an empty text rather than throwing. For "1970-01-01 00:00 UTC" day is 10.
            const size_t day = std::min(when.find(' '), when.size());
            std::string from = "kept <span class=\"when\">" + HtmlEscaped(when.substr(0, day)) +
                               "</span>" + HtmlEscaped(when.substr(day));
            if (e.tray >= 0)
                from += " from tray " + std::to_string(e.tray) + " (" + CellName(e.cell) + ")";
            html += "<li>" + Thumbnail(p, "", e.name) + "<span class=\"name\">" +
                    HtmlEscaped(e.name) + "</span><span class=\"name\">" + from + "</span></li>\n";
        }
        html += "</ul>\n";
    }
    html += "</section>\n";
    return html + PageEnd();
}

std::string TrayPage(const GalleryCollection& c, int t) {
    std::string html = PageStart("Tray " + std::to_string(t), "");
    html += TrayGrid(c, t, "");
    html += "<section>\n<h2>Steps of this tray, newest first</h2>\n";
    std::string steps;
    // The test comes before the decrement, so the body sees the last index down to 0 and an empty
    // list is never entered; a test for i >= 0 would always hold, as i is unsigned.
    for (size_t i = c.steps.size(); i-- > 0;) {
        if (c.steps[i].tray != t) continue;
        steps += "<li id=\"" + StepAnchor(c.steps[i].id) + "\">Step " +
                 std::to_string(c.steps[i].id) + ", " + StepText(c, i) + "</li>\n";
    }
    html += steps.empty() ? "<p>The history holds no step of this tray.</p>\n"
                          : "<ul class=\"steps\">\n" + steps + "</ul>\n";
    html += "</section>\n";
    return html + PageEnd();
}

std::string PlantPage(const GalleryCollection& c, const GalleryPlant& p) {
    std::string html = PageStart(PlantTitle(p), "../", true);
    // The page lies in plants/ beside these files, so bare names reach them; they must match
    // GalleryPictureName and PlantCodeName, under which the files are written.
    const std::string svg = p.key + ".svg", png = p.key + ".png", txt = p.key + ".txt";
    html += "<picture><source srcset=\"" + svg +
            "\" type=\"image/svg+xml\"><img class=\"large\" "
            "src=\"" +
            png + "\" alt=\"The plant, large\" width=\"" + std::to_string(kGalleryPlantWidth) +
            "\" height=\"" + std::to_string(kGalleryPlantHeight) +
            "\" loading=\"lazy\"></picture>\n";
    html += "<section>\n<h2>Where it is</h2>\n<ul>\n";
    if (p.homes.empty()) html += "<li>In no tray: gone</li>\n";
    for (const std::string& home : p.homes) html += "<li>" + HtmlEscaped(home) + "</li>\n";
    html += "</ul>\n</section>\n";
    html += "<section>\n<h2>Plant code</h2>\n";
    html += "<textarea id=\"code\" readonly rows=\"4\" aria-label=\"The plant code\">" +
            HtmlEscaped(p.code) + "</textarea>\n";
    // data-copy holds the textarea's id, so the two are renamed together.
    html +=
        "<p><button type=\"button\" data-copy=\"code\">Copy</button> "
        "<span id=\"code-said\" role=\"status\"></span></p>\n";
    html += "<p class=\"downloads\"><a href=\"" + txt + "\" download>Code as text</a> <a href=\"" +
            svg + "\" download>SVG picture</a> <a href=\"" + png +
            "\" download>PNG picture</a></p>\n";
    html += "</section>\n";
    html += "<section>\n<h2>How it came to be</h2>\n<p>" + MakingText(c, p) + "</p>\n</section>\n";
    if (!p.tree.empty()) {
        html += "<section>\n<h2>Pedigree</h2>\n";
        const std::string parents = Generation(c, p, 1, 2), grand = Generation(c, p, 3, 6),
                          great = Generation(c, p, 7, 14);
        if (parents.empty()) html += "<p>Its parents are not known.</p>\n";
        if (!parents.empty()) html += "<h3>Parents</h3>\n" + parents;
        if (!grand.empty()) html += "<h3>Grandparents</h3>\n" + grand;
        if (!great.empty()) html += "<h3>Great-grandparents</h3>\n" + great;
        html += "</section>\n";
    }
    if (HasProvenance(p)) {
        html +=
            "<section>\n<h2>Provenance</h2>\n<p>Each segment coloured by where its "
            "chromosome came from: parent 1 red, parent 2 blue, a fresh chromosome white, "
            "one a mutation changed magenta.</p>\n";
        html += "<img src=\"" + p.key +
                "-provenance.png\" alt=\"Its family tree, each segment "
                "coloured by origin\" width=\"" +
                std::to_string(kGalleryProvenanceWidth) + "\" height=\"" +
                std::to_string(kGalleryProvenanceHeight) + "\" loading=\"lazy\">\n</section>\n";
    }
    return html + PageEnd();
}

std::string TimelinePage(const GalleryCollection& c) {
    std::string html = PageStart("Timeline", "");
    if (c.steps.empty()) {
        html += c.hasHistory ? "<p>The history holds no step.</p>\n"
                             : "<p>The Save folder has no history.</p>\n";
        return html + PageEnd();
    }
    html += "<p>Every step of the history, newest first; each leads to its tray's page.</p>\n";
    html += "<ul class=\"steps\">\n";
    for (size_t i = c.steps.size(); i-- > 0;) {
        const StepSummary& s = c.steps[i];
        // This id is where the step link of a plant's page lands, while the item's own link goes
        // on to the tray's page or the album.
        html += "<li id=\"" + StepAnchor(s.id) + "\"><a href=\"" + StepTarget(s) + "\">Step " +
                std::to_string(s.id) + "</a>, " + StepText(c, i) + "</li>\n";
    }
    html += "</ul>\n";
    return html + PageEnd();
}
