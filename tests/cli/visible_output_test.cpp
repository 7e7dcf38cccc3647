// The built korvex-cli given expressions that hold terminal controls,
// direction overrides and broken UTF-8: nothing of them reaches the
// terminal as it was typed, on standard output or standard error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "built_program_fixture.h"

namespace korvex {
namespace {

namespace fs = std::filesystem;

class VisibleOutputTest : public BuiltProgramFixture {
 protected:
  VisibleOutputTest() : BuiltProgramFixture("visible") {}

  // Standard output and standard error of one run, together.
  std::string Output(std::vector<std::string> args) {
    args.insert(args.begin() + 1, {"--data-dir", root_.string()});
    args.insert(args.begin(), program_.string());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const fs::path out = root_ / "out.txt";
    const fs::path err = root_ / "err.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0) << program_;
    if (spawned != 0) return {};
    int status = 0;
    ::waitpid(child, &status, 0);
    return FileContents(out) + FileContents(err);
  }
};

TEST_F(VisibleOutputTest, ControlsAndOverridesInTheInputAreSpelledOut) {
  const std::string escape = "\x1b[2J";
  const std::string override_mark = "\xe2\x80\xae";
  const std::vector<std::vector<std::string>> runs = {
      // Failures that quote the expression, with and without the steps.
      {"solve", "--", "1+" + escape + "2"},
      {"solve", "--steps", "--", override_mark + "1+2" + escape},
      {"solve", "--", "sin(" + override_mark + ")"},
      // An answer whose prefix and suffix the user chose.
      {"solve", "--prefix", escape, "--suffix", override_mark, "--", "1+2"},
      {"solve", "--", "1+\xff\xc0\xaf"},
      {"plot", "--", "x+" + escape + override_mark},
  };
  for (const std::vector<std::string>& run : runs) {
    const std::string output = Output(run);
    const std::string shown = run.back();
    EXPECT_EQ(output.find('\x1b'), std::string::npos) << shown << "\n" << output;
    EXPECT_EQ(output.find(override_mark), std::string::npos) << shown << "\n" << output;
    EXPECT_EQ(output.find('\xff'), std::string::npos) << shown << "\n" << output;
    EXPECT_EQ(output.find('\xc0'), std::string::npos) << shown << "\n" << output;
  }
  // Spelled out, not dropped: the reader sees what was typed.
  const std::string prefixed = Output(runs[3]);
  EXPECT_NE(prefixed.find("\\x1b[2J"), std::string::npos) << prefixed;
  EXPECT_NE(prefixed.find("<U+202E>"), std::string::npos) << prefixed;
}

}  // namespace
}  // namespace korvex
