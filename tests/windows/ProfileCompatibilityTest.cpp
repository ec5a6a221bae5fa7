// The settings file against Windows' own private-profile functions: what IniFile writes,
// GetPrivateProfileStringA reads key for key, and what WritePrivateProfileStringA writes
// (with a repeated section added by hand, as an editor leaves one), IniFile reads the same.
#include "records/IniFile.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The explicit ".\\" makes the profile functions use the current directory, which is the fixture's
// temporary folder, instead of looking in the Windows directory as they do for a bare file name.
constexpr const char* kPath = ".\\Mirelund.ini";
// Returned for an absent key by both the profile functions and IniFile, so a missing key compares
// equal on both sides.
constexpr const char* kMissing = "<missing>";

// Values longer than the 511 characters the buffer holds come back truncated.
std::string ProfileString(const char* section, const char* key) {
    char buffer[512] = {};
    GetPrivateProfileStringA(section, key, kMissing, buffer, sizeof buffer, kPath);
    return buffer;
}

// The keys of a section in file order, as the profile functions list them.
std::vector<std::string> ProfileKeys(const char* section) {
    char buffer[4096] = {};
    // With a null key, the buffer receives the section's key names, each ending in a null. The
    // return value is the number of characters copied, not counting the final terminator.
    const DWORD length =
        GetPrivateProfileStringA(section, nullptr, "", buffer, sizeof buffer, kPath);
    std::vector<std::string> keys;
    // Each step skips a key and its null. For "Kdc\0Urd\0Note\0" of length 13, keys start at 0, 4
    // and 8, and the loop stops at 13.
    for (DWORD i = 0; i < length; i += static_cast<DWORD>(keys.back().size()) + 1) {
        keys.emplace_back(buffer + i);
    }
    return keys;
}

class ProfileCompatibility : public testing_support::TempDirFixture {};

TEST_F(ProfileCompatibility, WhatIniFileWritesTheProfileFunctionsReadKeyForKey) {
    const std::vector<records::IniEntry> entries = {
        {"Koef", "Kdc", "14,33"},       {"Koef", "Urd", "1.5"},
        {"Filter", "Select", "21"},     {"Display", "SignalDuringAlarm", "1"},
        {"PP", "PP0", "62,5"},          {"PP", "PP31", "3,90625"},
        {"Sens", "Freq24Dist2", "120"}, {"Connection", "ComPort", "5"},
        {"Koef", "Note", "two words"},
    };
    records::IniFile ini(kPath);
    ASSERT_TRUE(ini.WriteStrings(entries));
    // Rewriting an existing key must replace its value; the expected "12" and the single ComPort
    // key at 854 check this.
    ASSERT_TRUE(ini.WriteString("Connection", "ComPort", "12"));
    for (const records::IniEntry& e : entries) {
        const std::string expected = e.sKey == "ComPort" ? "12" : e.sValue;
        EXPECT_EQ(ProfileString(e.sSection.c_str(), e.sKey.c_str()), expected)
            << e.sSection << "/" << e.sKey;
    }
    // Keys stay in the order they were first written.
    EXPECT_EQ(ProfileKeys("Koef"), (std::vector<std::string>{"Kdc", "Urd", "Note"}));
    EXPECT_EQ(ProfileKeys("Connection"), std::vector<std::string>{"ComPort"});
}

TEST_F(ProfileCompatibility, WhatTheProfileFunctionsWriteIniFileReadsTheSame) {
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } writes[] = {
        {"Koef", "Kdc", "14,33"},
        {"Koef", "Urd", "\"1,5\""},
        {"koef", "MIXED", "  blanks around  "},
        {"Filter", "select", "\"21\""},
        {"FILTER", "MaxTenPercent", "3"},
        {"Connection", "ComPort", "7"},
        {"Display", "Empty", ""},
    };
    // Mixed-case section and key names, quoted values, surrounding blanks and an empty value are
    // all written through Windows itself.
    for (const auto& w : writes) {
        ASSERT_TRUE(WritePrivateProfileStringA(w.section, w.key, w.value, kPath));
    }
    // Flushes Wine's and Windows' profile cache to the file.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, kPath);
    // Repeated [Koef] and [Connection] sections are appended after the flush. IniFile must agree
    // with the profile functions on which occurrence wins: ComPort stays 7, and the later Late is
    // still found.
    std::ofstream(kPath, std::ios::app | std::ios::binary)
        << "[Koef]\r\nKdc=99\r\nLate=1\r\n[Connection]\r\nComPort=9\r\n";

    const records::IniFile ini(kPath);
    const struct {
        const char* section;
        const char* key;
    } reads[] = {
        {"Koef", "Kdc"},           {"KOEF", "kdc"},      {"Koef", "Urd"},
        {"Koef", "Mixed"},         {"Filter", "Select"}, {"filter", "MAXTENPERCENT"},
        {"Connection", "ComPort"}, {"Display", "Empty"}, {"Koef", "Late"},
        {"Koef", "Absent"},
    };
    for (const auto& r : reads) {
        // Each read is compared against the profile functions, including case-folded names and a
        // key absent from every section.
        EXPECT_EQ(ini.ReadString(r.section, r.key, kMissing), ProfileString(r.section, r.key))
            << r.section << "/" << r.key;
    }
    // The surrounding quotes are stripped, matching what GetPrivateProfileStringA returns.
    EXPECT_EQ(ini.ReadString("Koef", "Urd", kMissing), "1,5");
    EXPECT_EQ(ini.ReadString("Filter", "Select", kMissing), "21");
    EXPECT_EQ(ini.ReadString("Connection", "ComPort", kMissing), "7");
}

} // namespace
