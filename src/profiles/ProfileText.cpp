// The profile's file: each value written as the window shows it, and read back only when it is
// one of the texts the window could have shown.
#include "profiles/ProfileText.h"

#include "catalogue/PageLists.h"
#include "catalogue/ValueScales.h"
#include "catalogue/ValueTexts.h"
#include "records/IniText.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace profiles {

namespace {

// One value of the file: its section and key, its text for a code, and the codes it may take.
struct Field {
    const char* section;
    const char* key;
    // first and last bound the codes, both included, that reading tries and that Choices lists.
    int first;
    int last;
    std::function<std::string(int)> text;
};

const std::vector<Field>& CodedFields() {
    // Built once, on the first call. Its order must stay that of CodedValues, since both are
    // walked by the same index.
    static const std::vector<Field> fields = {
        {kSettingsSection, "ZoneLength", catalogue::kFirstZoneIndex, 31,
         [](int dist) { return catalogue::ZoneLengthText(dist); }},
        {kSettingsSection, "PLStep", 0, catalogue::kSensitivitySteps - 1,
         [](int step) { return std::to_string(step); }},
        {kSettingsSection, "LLStep", 0, catalogue::kSensitivitySteps - 1,
         [](int step) { return std::to_string(step); }},
        {kSettingsSection, "HLStep", 0, catalogue::kSensitivitySteps - 1,
         [](int step) { return std::to_string(step); }},
        {kSettingsSection, "Vmin", 0, 3,
         [](int code) { return catalogue::MinSpeedText(code, '.'); }},
        {kSettingsSection, "Vmax", 0, 3, [](int code) { return catalogue::MaxSpeedText(code); }},
        {kOwnSection, "UnitID", 0, 3, [](int letter) { return catalogue::UnitIdText(letter); }},
        {kOwnSection, "Address", catalogue::kMinAddress, catalogue::kMaxAddress,
         [](int adr) { return std::to_string(adr); }},
    };
    return fields;
}

// The profile's member each coded field reads and writes, in CodedFields' order: writable for
// a profile being read, read-only for one being written.
template <typename P> auto CodedValues(P& p) {
    // std::vector deduces its element type from these pointers, so every member listed must be the
    // same std::optional<int>. With a const Profile they are pointers to const.
    return std::vector{&p.dist,   &p.senspp, &p.sensmp, &p.sensbp,
                       &p.velMin, &p.velMax, &p.letter, &p.address};
}

// A line a person typed, kept on one line.
std::string OneLine(std::string text) {
    // A line break in a Name or Note would end its INI line early, and the rest would be read back
    // as a key or section of its own.
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t')
            c = ' ';
    return text;
}

std::string Choices(const Field& field) {
    std::string choices;
    for (int code = field.first; code <= field.last; ++code)
        choices += (choices.empty() ? "" : ", ") + field.text(code);
    return choices;
}

// A value as the file holds it, for a person: a control byte (a NUL, an escape, a line end)
// is written as \xNN, so that no terminal or window cuts or obeys the text around it.
std::string Printable(const std::string& value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        // Example: an escape, 0x1b, has high nibble 1 and low nibble 11 and is written \x1b. Bytes
        // from 0x80 up pass unchanged, so UTF-8 text is kept.
        if (byte < 0x20 || byte == 0x7f)
            text += std::string("\\x") + kDigits[byte >> 4] + kDigits[byte & 15];
        else
            text += c;
    }
    return text;
}

std::string Entry(const char* section, const char* key, const std::string& value) {
    return std::string("[") + section + "] " + key + "=" + Printable(value);
}

// The detector's identity codes whose text is `model` and `version`; empty when they name a
// known model and version, else what the file is instead, for a person.
std::string ReadIdentity(const std::string& model, const std::string& version, Profile& p) {
    const auto entry = [](const char* key, const std::string& value) {
        return Entry(kDetectorSection, key, value);
    };
    if (model.empty() || version.empty())
        return "is not a settings profile: it does not name the model and version it was taken "
               "from ([" +
               std::string(kDetectorSection) + "] Model and Version)";
    std::string spelt;
    // Every model name is tried, with no break. An exact match sets band and dev, while one equal
    // only when case is ignored is kept as the spelling to suggest.
    for (int band = 0; band < 2; ++band)
        for (int dev = 0; dev < 8; ++dev) {
            const std::string name = catalogue::ModelName(band, dev);
            if (name == model) {
                p.band = band;
                p.dev = dev;
            } else if (std::ranges::equal(name, model, [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) ==
                                  std::tolower(static_cast<unsigned char>(b));
                       })) {
                spelt = name;
            }
        }
    const std::string unknown = "was taken from a detector this tool does not know: ";
    // p arrives with no identity, so an absent dev means no exact match.
    if (!p.dev)
        return unknown + entry("Model", model) + " is not a model it knows" +
               (spelt.empty() ? std::string() : " (it spells it \"" + spelt + "\")");
    // The same search for the version, over cs 0 to 1 and prog 0 to 7. The message quotes the
    // first and last of these as the range.
    for (int cs = 0; cs < 2; ++cs)
        for (int prog = 0; prog < 8; ++prog)
            if (catalogue::VersionText(cs, prog) == version) {
                p.cs = cs;
                p.prog = prog;
            }
    if (!p.cs)
        return unknown + entry("Version", version) + " is not a version it knows (" +
               catalogue::VersionText(0, 0) + " to " + catalogue::VersionText(1, 7) + ")";
    return {};
}

} // namespace

