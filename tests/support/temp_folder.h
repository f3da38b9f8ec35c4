// Temporary files and folders of the tests. ctest runs the tests of every
// program in parallel, so each test names its files after itself and its
// process; a folder is removed with everything in it when its owner ends.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

// stem + "_" + the running test's name + "_" + the process id.
inline std::string UniqueName(const std::string& stem) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return stem + "_" + (info ? info->name() : "program") + "_" + std::to_string(getpid());
}

// A fresh, empty folder under the system's temporary folder, removed when
// the object ends.
class TTempFolder {
public:
    explicit TTempFolder(const std::string& stem)
        : path_(std::filesystem::temp_directory_path() / (UniqueName(stem) + "_" + std::to_string(count_++))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    static inline int count_ = 0;
};
