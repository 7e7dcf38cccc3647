// var.ini reading and writing.
#include "settings/variables_file.h"

#include <utility>

#include "engine/catalogue.h"
#include "settings/line_file.h"
#include "settings/settings_files.h"

namespace korvex {

VariableTable ParseVariableLines(const std::vector<std::string>& lines) {
  VariableTable table;
  table.reserve(lines.size());
  // Every line yields one row, so n lines give n rows; fields after the second are ignored.
  for (const std::string& line : lines) {
    std::vector<std::string> fields = SplitHashFields(line);
    UserVariable row;
    if (fields.size() > 0) row.name = std::move(fields[0]);
    if (fields.size() > 1) row.expression = std::move(fields[1]);
    table.push_back(std::move(row));
  }
  return table;
}

std::vector<std::string> FormatVariableLines(const VariableTable& table) {
  std::vector<std::string> lines;
  // An empty table, or one IsEmptyTable accepts, gives no lines, so the file is written empty.
  if (IsEmptyTable(table)) return lines;
  for (const UserVariable& row : table) lines.push_back(row.name + "#" + row.expression);
  return lines;
}

bool SaveVariables(const DataDirectory& data, VariableTable& base, const VariableTable& table,
                   Messages& messages) {
  SettingsFiles files(data, messages);
  const auto saved = files.SaveMerged(kVariablesFile, [&](const Lines& disk) {
    // The disk lines are parsed into a table so rows merge by key; the merged table is then
    // formatted back to lines.
    Merged<VariableTable> merged = MergeVariables(base, table, ParseVariableLines(disk));
    return Merged<Lines>{FormatVariableLines(merged.content), std::move(merged.both_changed)};
  });
  if (!saved) return false;
  // `base` is rebuilt from the lines actually written, including rows taken from the disk.
  base = ParseVariableLines(*saved);
  return true;
}

void LoadVariables(const DataDirectory& data, VariableTable& table, Messages& messages) {
  SettingsFiles files(data, messages);
  const LineFile file = files.Read(kVariablesFile);
  // A missing file is created from the table, but the table is not reloaded. An unreadable file
  // matches neither branch, so the table is left alone.
  if (file.state == LineFile::State::kMissing)
    files.Create(kVariablesFile, FormatVariableLines(table));
  if (file.state == LineFile::State::kRead) table = ParseVariableLines(file.lines);
}

void ClearVariables(VariableTable& table) { table.clear(); }

}  // namespace korvex
