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
};

// Each row's fields joined by two spaces, padded to their column's width; an empty field of
// the last columns leaves nothing behind, and no line ends in spaces.
std::string FormatColumns(const std::vector<std::vector<std::string>>& rows,
                          const std::vector<Column>& columns);
