// A fresh folder for one test's files, removed with everything in it at the end. Its name is
// random, as other builds may run the same test at the same time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

namespace hosttest {

class ScratchFolder {
  public:
    // `tag` tells apart two folders of one test.
    explicit ScratchFolder(const std::string& tag = "") {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("vexa_") + t->test_suite_name() + "_" + t->name() + tag +
                           "_" + std::to_string(std::random_device()());
        for (char& c : name)
            if (c == '/') c = '_';
        folder = std::filesystem::path(::testing::TempDir()) / name;
        std::filesystem::create_directories(folder);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const std::string& file) const { return (folder / file).string(); }
    // The names of the files in the folder, hidden ones included.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

  private:
    std::filesystem::path folder;
};

}  // namespace hosttest
