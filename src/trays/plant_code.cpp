// Writing and reading plant codes: the plant's fields as bits, in checked blocks of symbols.
#include "trays/plant_code.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "trays/code_bits.h"
#include "trays/code_check.h"
#include "trays/code_fields.h"

namespace {

// 64 characters that chat programs and mail leave alone: no markup (* _ ~ `), no
// punctuation that links or mentions are made of (. : / @ #), no dash that becomes a dash.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+=";
constexpr size_t kTagLength = sizeof kPlantCodeTag - 1;
// The tag and the version character come before the blocks.
constexpr size_t kHeadLength = kTagLength + 1;

constexpr char kNoPlantCode[] = "The text holds no plant code";
constexpr char kDamagedAt[] = "The plant code is damaged at character %zu";
constexpr char kLaterVersion[] =
    "The plant code is of a later version (%c), or damaged at character %zu";

// The number of data symbols, 5 bits to a symbol with a bit saying whether more follow.
constexpr unsigned kLengthGroupBits = 5;
constexpr unsigned kMaxLengthGroups = 7;
constexpr uint32_t kLengthGroupMask = (1u << kLengthGroupBits) - 1;

unsigned LengthGroups(uint64_t length) {
    unsigned groups = 1;
    while (length >> (kLengthGroupBits * groups)) groups++;
    return groups;
}

std::string Damaged(CodeReading* reading, size_t at) {
    char text[128];
    std::snprintf(text, sizeof text, kDamagedAt, at);
    reading->damagedAt = at;
    return text;
}

// The character (from 1) holding data symbol j.
size_t CharacterOfData(size_t j) {
    return kHeadLength + j / kCodeBlockData * kCodeBlockSize + j % kCodeBlockData + 1;
}

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// White space and invisible characters that chat programs and editors put into text, in
// UTF-8: no-break spaces, the spaces of U+2000 to U+200B, line and paragraph separators,
// the next-line character and the byte order mark.
constexpr const char* kWideWhiteSpace[] = {
    "\xc2\xa0",     "\xc2\x85",     "\xe2\x80\x80", "\xe2\x80\x81", "\xe2\x80\x82", "\xe2\x80\x83",
    "\xe2\x80\x84", "\xe2\x80\x85", "\xe2\x80\x86", "\xe2\x80\x87", "\xe2\x80\x88", "\xe2\x80\x89",
    "\xe2\x80\x8a", "\xe2\x80\x8b", "\xe2\x80\xa8", "\xe2\x80\xa9", "\xe2\x80\xaf", "\xe2\x81\x9f",
    "\xe2\x81\xa0", "\xe3\x80\x80", "\xef\xbb\xbf"};

// The length of the white space at text[i], 0 when there is none.
size_t WhiteSpaceAt(const std::string& text, size_t i) {
    if (IsWhiteSpace(text[i])) return 1;
    if (static_cast<unsigned char>(text[i]) < 0x80) return 0;
    for (const char* space : kWideWhiteSpace) {
        const size_t n = std::strlen(space);
        if (text.compare(i, n, space) == 0) return n;
    }
    return 0;
}

// Reading a code a step at a time: each step goes on, or says why not in the reading.
struct CodeReader {
    const std::string& code;
    CodeReading* reading;

    bool DamagedAt(size_t at) {
        reading->message = Damaged(reading, at);
        return false;
    }

    // The tag and the version.
    bool Head() {
        if (code.compare(0, kTagLength, kPlantCodeTag) != 0) {
            reading->message = kNoPlantCode;
            return false;
        }
        reading->isCode = true;
        if (code.size() <= kTagLength) return DamagedAt(kTagLength);
        const char version = code[kTagLength];
        if (version == kPlantCodeVersion) return true;
        if (version < kPlantCodeVersion || version > '9') return DamagedAt(kHeadLength);
        char message[128];
        std::snprintf(message, sizeof message, kLaterVersion, version, kHeadLength);
        reading->damagedAt = kHeadLength;
        reading->message = message;
        return false;
    }

    // The symbols the characters after the head stand for.
    bool Symbols(std::vector<uint8_t>* body) {
        int symbolOf[256];
        for (int& s : symbolOf) s = -1;
        for (int s = 0; s < 64; s++) symbolOf[static_cast<unsigned char>(kAlphabet[s])] = s;
        body->reserve(code.size() - kHeadLength);
        for (size_t i = kHeadLength; i < code.size(); i++) {
            const int symbol = symbolOf[static_cast<unsigned char>(code[i])];
            if (symbol < 0) return DamagedAt(i + 1);
            body->push_back(static_cast<uint8_t>(symbol));
        }
        return true;
    }

