// Reading plain decimal integers, pairs of them and seconds, every one under the same rules.
#include "plant_tool/number_reader.h"

#include <cstdlib>

namespace {

// Nine significant digits keep strtol inside the range of an int; leading zeros keep a
// number plain and do not count.
constexpr size_t kMaxIntegerLength = 9;
// Seven digits hold the longest time limit, a million seconds; nine more its fraction.
constexpr size_t kMaxWholeSecondsLength = 7;
constexpr size_t kMaxFractionLength = 9;

bool AllDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

bool ReadInteger(const std::string& text, Range range, int* value) {
    if (text.empty() || !AllDigits(text)) return false;
    const size_t significant = text.find_first_not_of('0');
    if (significant != std::string::npos && text.size() - significant > kMaxIntegerLength)
        return false;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    if (v < range.low || v > range.high) return false;
    *value = static_cast<int>(v);
    return true;
}

bool ReadPair(const std::string& text, char separator, Range first, Range second, int* a, int* b) {
    const size_t at = text.find(separator);
    if (at == std::string::npos) return false;
    int x = 0;
    int y = 0;
    if (!ReadInteger(text.substr(0, at), first, &x) ||
        !ReadInteger(text.substr(at + 1), second, &y))
        return false;
    *a = x;
    *b = y;
    return true;
}

bool ReadSeconds(const std::string& text, double most, double* seconds) {
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const bool hasPoint = point != std::string::npos;
    const std::string fraction = hasPoint ? text.substr(point + 1) : "";
    if (whole.empty() || whole.size() > kMaxWholeSecondsLength) return false;
    if (fraction.size() > kMaxFractionLength || (hasPoint && fraction.empty())) return false;
    if (!AllDigits(whole + fraction)) return false;
    const double v = std::strtod(text.c_str(), nullptr);
    if (!(v > 0) || v > most) return false;
    *seconds = v;
    return true;
}
