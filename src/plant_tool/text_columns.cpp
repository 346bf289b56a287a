// Aligned columns: widths measured over every row first, then each line padded to them.
#include "plant_tool/text_columns.h"

#include <algorithm>

namespace {

// Builds one string from rows of fields: it first finds which columns hold any text, then settles
// the widths, and only then writes lines, since padding an early row may depend on a later one.
constexpr char kColumnGap[] = "  ";

}  // namespace

std::string FormatColumns(const std::vector<std::vector<std::string>>& rows,
                          const std::vector<Column>& columns) {
    std::vector<size_t> widths(columns.size(), 0);
    std::vector<bool> used(columns.size(), false);
    for (size_t k = 0; k < columns.size(); k++) widths[k] = columns[k].least;
    for (const auto& row : rows)
        for (size_t k = 0; k < row.size() && k < columns.size(); k++)
            used[k] = used[k] || !row[k].empty();
    // A field longer than a nonzero most is passed over here: with most 10, fields of 4 and 25
    // characters give width 4, and the longer one overruns its own line.
    for (const auto& row : rows)
        for (size_t k = 0; k < row.size() && k < columns.size(); k++)
            if (columns[k].most == 0 || row[k].size() <= columns[k].most)
                widths[k] = std::max(widths[k], row[k].size());
    std::string text;
    for (const auto& row : rows) {
        std::string line;
        bool started = false;
        for (size_t k = 0; k < row.size(); k++) {
            if (k < used.size() && !used[k]) continue;
            const size_t width = k < widths.size() ? widths[k] : 0;
            // The sizes are unsigned, so subtracting without this test would wrap to a huge pad
            // for an overlong field.
            const size_t pad = width > row[k].size() ? width - row[k].size() : 0;
            if (started) line += kColumnGap;
            started = true;
            const bool right = k < columns.size() && columns[k].right;
            line += right ? std::string(pad, ' ') + row[k] : row[k] + std::string(pad, ' ');
        }
        // For a line of nothing but spaces the search returns npos, and npos + 1 is 0, so the
        // whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}
