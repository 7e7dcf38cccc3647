// var.ini: loading replaces the table, saving writes one line per row, and an
// unreadable or unwritable file keeps the table's rows.
#include "settings/variables_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "settings_test_support.h"

namespace korvex {
namespace {

using settings_test::DataDirectoryTest;
using settings_test::kReadOnly;
using settings_test::ReadRaw;
using settings_test::ScopedWriteFailure;
using settings_test::WriteRaw;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using VariablesFileTest = DataDirectoryTest;

TEST_F(VariablesFileTest, LoadReplacesTheTableByEveryLineOfTheFile) {
  struct Case {
    std::string bytes;
    VariableTable expected;
  } cases[] = {
      {"r#5\r\narea#pi*r^2\r\n", {{"r", "5"}, {"area", "pi*r^2"}}},
      {"a#1#2\n\n#b#3\rv#", {{"a", "1"}, {"", ""}, {"b", "3"}, {"v", ""}}},
      {"\r\nx#1\r\n", {{"", ""}, {"x", "1"}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    WriteRaw(File("var.ini"), c.bytes);
    // The table starts with rows the file lacks, so each case shows that a load replaces the rows
    // rather than adding to them.
    VariableTable table = {{"old", "1"}, {"older", "2"}};
    LoadVariables(data, table, messages);
    EXPECT_EQ(table, c.expected);
    // Loading never rewrites a readable file: its bytes stay as written, bare CR or LF endings
    // included.
    EXPECT_EQ(ReadRaw(File("var.ini")), c.bytes);
    // "OK" then close: the same rows come back.
    VariableTable base = table;
    // With the base equal to the table there is no clash, so the save writes the rows as they are
    // and the reload must give them back unchanged.
    ASSERT_TRUE(SaveVariables(data, base, table, messages));
    LoadVariables(data, table, messages);
    EXPECT_EQ(table, c.expected);
  }
  EXPECT_THAT(messages.shown, IsEmpty());
}

TEST_F(VariablesFileTest, UnreadableFileIsWrittenFromTheTableWhichKeepsItsRows) {
  VariableTable empty;
  // With no file present, the load creates an empty one and leaves the table empty.
  LoadVariables(data, empty, messages);
  EXPECT_EQ(ReadRaw(File("var.ini")), "");  // first start: an empty file
  EXPECT_TRUE(empty.empty());

  std::filesystem::remove(File("var.ini"));
  VariableTable table = {{"x", "3"}, {"y", "x+1"}};
  // After the file is removed, the load writes the table's own rows to a new file, each as
  // name#expression with CRLF, and keeps them.
  LoadVariables(data, table, messages);
  EXPECT_EQ(ReadRaw(File("var.ini")), "x#3\r\ny#x+1\r\n");
  EXPECT_EQ(table, (VariableTable{{"x", "3"}, {"y", "x+1"}}));
  EXPECT_THAT(messages.shown, IsEmpty());

  // Neither readable nor writable: the messages, and the rows stay.
  LoadVariables(missing, table, messages);
  // With the `missing` folder, writing the file fails, so the load reports the failed save and the
  // table's two rows are left in place.
  EXPECT_THAT(messages.shown, ElementsAre("Could not save to file 'bin/var.ini'", kReadOnly));
  EXPECT_EQ(table, (VariableTable{{"x", "3"}, {"y", "x+1"}}));
}

TEST_F(VariablesFileTest, SaveWritesOneLinePerRowAndNothingForAnEmptyTable) {
  struct Case {
    VariableTable table;
    std::string bytes;
  } cases[] = {
      {{{"a", "1+2"}, {"neg", "-3"}}, "a#1+2\r\nneg#-3\r\n"},
      {{{"v", ""}, {"", ""}}, "v#\r\n#\r\n"},
      {{}, ""},
      {{{"", ""}}, ""},  // the window's one empty row
      // A blank first row does not hide the rows after it.
      {{{"", ""}, {"later", "1"}}, "#\r\nlater#1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    WriteRaw(File("var.ini"), "stale#1\r\n");
    // The base holds the stale row as loaded, and no case's table has it, so the merge treats it
    // as deleted here and it is not written.
    VariableTable base = {{"stale", "1"}};  // as loaded, then deleted here
    ASSERT_TRUE(SaveVariables(data, base, c.table, messages));
    EXPECT_EQ(ReadRaw(File("var.ini")), c.bytes);
  }

  WriteRaw(File("var.ini"), "old#1\r\n");
  VariableTable table = {{"new", "2"}};
  {
    // While `read_only` lives, the save fails: the file keeps "old#1" and the table keeps its new
    // row.
    ScopedWriteFailure read_only;
    VariableTable base = {{"old", "1"}};
    EXPECT_FALSE(SaveVariables(data, base, table, messages));
  }
  EXPECT_THAT(messages.shown, ElementsAre("Could not save to file 'bin/var.ini'", kReadOnly));
  EXPECT_EQ(ReadRaw(File("var.ini")), "old#1\r\n");
  EXPECT_EQ(table, (VariableTable{{"new", "2"}}));

  ClearVariables(table);
  EXPECT_TRUE(table.empty());
}

TEST(UserVariableLines, ParseAndFormatTheFileLayout) {
  // Only the first two fields of a line count, and empty fields are passed over: "a#1#2" gives
  // a,1, "#b#3" gives b,3 and "x##y" gives x,y.
  const VariableTable table =
      ParseVariableLines({"v#", "a#1#2", "#b#3", "", "x##y", "name#2(1+x)"});
  const VariableTable expected = {{"v", ""}, {"a", "1"}, {"b", "3"},
                                  {"", ""},  {"x", "y"}, {"name", "2(1+x)"}};
  EXPECT_EQ(table, expected);
  EXPECT_EQ(FormatVariableLines({{"x", "3"}, {"y", "x+1"}}),
            (std::vector<std::string>{"x#3", "y#x+1"}));
  // A single blank row formats to no lines, but a blank row followed by others is written as "#".
  EXPECT_TRUE(FormatVariableLines({{"", ""}}).empty());
  EXPECT_TRUE(FormatVariableLines({}).empty());
  EXPECT_EQ(FormatVariableLines({{"", ""}, {"y", "2"}}), (std::vector<std::string>{"#", "y#2"}));
}

}  // namespace
}  // namespace korvex
