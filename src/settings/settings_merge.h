// Three-way merges of a settings file: the state this program loaded (base),
// what it holds now (mine) and what the file holds at the moment of a save
// (disk), so two programs sharing a data folder keep each other's changes.
#pragma once

#include <string>
#include <vector>

#include "engine/user_variables.h"
#include "settings/line_file.h"

namespace korvex {

template <typename Content>
struct Merged {
  Content content;
  // What both sides changed, each to something else; the result holds mine.
  std::vector<std::string> both_changed;
};

// Files whose lines mean what their position says: line i is mine where mine
// changed it since the base, otherwise the disk's (a file shorter than ours
// takes our line). Both-changed lines are named "line N".
Merged<Lines> MergeLines(const Lines& base, const Lines& mine, const Lines& disk);

// Variable tables, row by row: a row is known by its name and, for a name
// that a table holds more than once, by which of them it is. Rows keep
// mine's order; rows only the disk added follow. A row deleted on one side
// and left alone on the other is gone; deleted on one side and changed on
// the other, the later save (mine) wins. Both-changed rows are named by
// their names.
Merged<VariableTable> MergeVariables(const VariableTable& base, const VariableTable& mine,
                                     const VariableTable& disk);

// What a program that follows the file while it holds unsaved changes takes
// as its new base: the disk's, except where both sides changed, which keeps
// the old base, so the next save still sees the clash and tells it.
Lines FollowedBase(const Lines& base, const Lines& mine, const Lines& disk);
VariableTable FollowedBase(const VariableTable& base, const VariableTable& mine,
                           const VariableTable& disk);

// Said by a save that replaced changes another program made to `relative_name`.
std::string BothChangedText(const std::string& relative_name,
                            const std::vector<std::string>& both_changed);

}  // namespace korvex
