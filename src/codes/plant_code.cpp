// Writing and reading plant codes: the plant's fields as bits, in checked blocks of symbols.
#include "codes/plant_code.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "codes/code_bits.h"
#include "codes/code_check.h"
#include "codes/code_fields.h"
#include "files/byte_hash.h"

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
constexpr char kTooLongForVersion[] =
    "The plant code is too long for version %c (make it anew), or damaged at character %zu";

// The number of data symbols, 5 bits to a symbol with a bit saying whether more follow.
constexpr unsigned kLengthGroupBits = 5;
constexpr unsigned kMaxLengthGroups = 7;
constexpr uint32_t kLengthGroupMask = (1u << kLengthGroupBits) - 1;

unsigned LengthGroups(uint64_t length) {
    unsigned groups = 1;
    while (length >> (kLengthGroupBits * groups)) groups++;
    return groups;
}

// The count of data symbols, which counts the groups that hold it too (a group is a symbol).
uint64_t DataLength(uint64_t fieldSymbols, uint64_t checkSymbols) {
    const uint64_t rest = fieldSymbols + checkSymbols;
    uint64_t length = rest + 1;
    while (LengthGroups(length) + rest != length) length = LengthGroups(length) + rest;
    return length;
}

uint64_t BlocksOf(uint64_t dataSymbols) {
    return (dataSymbols + kCodeBlockData - 1) / kCodeBlockData;
}

// A long code ends in a check of the whole of its data before it: the high 60 bits of their
// hash. Blocks count their numbers modulo 4096 only; any other order of them fails here.
constexpr size_t kWholeCheckSymbols = 10;

std::vector<uint8_t> WholeCheck(const uint8_t* data, size_t size) {
    ByteHash hash;
    hash.Add(data, size);
    std::vector<uint8_t> check(kWholeCheckSymbols);
    const uint64_t bits = hash.value >> (64 - kSymbolBits * kWholeCheckSymbols);
    for (size_t i = 0; i < kWholeCheckSymbols; i++)
        check[i] = static_cast<uint8_t>(bits >> (kSymbolBits * (kWholeCheckSymbols - 1 - i)) & 63);
    return check;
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
    // Of a code whose version is known.
    char version = kPlantCodeVersion;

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
        version = code[kTagLength];
        if (version == kPlantCodeVersion || version == kLongPlantCodeVersion) return true;
        if (version < kPlantCodeVersion || version > '9') return DamagedAt(kHeadLength);
        return Refused(kLaterVersion);
    }

    // Refused with a message that names the version and its place.
    bool Refused(const char* format) {
        char message[128];
        std::snprintf(message, sizeof message, format, version, kHeadLength);
        reading->damagedAt = kHeadLength;
        reading->message = message;
        return false;
    }

    BlockNumbers Numbers() const {
        return version == kLongPlantCodeVersion ? BlockNumbers::TwoSymbols
                                                : BlockNumbers::OneSymbol;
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
        // Each version holds codes of its own lengths only.
        const bool shortCode =
            (body.size() + kCodeBlockSize - 1) / kCodeBlockSize <= kShortCodeBlocks;
        if (version == kPlantCodeVersion && !shortCode) return Refused(kTooLongForVersion);
        if (version == kLongPlantCodeVersion && shortCode) return DamagedAt(kHeadLength);
        data->reserve(body.size());
        for (size_t begin = 0, index = 0; begin < body.size(); begin += kCodeBlockSize, index++) {
            const size_t size = std::min(kCodeBlockSize, body.size() - begin);
            const BlockCheck check = CheckBlock(body.data() + begin, size, index, Numbers());
            if (!check.sound) return DamagedAt(kHeadLength + begin + check.at + 1);
            data->insert(data->end(), body.begin() + begin,
                         body.begin() + begin + size - kCodeBlockChecks);
        }
        return true;
    }

    // The count of data symbols, the plant's fields, and nothing but zero bits after them; in
    // a long code, the whole-code check after those.
    bool Data(std::vector<uint8_t>* symbols, Plant* plant) {
        std::vector<uint8_t>& data = *symbols;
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
        if (version == kLongPlantCodeVersion) {
            const size_t groups = in.Symbol();
            const size_t fields = data.size() - kWholeCheckSymbols;
            // A plant whose code fits the short version has no long one.
            if (data.size() < groups + kWholeCheckSymbols ||
                BlocksOf(DataLength(fields - groups, 0)) <= kShortCodeBlocks)
                return DamagedAt(kHeadLength);
            if (!std::equal(data.begin() + fields, data.end(),
                            WholeCheck(data.data(), fields).begin()))
                return DamagedAt(CharacterOfData(fields));
            data.resize(fields);
        }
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

    // The count of data symbols leads them, and counts its own symbols too; a code too long
    // for the short version holds the whole-code check besides.
    const uint64_t fieldSymbols = fields.symbols.size();
    const bool shortCode = BlocksOf(DataLength(fieldSymbols, 0)) <= kShortCodeBlocks;
    const uint64_t length = DataLength(fieldSymbols, shortCode ? 0 : kWholeCheckSymbols);
    BitWriter data;
    for (unsigned g = LengthGroups(length); g-- > 0;) {
        data.Write(g > 0, 1);
        data.Write(static_cast<uint32_t>(length >> (kLengthGroupBits * g)) & kLengthGroupMask,
                   kLengthGroupBits);
    }
    data.symbols.insert(data.symbols.end(), fields.symbols.begin(), fields.symbols.end());
    if (!shortCode) {
        const std::vector<uint8_t> check = WholeCheck(data.symbols.data(), data.symbols.size());
        data.symbols.insert(data.symbols.end(), check.begin(), check.end());
    }

    const BlockNumbers numbers = shortCode ? BlockNumbers::OneSymbol : BlockNumbers::TwoSymbols;
    std::vector<uint8_t> body;
    body.reserve(data.symbols.size() + data.symbols.size() / kCodeBlockData * 2 + 2);
    for (size_t begin = 0, index = 0; begin < data.symbols.size();
         begin += kCodeBlockData, index++) {
        const size_t end = std::min(begin + kCodeBlockData, data.symbols.size());
        const size_t start = body.size();
        body.insert(body.end(), data.symbols.begin() + begin, data.symbols.begin() + end);
        AppendBlockChecks(&body, start, index, numbers);
    }
    std::string code = kPlantCodeTag;
    code += shortCode ? kPlantCodeVersion : kLongPlantCodeVersion;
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
        !reader.Data(&data, &plant))
        return reading;
    reading.ok = true;
    reading.plant = std::move(plant);
    return reading;
}
