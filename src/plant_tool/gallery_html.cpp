// HTML text of the gallery: escaping, and the frame of every page.
#include "plant_tool/gallery_html.h"

namespace {

// Files of the folder only: no font, script, style or picture from anywhere else, and no
// inline script or style, so the pages stay what the folder holds wherever they are opened.
constexpr char kPolicy[] =
    "default-src 'self'; img-src 'self'; script-src 'self'; style-src 'self'; "
    "object-src 'none'; base-uri 'none'; form-action 'none'";

}  // namespace

std::string HtmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string PageStart(const std::string& title, const std::string& root, bool withScript) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<meta http-equiv=\"Content-Security-Policy\" content=\"";
    page += kPolicy;
    page += "\">\n<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
    page += "<title>" + HtmlEscaped(title) + "</title>\n";
    page += "<link rel=\"stylesheet\" href=\"" + root + kGalleryStyleName + "\">\n";
    if (withScript) page += "<script src=\"" + root + kGalleryScriptName + "\" defer></script>\n";
    page += "</head>\n<body>\n<header>\n<nav aria-label=\"Gallery\">";
    page += "<a href=\"" + root + "index.html\">Trays and album</a> ";
    page += "<a href=\"" + root + "timeline.html\">Timeline</a></nav>\n";
    page += "<h1>" + HtmlEscaped(title) + "</h1>\n</header>\n<main>\n";
    return page;
}

std::string PageEnd() {
    return "</main>\n</body>\n</html>\n";
}
