/*
 * Gives a preferences test its own temporary directory, a store path inside it and a record of
 * what is logged. SetUp routes the log into logLines_ and TearDown detaches it, so the log doesn't
 * outlive the vector it writes to.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"

namespace engine::testing {

// A fresh directory per test, removed afterwards; the store file lives in it.
class PrefsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "glacivar-prefs-XXXXXX");
        // mkdtemp replaces the X's in place, so afterwards pattern holds the real directory name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "prefs.sqlite3").string();
        Log::SetSink(
            [](LogLevel, std::string_view subsystem, std::string_view message, void* context) {
                static_cast<std::vector<std::string>*>(context)->push_back(
                    std::string(subsystem) + ": " + std::string(message));
            },
            &logLines_);
    }
    void TearDown() override {
        // The sink holds a raw pointer to logLines_ and must go before the fixture does.
        Log::SetSink(nullptr, nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Files of the directory other than the store and its journals.
    std::vector<std::filesystem::path> OtherFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // The prefix also matches "prefs.sqlite3-wal", while a ".corrupt-" name is reported.
            if (name.rfind("prefs.sqlite3", 0) == 0 &&
                name.find(".corrupt-") == std::string::npos) {
                continue;
            }
            out.push_back(entry.path());
        }
        return out;
    }

    std::filesystem::path dir_;
    std::string path_;
    std::vector<std::string> logLines_;
};

}  // namespace engine::testing