std::string ProfileText(const Profile& profile) {
    // Starts from no text, so the file holds only what is set below. Name, Note and Date are
    // always set, even empty, and every other key only when the profile holds it.
    records::IniText ini("");
    const auto set = [&ini](const char* section, const char* key, const std::string& value) {
        ini.Set(section, key, value);
    };
    set(kProfileSection, "Name", OneLine(profile.sName));
    set(kProfileSection, "Note", OneLine(profile.sNote));
    set(kProfileSection, "Date", OneLine(profile.sDate));
    // A model or version is named only when both halves of its code are held.
    if (profile.band && profile.dev)
        set(kDetectorSection, "Model", catalogue::ModelName(*profile.band, *profile.dev));
    if (profile.cs && profile.prog)
        set(kDetectorSection, "Version", catalogue::VersionText(*profile.cs, *profile.prog));
    if (profile.method)
        set(kSettingsSection, "SetupMethod",
            catalogue::RegulationName(profile.method->reg, profile.method->ctrl_pp_mp));
    const auto values = CodedValues(profile);
    const std::vector<Field>& fields = CodedFields();
    const auto setCoded = [&](const char* section) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].section == section && *values[i])
                set(section, fields[i].key, fields[i].text(**values[i]));
    };
    setCoded(kSettingsSection);
    if (profile.symbol && profile.number)
        set(kOwnSection, "Position", catalogue::PositionText(*profile.symbol, *profile.number));
    setCoded(kOwnSection);
    return ini.Bytes();
}

ProfileReading ReadProfileText(std::string_view bytes) {
    const records::IniText ini(bytes);
    ProfileReading reading;
    Profile& p = reading.profile;
    const auto read = [&ini](const char* section, const char* key) {
        return ini.Find(section, key);
    };
    p.sName = read(kProfileSection, "Name").value_or("");
    p.sNote = read(kProfileSection, "Note").value_or("");
    p.sDate = read(kProfileSection, "Date").value_or("");
    const std::string model = read(kDetectorSection, "Model").value_or("");
    const std::string version = read(kDetectorSection, "Version").value_or("");
    reading.sDamaged = ReadIdentity(model, version, p);
    // The partly filled profile is cleared, so callers see only sDamaged and no half identity.
    if (!reading.sDamaged.empty()) {
        reading.profile = {};
        return reading;
    }
    // The file is read as the settings file is, by the first of each section: later ones are
    // said, not merged.
    for (const char* section : {kProfileSection, kDetectorSection, kSettingsSection, kOwnSection})
        if (const std::size_t count = ini.SectionCount(section); count > 1)
            reading.ignored.push_back(
                (count == 2 ? "the second [" : "the " + std::to_string(count - 1) + " more [") +
                std::string(section) + (count == 2 ? "] section" : "] sections"));
    // Pointers into reading.profile. reading is not moved before the return, so they stay valid
    // through the loop.
    const std::vector<std::optional<int>*> values = CodedValues(p);
    const std::vector<Field>& fields = CodedFields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<std::string> text = read(fields[i].section, fields[i].key);
        // A key the file lacks stays absent and is not reported.
        if (!text)
            continue;
        // Texts are compared exactly, code by code from first, stopping at the first match. A key
        // with no match, such as Vmax=11, stays absent and is reported.
        for (int code = fields[i].first; code <= fields[i].last && !*values[i]; ++code)
            if (fields[i].text(code) == *text)
                *values[i] = code;
        if (!*values[i])
            reading.ignored.push_back(Entry(fields[i].section, fields[i].key, *text) +
                                      " is not one of " + Choices(fields[i]));
    }
    if (const std::optional<std::string> method = read(kSettingsSection, "SetupMethod")) {
        for (int reg = 0; reg < 4 && !p.method; ++reg)
            for (int ctrl = 0; ctrl < 2 && !p.method; ++ctrl)
                if (catalogue::RegulationName(reg, ctrl) == *method)
                    p.method = catalogue::Method{reg, reg == catalogue::RegSpecial ? ctrl : 0};
        if (!p.method)
            reading.ignored.push_back(Entry(kSettingsSection, "SetupMethod", *method) +
                                      " is not one of Auto, Auto.3, Manual, Special 1, Special 2");
    }
    if (const std::optional<std::string> position = read(kOwnSection, "Position")) {
        const int symbols = static_cast<int>(catalogue::SymbolList().size());
        // Each letter and each number 0 to 99 is tried until a PositionText equals the text.
        // Symbol and number are set together, so p.symbol alone tells whether one matched.
        for (int symbol = 0; symbol < symbols && !p.symbol; ++symbol)
            for (int number = 0; number < 100 && !p.symbol; ++number)
                if (catalogue::PositionText(symbol, number) == *position) {
                    p.symbol = symbol;
                    p.number = number;
                }
        if (!p.symbol)
            reading.ignored.push_back(Entry(kOwnSection, "Position", *position) +
                                      " is not a letter A to N and two digits");
    }
    return reading;
}

} // namespace profiles