    // Every block checked, first to last; *data their data symbols.
    bool Blocks(const std::vector<uint8_t>& body, std::vector<uint8_t>* data) {
        // Every block holds at least one data symbol besides its checks.
        const size_t last = body.size() % kCodeBlockSize;
        if (body.empty() || (last > 0 && last <= kCodeBlockChecks)) return DamagedAt(code.size());
        data->reserve(body.size());
        for (size_t begin = 0, index = 0; begin < body.size(); begin += kCodeBlockSize, index++) {
            const size_t size = std::min(kCodeBlockSize, body.size() - begin);
            const BlockCheck check = CheckBlock(body.data() + begin, size, index);
            if (!check.sound) return DamagedAt(kHeadLength + begin + check.at + 1);
            data->insert(data->end(), body.begin() + begin,
                         body.begin() + begin + size - kCodeBlockChecks);
        }
        return true;
    }

    // The count of data symbols, the plant's fields, and nothing but zero bits after them.
    bool Data(const std::vector<uint8_t>& data, Plant* plant) {
        BitReader in;
        in.symbols = &data;
        // The character the reading stopped in; past the last data symbol, the code's end.
        const auto stoppedAt = [&] { return std::min(CharacterOfData(in.Symbol()), code.size()); };
        uint64_t length = 0;
        for (unsigned g = 0;; g++) {
            uint32_t more = 0, group = 0;
            // A leading group of zeros would be a second form of the same number.
            if (g == kMaxLengthGroups || !in.Read(1, &more) || !in.Read(kLengthGroupBits, &group) ||
                (g == 0 && more && group == 0))
                return DamagedAt(stoppedAt());
            length = length << kLengthGroupBits | group;
            if (!more) break;
        }
        // Symbols lost or added: the damage shows where the code ends.
        if (length != data.size()) return DamagedAt(code.size());
        if (!ReadPlantFields(&in, plant)) return DamagedAt(stoppedAt());
        uint32_t rest = 0;
        if (in.Remaining() >= kSymbolBits ||
            !in.Read(static_cast<unsigned>(in.Remaining()), &rest) || rest != 0)
            return DamagedAt(CharacterOfData(data.size() - 1));
        return true;
    }
};

}  // namespace

std::string CodeCharacters(const std::string& text) {
    std::string code;
    code.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t space = WhiteSpaceAt(text, i);
        if (space == 0) code += text[i];
        i += space ? space : 1;
    }
    return code;
}

std::string PlantCode(const Plant& plant) {
    BitWriter fields;
    WritePlantFields(plant, &fields);
    fields.Finish();

    // The count of data symbols leads them, and counts its own symbols too.
    const uint64_t fieldSymbols = fields.symbols.size();
    uint64_t length = fieldSymbols + 1;
    while (LengthGroups(length) + fieldSymbols != length)
        length = LengthGroups(length) + fieldSymbols;
    BitWriter data;
    for (unsigned g = LengthGroups(length); g-- > 0;) {
        data.Write(g > 0, 1);
        data.Write(static_cast<uint32_t>(length >> (kLengthGroupBits * g)) & kLengthGroupMask,
                   kLengthGroupBits);
    }
    data.symbols.insert(data.symbols.end(), fields.symbols.begin(), fields.symbols.end());

    std::vector<uint8_t> body;
    body.reserve(data.symbols.size() + data.symbols.size() / kCodeBlockData * 2 + 2);
    for (size_t begin = 0, index = 0; begin < data.symbols.size();
         begin += kCodeBlockData, index++) {
        const size_t end = std::min(begin + kCodeBlockData, data.symbols.size());
        const size_t start = body.size();
        body.insert(body.end(), data.symbols.begin() + begin, data.symbols.begin() + end);
        AppendBlockChecks(&body, start, index);
    }
    std::string code = kPlantCodeTag;
    code += kPlantCodeVersion;
    code.reserve(code.size() + body.size());
    for (uint8_t symbol : body) code += kAlphabet[symbol];
    return code;
}

CodeReading ReadPlantCode(const std::string& text) {
    CodeReading reading;
    const std::string code = CodeCharacters(text);
    CodeReader reader{code, &reading};
    std::vector<uint8_t> body, data;
    Plant plant(Plant::Blank);
    if (!reader.Head() || !reader.Symbols(&body) || !reader.Blocks(body, &data) ||
        !reader.Data(data, &plant))
        return reading;
    reading.ok = true;
    reading.plant = std::move(plant);
    return reading;
}
