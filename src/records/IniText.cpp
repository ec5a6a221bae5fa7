// Parsing and editing of INI text with the private-profile rules.
#include "records/IniText.h"

#include <algorithm>

namespace records {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only spaces and tabs count as blanks, so any other whitespace stays part of a name or value.
std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// ASCII only: bytes of UTF-8 names outside A to Z compare exactly.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

// Splits at every CR or LF, and a CR directly followed by LF counts as one end. For example,
// "a\r\n\rb" gives "a" ended by "\r\n", "" ended by "\r", then "b" with an empty end. Only the
// first line may have the byte-order mark skipped.
IniText::IniText(std::string_view bytes) {
    while (!bytes.empty()) {
        const size_t end = bytes.find_first_of("\r\n");
        const std::string_view text = bytes.substr(0, end);
        bytes.remove_prefix(text.size());
        // endSize is 0 only when the input ends without a line end.
        const size_t endSize = bytes.starts_with("\r\n") ? 2 : std::min<size_t>(bytes.size(), 1);
        lines.push_back(
            Classify(std::string(text), std::string(bytes.substr(0, endSize)), lines.empty()));
        bytes.remove_prefix(endSize);
    }
}

// A line whose trimmed text starts with '[' is a header, whatever follows the closing bracket.
// Otherwise the first '=' splits name from value, so a value may itself contain '='. Any other
// line stays Other. For example, "  Port = 80 " gives key "Port" with value "80".
IniText::Line IniText::Classify(std::string text, std::string end, bool first) {
    Line line;
    line.sText = std::move(text);
    line.sEnd = std::move(end);
    std::string_view view = line.sText;
    if (first && view.starts_with(kByteOrderMark)) {
        view.remove_prefix(kByteOrderMark.size());
    }
    view = Trim(view);
    if (view.starts_with('[')) {
        // Without a ']' the count is huge, substr clamps it, and the rest of the line is taken as
        // the name.
        const std::string_view inner = view.substr(1, view.find(']') - 1);
        line.eKind = Line::Kind::Section;
        line.sName = Trim(inner);
        return line;
    }
    const size_t eq = view.find('=');
    if (eq == std::string_view::npos) {
        return line;
    }
    line.eKind = Line::Kind::Key;
    line.sName = Trim(view.substr(0, eq));
    line.sValue = Trim(view.substr(eq + 1));
    return line;
}

// New lines copy the first line's end; an empty text, or one unended line, gets CR LF.
std::string IniText::FileLineEnd() const {
    return lines.empty() || lines.front().sEnd.empty() ? "\r\n" : lines.front().sEnd;
}

// For example, on "a=1" with no end, the new line "b=2" first gets CR LF, then swaps ends with
// "a=1". The bytes become "a=1\r\nb=2".
void IniText::Insert(size_t at, std::string text) {
    Line line = Classify(std::move(text), FileLineEnd(), at == 0);
    // A file that ended without a line end still does: the old last line is ended instead.
    if (at == lines.size() && at > 0 && lines.back().sEnd.empty()) {
        std::swap(line.sEnd, lines.back().sEnd);
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

size_t IniText::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].eKind == Line::Kind::Section && SameName(lines[i].sName, section)) {
            return i;
        }
    }
    return lines.size();
}

size_t IniText::SectionCount(std::string_view section) const {
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [section](const Line& line) {
            return line.eKind == Line::Kind::Section && SameName(line.sName, section);
        }));
}

// Comments and blank lines before the next header belong to the section.
size_t IniText::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].eKind != Line::Kind::Section) {
        ++i;
    }
    return i;
}

// Only the first header of that name is searched; keys under a later header of the same name are
// never found. The quotes are removed only when the same quote closes the value: 'x' gives x,
// while "x' stays as it is.
std::optional<std::string> IniText::Find(std::string_view section, std::string_view key) const {
    const size_t header = FindSection(section);
    if (header == lines.size()) {
        return std::nullopt;
    }
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        if (lines[i].eKind == Line::Kind::Key && SameName(lines[i].sName, key)) {
            const std::string& v = lines[i].sValue;
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
                return v.substr(1, v.size() - 2);
            }
            return v;
        }
    }
    return std::nullopt;
}

bool IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    // Refuses names that would be read back differently. A ']' would end the header early, an '='
    // would split the key, and a leading '[' would make a header. The value follows the first '=',
    // so it may contain any of these.
    if (section.empty() || key.empty() || HasLineBreak(section) || HasLineBreak(key) ||
        HasLineBreak(value) || section.find(']') != std::string_view::npos ||
        key.find('=') != std::string_view::npos || key.starts_with('[')) {
        return false;
    }
    size_t header = FindSection(section);
    if (header == lines.size()) {
        // Appended rather than "[" + name: GCC 12 at -O3 reads the latter as overlapping copies.
        Insert(lines.size(), std::string("[").append(section).append("]"));
    }
    // For a header just appended, this is lines.size(), so the loop below does not run.
    const size_t end = SectionEnd(header);
    // A section without keys takes the new key right after its header. Otherwise the key goes
    // after the last key, so trailing comments and blank lines stay at the end of the section.
    size_t insertAt = header + 1;
    for (size_t i = header + 1; i < end; ++i) {
        if (lines[i].eKind != Line::Kind::Key) {
            continue;
        }
        if (SameName(lines[i].sName, key)) {
            // The stored spelling of the name stays; only the value changes.
            lines[i] = Classify(lines[i].sName + "=" + std::string(value), lines[i].sEnd, false);
            return true;
        }
        insertAt = i + 1;
    }
    Insert(insertAt, std::string(key) + "=" + std::string(value));
    return true;
}

// Each line followed by its own end: text no edit touched comes back byte for byte.
std::string IniText::Bytes() const {
    std::string out;
    for (const Line& line : lines) {
        out += line.sText;
        out += line.sEnd;
    }
    return out;
}

} // namespace records
