// Cleaning adapter names for the port list. Names come from devices (a USB product string is
// whatever its maker wrote), so they are decoded leniently and counted in characters.
#include "link/AdapterNames.h"

#include <charconv>

namespace detlink {
namespace {

// Replaces any byte sequence that is cut short, overlong, a surrogate or above the last code
// point, so one bad byte costs one character and never the rest of the name.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEllipsis = 0x2026;
constexpr int kMaxComNumber = 255;

// Invisible characters that would reorder or hide the text around them; dropped.
bool IsFormatControl(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// Control characters, line breaks and spaces: a run of them is one space.
bool IsBlank(char32_t c) {
    return c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0x2028 || c == 0x2029;
}

// Each lead byte gives its count of continuation bytes and the smallest value that count may
// encode. A byte that cannot lead (a stray continuation byte, or 0xF8 and up) keeps extra at 0, so
// it becomes one U+FFFD and the scan moves on by one byte. A sequence cut by a non-continuation
// byte or by the end also becomes one U+FFFD, and the scan resumes at that byte.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += lead;
            ++i;
            continue;
        }
        std::size_t extra = 0;
        char32_t c = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            c = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            c = lead & 0x07;
            least = 0x10000;
        }
        std::size_t taken = 1;
        while (taken <= extra && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3F);
            ++taken;
        }
        const bool whole = extra > 0 && taken == extra + 1;
        // The least check rejects overlong forms; for example C0 80 decodes to 0, below 0x80, so
        // it gives U+FFFD and not a hidden NUL.
        const bool valid = whole && c >= least && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        out += valid ? c : kReplacement;
        i += taken;
    }
    return out;
}

// Expects a code point no greater than 0x10FFFF. Both callers keep to this: DecodeUtf8 rejects
// anything larger, and Utf8FromUtf16 cannot exceed it.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        AppendUtf8(out, c);
    }
    return out;
}

char32_t AsciiLower(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Only ASCII letters are folded, so "(com12)" matches "(COM12)" but other scripts must match
// exactly.
bool EndsWithIgnoringCase(const std::u32string& text, const std::u32string& tail) {
    if (tail.size() > text.size()) {
        return false;
    }
    const std::size_t start = text.size() - tail.size();
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (AsciiLower(text[start + i]) != AsciiLower(tail[i])) {
            return false;
        }
    }
    return true;
}

void TrimEnd(std::u32string& text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
}

// The number of "COMn" (any case), 0 when the port name is not one of 1 to 255.
int ComNumber(std::string_view portName) {
    // The ASCII case is folded by setting bit 0x20. A digit is required at index 3 so that
    // from_chars never accepts a sign.
    if (portName.size() <= 3 || (portName[0] | 0x20) != 'c' || (portName[1] | 0x20) != 'o' ||
        (portName[2] | 0x20) != 'm' || portName[3] < '0' || portName[3] > '9') {
        return 0;
    }
    int number = 0;
    const char* last = portName.data() + portName.size();
    const auto [ptr, ec] = std::from_chars(portName.data() + 3, last, number);
    // Trailing characters, overflow and numbers above 255 all give 0; for example "com7" gives 7,
    // while "COM256" and "COM12:" give 0.
    return ec == std::errc() && ptr == last && number <= kMaxComNumber ? number : 0;
}

} // namespace

std::string ShownAdapterName(std::string_view name, std::string_view portName) {
    std::u32string shown;
    for (const char32_t c : DecodeUtf8(name)) {
        if (IsFormatControl(c)) {
            continue;
        }
        if (IsBlank(c)) {
            // Blanks before the first kept character are dropped, and a run of them adds only one
            // space, so " \tUSB\r\nSerial" becomes "USB Serial".
            if (!shown.empty() && shown.back() != ' ') {
                shown += ' ';
            }
            continue;
        }
        shown += c;
    }
    TrimEnd(shown);
    const std::u32string port = DecodeUtf8(portName);
    if (EndsWithIgnoringCase(shown, U"(" + port + U")")) {
        // Removes the port name plus its two parentheses: "USB Serial (COM12)" becomes "USB Serial
        // ", and the trim after it leaves "USB Serial".
        shown.resize(shown.size() - port.size() - 2);
        TrimEnd(shown);
    }
    // A name that is only the port name, such as "com12" for COM12, adds nothing beside the port,
    // so it is shown as no name.
    if (shown.size() == port.size() && EndsWithIgnoringCase(shown, port)) {
        return {};
    }
    if (shown.size() > kMaxAdapterNameLength) {
        // One character is kept free for the ellipsis: a 75-character name becomes its first 59
        // characters plus "…", which is 60 in all, or fewer if the cut ends in spaces.
        shown.resize(kMaxAdapterNameLength - 1);
        TrimEnd(shown);
        shown += kEllipsis;
    }
    return EncodeUtf8(shown);
}

AdapterNames NameAdapters(const std::vector<AdapterEntry>& entries) {
    AdapterNames names;
    for (const AdapterEntry& entry : entries) {
        const int number = ComNumber(entry.sPortName);
        if (number == 0) {
            continue;
        }
        std::string shown = ShownAdapterName(entry.sName, entry.sPortName);
        if (!shown.empty()) {
            // emplace leaves an existing number alone, so of two entries for the same port the
            // first one wins.
            names.emplace(number, std::move(shown));
        }
    }
    return names;
}

std::set<int> HeldPorts(const std::vector<AdapterEntry>& entries) {
    std::set<int> held;
    for (const AdapterEntry& entry : entries) {
        if (const int number = ComNumber(entry.sPortName); number != 0) {
            held.insert(number);
        }
    }
    return held;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins the pair into one code point: high D800 with low DC00 gives 0x10000. Index i
            // skips the low half, so it is not read again as a lone surrogate.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace detlink
