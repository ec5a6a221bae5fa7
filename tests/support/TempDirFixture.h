// A fresh temporary folder as the current directory for each test, removed afterwards.
#pragma once

#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// SetUp saves the current directory, creates a uniquely named folder and changes into it. TearDown
// changes back before removing the folder, so the folder is no longer the current directory when
// remove_all runs.
class TempDirFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        folder = testing_support::UniqueTempPath("records");
        // If creation fails, the fatal assertion ends SetUp before the directory change. TearDown
        // then restores a directory that never changed, and remove_all on the missing folder
        // removes nothing.
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        std::filesystem::current_path(folder);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads every byte unchanged; a file that cannot be opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the caller's next step.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Names in the current directory, sorted.
    static std::vector<std::string> Listing(const std::filesystem::path& where = ".") {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(where)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator yields entries in no set order; sorting lets tests compare against a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path previous;
    std::filesystem::path folder;
};

} // namespace testing_support
