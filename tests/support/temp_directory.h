// A folder of the native tests' own on disk, named after the test and the
// process, made empty at the start and removed at the end; and a file read
// back as text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vetlomar::testing {

class TempDirectory {
 public:
  // `tag` keeps apart the folders of tests that share a name; the process
  // id those of the same test run at once by two builds (plain and ASan).
  explicit TempDirectory(const std::string& tag)
      : path_(std::filesystem::temp_directory_path() /
              ("vetlomar-" + tag + "-" + std::to_string(::getpid()) + "-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file under the folder, making the folders on its way.
  void Write(const std::filesystem::path& relative, const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::create_directories((path_ / relative).parent_path());
    std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // The names in a folder under this one, sorted; none when it is not there.
  std::vector<std::string> Files(const std::filesystem::path& relative) const {
    std::vector<std::string> names;
    if (!std::filesystem::exists(path_ / relative)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(path_ / relative))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// A file's bytes as text.
inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vetlomar::testing
