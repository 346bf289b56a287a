// The gallery's style sheet and the script of its Copy buttons, as the folder holds them.
#pragma once

// Dark like the program's screen; every grid shrinks its cells with the window, so nothing
// is wider than a 360-pixel phone, and focus is drawn plainly for keyboard users.
constexpr char kGalleryStyle[] =
    "html { background: #202020; color: #e8e8e8; font: 16px/1.4 sans-serif; }\n"
    "body { margin: 0 auto; padding: 0 12px 24px; max-width: 1200px; "
    "overflow-wrap: anywhere; }\n"
    "a { color: #9fd0ff; }\n"
    "a:focus-visible, button:focus-visible, textarea:focus-visible { outline: 3px solid "
    "#ffcc33; outline-offset: 2px; }\n"
    "nav a { margin-right: 1em; }\n"
    "h1 { font-size: 1.6em; margin: 12px 0; }\n"
    "h2 { font-size: 1.25em; margin: 20px 0 8px; }\n"
    "img { display: block; max-width: 100%; height: auto; }\n"
    ".tray { display: grid; grid-template-columns: repeat(10, minmax(0, 80px)); gap: 0; "
    "margin: 0; padding: 0; list-style: none; }\n"
    ".tray li, .plants li { margin: 0; padding: 0; }\n"
    ".tray a { display: block; }\n"
    ".plants { display: grid; grid-template-columns: repeat(auto-fill, minmax(96px, 1fr)); "
    "gap: 8px; margin: 0; padding: 0; list-style: none; }\n"
    ".plants img { width: 80px; }\n"
    ".name { display: block; font-size: 0.9em; }\n"
    ".when { white-space: nowrap; }\n"
    ".large { max-width: 100%; }\n"
    ".generation { display: flex; flex-wrap: wrap; gap: 8px; margin: 0 0 8px; padding: 0; "
    "list-style: none; }\n"
    ".generation li { width: 96px; font-size: 0.85em; }\n"
    ".generation img { width: 80px; }\n"
    "textarea { box-sizing: border-box; width: 100%; min-height: 5em; background: #101010; "
    "color: #e8e8e8; font: 13px monospace; }\n"
    "button { font: inherit; padding: 4px 12px; }\n"
    ".steps { padding-left: 1.2em; }\n"
    ".steps li { margin-bottom: 4px; }\n"
    ".downloads a { margin-right: 1em; }\n";

// Copy: the page's own code onto the clipboard, through the clipboard's interface where the
// page may use it, else the selected text and the older copy command (a page opened from
// file:// may have only that).
constexpr char kGalleryScript[] =
    "\"use strict\";\n"
    "document.addEventListener(\"DOMContentLoaded\", function () {\n"
    "  document.querySelectorAll(\"button[data-copy]\").forEach(function (button) {\n"
    "    button.addEventListener(\"click\", function () {\n"
    "      var box = document.getElementById(button.getAttribute(\"data-copy\"));\n"
    "      var said = document.getElementById(button.getAttribute(\"data-copy\") + \"-said\");\n"
    "      var tell = function (copied) {\n"
    "        if (said) said.textContent = copied ? \"Copied.\" : \"Select the code and copy "
    "it.\";\n"
    "      };\n"
    "      var select = function () {\n"
    "        box.focus();\n"
    "        box.select();\n"
    "        var copied = false;\n"
    "        try { copied = document.execCommand(\"copy\"); } catch (e) { copied = false; }\n"
    "        tell(copied);\n"
    "      };\n"
    "      if (navigator.clipboard && navigator.clipboard.writeText) {\n"
    "        navigator.clipboard.writeText(box.value).then(function () { tell(true); }, select);\n"
    "      } else {\n"
    "        select();\n"
    "      }\n"
    "    });\n"
    "  });\n"
    "});\n";
