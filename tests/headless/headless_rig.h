// Part of Tarnwick, under the MIT licence (see LICENSE).
// A headless backend with a platform on top, built from script text, and a
// scratch directory for the files a test writes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/headless/headless_backend.h"
#include "platform/platform.h"
#include "test_temp.h"

namespace tw {

inline Script ParseOrFail(std::string_view text) {
  auto script = ParseScript(text);
  EXPECT_TRUE(script.ok()) << "line " << script.reason().line << ": " << script.reason().reason;
  return script.valueOr(Script{});
}

struct HeadlessRig {
  explicit HeadlessRig(std::string_view scriptText, std::string soundLogPath = {})
      : backend(HeadlessOptions{ParseOrFail(scriptText), std::move(soundLogPath)}),
        platform(backend) {}

  HeadlessBackend backend;
  Platform platform;
};

class ScratchDir {
 public:
  ScratchDir() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = TestTempRoot() /
            ("tw_headless_" + std::string(test->test_suite_name()) + "_" + test->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }

  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace tw
