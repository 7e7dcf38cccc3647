// Two programs on one data folder: each save keeps what the other saved
// meanwhile, and where both changed the same thing the later save wins and
// says so.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "settings/general_file.h"
#include "settings/line_file.h"
#include "settings/plot_file.h"
#include "settings/settings_merge.h"
#include "settings/variables_file.h"
#include "settings_test_support.h"

namespace korvex {
namespace {

using settings_test::DataDirectoryTest;
using settings_test::ReadRaw;
using settings_test::RecordingMessages;
using settings_test::WriteRaw;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One program's view of the folder: what it loaded, and what it holds now.
template <typename Settings>
struct Instance {
  Settings base;
  Settings live;
  RecordingMessages messages;
};

using TwoInstancesTest = DataDirectoryTest;

TEST_F(TwoInstancesTest, GeneralOptionsOfBothProgramsAreKept) {
  Instance<GeneralSettings> a, b;
  LoadGeneralSettings(data, a.live, a.messages);
  a.base = a.live;
  LoadGeneralSettings(data, b.live, b.messages);
  b.base = b.live;

  b.live.scientific = true;
  ASSERT_TRUE(SaveGeneralSettings(data, b.base, b.live, b.messages));
  a.live.point = true;  // A still shows "Scientific" off
  ASSERT_TRUE(SaveGeneralSettings(data, a.base, a.live, a.messages));

  GeneralSettings on_disk;
  LoadGeneralSettings(data, on_disk, a.messages);
  EXPECT_TRUE(on_disk.scientific);
  EXPECT_TRUE(on_disk.point);
  EXPECT_EQ(a.base, on_disk);  // what A saved is A's new base
  EXPECT_THAT(a.messages.shown, IsEmpty());
  EXPECT_THAT(b.messages.shown, IsEmpty());

  // Both change the loop limit: the later save wins and says which line.
  a.live = a.base;
  b.live.loop_limit = 2000;
  a.live.loop_limit = 3000;
  ASSERT_TRUE(SaveGeneralSettings(data, b.base, b.live, b.messages));
  ASSERT_TRUE(SaveGeneralSettings(data, a.base, a.live, a.messages));
  LoadGeneralSettings(data, on_disk, a.messages);
  EXPECT_EQ(on_disk.loop_limit, 3000);
  EXPECT_THAT(a.messages.shown,
              ElementsAre("Another program had also changed line 4 in 'bin/general.ini'; this "
                          "save replaced those changes with the ones made here"));
}

TEST_F(TwoInstancesTest, VariablesAddedChangedAndDeletedByBothPrograms) {
  WriteRaw(File("var.ini"), "keep#1\r\nx#1\r\ngone#5\r\n");
  Instance<VariableTable> a, b;
  LoadVariables(data, a.live, a.messages);
  a.base = a.live;
  LoadVariables(data, b.live, b.messages);
  b.base = b.live;

  b.live.push_back({"va", "1"});
  b.live[1].expression = "2";  // x
  ASSERT_TRUE(SaveVariables(data, b.base, b.live, b.messages));
  // A's window never saw va.
  a.live.push_back({"vb", "2"});
  a.live[1].expression = "3";        // x again
  a.live.erase(a.live.begin() + 2);  // gone, which B left alone
  ASSERT_TRUE(SaveVariables(data, a.base, a.live, a.messages));

  EXPECT_EQ(ReadRaw(File("var.ini")), "keep#1\r\nx#3\r\nvb#2\r\nva#1\r\n");
  EXPECT_THAT(a.messages.shown,
              ElementsAre("Another program had also changed x in 'bin/var.ini'; this save "
                          "replaced those changes with the ones made here"));
  EXPECT_THAT(b.messages.shown, IsEmpty());
}

TEST(SettingsMerge, VariableRowsFollowWhoChangedThem) {
  struct Case {
    const char* what;
    VariableTable base, mine, disk, expected;
    std::vector<std::string> both_changed;
  } cases[] = {
      {"nothing elsewhere: mine as it stands",
       {{"a", "1"}},
       {{"b", "2"}, {"a", "1"}},
       {{"a", "1"}},
       {{"b", "2"}, {"a", "1"}},
       {}},
      {"changed elsewhere only", {{"a", "1"}}, {{"a", "1"}}, {{"a", "9"}}, {{"a", "9"}}, {}},
      {"deleted elsewhere, untouched here",
       {{"a", "1"}, {"b", "2"}},
       {{"a", "1"}, {"b", "2"}},
       {{"b", "2"}},
       {{"b", "2"}},
       {}},
      {"deleted elsewhere, changed here", {{"a", "1"}}, {{"a", "2"}}, {}, {{"a", "2"}}, {"a"}},
      {"deleted here, changed elsewhere", {{"a", "1"}}, {}, {{"a", "7"}}, {}, {"a"}},
      {"both made the same change", {{"a", "1"}}, {{"a", "2"}}, {{"a", "2"}}, {{"a", "2"}}, {}},
      {"both added one name", {}, {{"n", "1"}}, {{"n", "2"}}, {{"n", "1"}}, {"n"}},
      {"renamed here, added elsewhere",
       {{"a", "1"}},
       {{"r", "1"}},
       {{"a", "1"}, {"c", "3"}},
       {{"r", "1"}, {"c", "3"}},
       {}},
      {"the window's blank row is no row", {}, {{"", ""}}, {{"d", "4"}}, {{"d", "4"}}, {}},
      // The second row of a name is a row of its own.
      {"repeated names",
       {{"a", "1"}, {"a", "2"}},
       {{"a", "1"}, {"a", "5"}},
       {{"a", "0"}, {"a", "2"}},
       {{"a", "0"}, {"a", "5"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Merged<VariableTable> merged = MergeVariables(c.base, c.mine, c.disk);
    EXPECT_EQ(merged.content, c.expected);
    EXPECT_EQ(merged.both_changed, c.both_changed);
  }
}

TEST(SettingsMerge, LinesAreMineWhereIChangedThemAndTheFilesElsewhere) {
  const Lines base = {"1", "0", "x"};
  const Merged<Lines> merged = MergeLines(base, {"1", "1", "y"}, {"0", "0", "z"});
  EXPECT_EQ(merged.content, (Lines{"0", "1", "y"}));
  EXPECT_EQ(merged.both_changed, std::vector<std::string>{"line 3"});
  // A file shorter than ours (missing, or cut by hand) takes our lines.
  EXPECT_EQ(MergeLines(base, base, {"0"}).content, (Lines{"0", "0", "x"}));
  // A line the file holds in a form we would not write stays as it is.
  EXPECT_EQ(MergeLines(base, base, {"yes", "0", "x"}).content, (Lines{"yes", "0", "x"}));
}

TEST(SettingsMerge, FollowingTheFileLeavesAClashForTheNextSaveToTell) {
  // An open window took B's new row and kept its own x; saving must still
  // say that B's x is replaced.
  const VariableTable base = {{"x", "1"}}, mine = {{"x", "3"}}, disk = {{"x", "2"}, {"vc", "5"}};
  const VariableTable followed = FollowedBase(base, mine, disk);
  const VariableTable shown = MergeVariables(base, mine, disk).content;
  const Merged<VariableTable> saved = MergeVariables(followed, shown, disk);
  EXPECT_EQ(saved.content, (VariableTable{{"x", "3"}, {"vc", "5"}}));
  EXPECT_EQ(saved.both_changed, std::vector<std::string>{"x"});
  // Without a clash the new base is simply the file.
  EXPECT_EQ(FollowedBase(base, base, disk), disk);

  const Lines base_lines = {"1", "0"}, mine_lines = {"1", "1"};
  EXPECT_EQ(FollowedBase(base_lines, mine_lines, Lines{"0", "0"}), (Lines{"0", "0"}));
  EXPECT_EQ(FollowedBase(base_lines, mine_lines, Lines{"1", "2"}), (Lines{"1", "0"}));
}

TEST_F(TwoInstancesTest, PlotOptionsOfBothProgramsAreKept) {
  Instance<PlotSettings> a, b;
  LoadPlotSettings(data, a.live, a.messages);
  a.base = b.base = b.live = a.live;
  b.live.start = "-3";
  a.live.variable = "t";
  ASSERT_TRUE(SavePlotSettings(data, b.base, b.live, b.messages));
  ASSERT_TRUE(SavePlotSettings(data, a.base, a.live, a.messages));
  PlotSettings on_disk;
  LoadPlotSettings(data, on_disk, a.messages);
  EXPECT_EQ(on_disk.start, "-3");
  EXPECT_EQ(on_disk.variable, "t");
}

// The exit code of `child`, or -1 when it did not exit normally.
int ExitCode(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(TwoInstancesTest, ProcessesAddingVariablesTogetherKeepEveryRow) {
  constexpr int kWriters = 4;
  constexpr int kRows = 40;
  std::vector<pid_t> children;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      // The window's cycle: add a row, "OK" saves, the close loads again.
      RecordingMessages quiet;
      VariableTable base, table;
      LoadVariables(data, table, quiet);
      base = table;
      for (int row = 0; row < kRows; ++row) {
        table.push_back({"w" + std::to_string(writer) + "r" + std::to_string(row), "1"});
        if (!SaveVariables(data, base, table, quiet)) ::_exit(2);
        LoadVariables(data, table, quiet);
        base = table;
      }
      ::_exit(quiet.shown.empty() ? 0 : 1);
    }
    children.push_back(child);
  }
  for (const pid_t child : children) EXPECT_EQ(ExitCode(child), 0);

  VariableTable saved;
  LoadVariables(data, saved, messages);
  std::set<std::string> names;
  for (const UserVariable& row : saved) names.insert(row.name);
  EXPECT_EQ(saved.size(), static_cast<size_t>(kWriters * kRows));
  EXPECT_EQ(names.size(), static_cast<size_t>(kWriters * kRows));
}

}  // namespace
}  // namespace korvex
