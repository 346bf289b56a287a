// The gallery's pages as text: HTML escaping and the head and foot every page shares.
#pragma once

#include <string>

// The style sheet and the Copy buttons' script, files of the gallery's own folder.
constexpr char kGalleryStyleName[] = "gallery.css";
constexpr char kGalleryScriptName[] = "copy.js";

// text with &, <, >, " and ' written as entities, safe inside an element or a quoted attribute.
std::string HtmlEscaped(const std::string& text);

// A page's start up to its <main>: the policy that lets the page load only files of the
// gallery's folder, its title, the style sheet, the script when the page has a Copy button,
// and the links to the index and the timeline. root leads from the page to the folder ("" or
// "../"); title is plain text.
std::string PageStart(const std::string& title, const std::string& root, bool withScript = false);
// The page's end after its <main>.
std::string PageEnd();
