// Lines of fields printed in aligned columns, each as wide as its widest field.
#pragma once

#include <string>
#include <vector>

struct Column {
    // Numbers stand to the right of their column, words to the left.
    bool right = false;
    // A field wider than this widens only its own line, so that one long list of cells does
    // not push every other line; 0 for no limit.
    size_t most = 0;
    // The column is never narrower, so that it stays put whatever the rows hold.
    size_t least = 0;
};

// Each row's fields joined by two spaces, padded to their column's width; a column empty in
// every row is left out, and no line ends in spaces.
std::string FormatColumns(const std::vector<std::vector<std::string>>& rows,
                          const std::vector<Column>& columns);
