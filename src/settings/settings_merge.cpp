// Three-way merges of settings files.
#include "settings/settings_merge.h"

#include <map>
#include <optional>
#include <set>
#include <utility>

namespace korvex {
namespace {

// A row's identity: its name and the how-manieth row of that name it is.
using RowKey = std::pair<std::string, int>;

std::vector<RowKey> KeysOf(const VariableTable& table) {
  std::map<std::string, int> seen;
  std::vector<RowKey> keys;
  keys.reserve(table.size());
  // seen[name] starts at 0, so names a, b, a give keys (a,0), (b,0), (a,1).
  for (const UserVariable& row : table) keys.emplace_back(row.name, seen[row.name]++);
  return keys;
}

std::map<RowKey, std::string> ExpressionsByKey(const VariableTable& table) {
  const std::vector<RowKey> keys = KeysOf(table);
  std::map<RowKey, std::string> expressions;
  // Keys are unique by construction, so emplace never drops a row.
  for (size_t i = 0; i < table.size(); ++i) expressions.emplace(keys[i], table[i].expression);
  return expressions;
}

std::optional<std::string> Find(const std::map<RowKey, std::string>& rows, const RowKey& key) {
  const auto found = rows.find(key);
  if (found == rows.end()) return std::nullopt;
  return found->second;
}

// The window's single blank row stands for an empty table.
VariableTable Normalised(const VariableTable& table) {
  // IsEmptyTable decides what counts as an empty table.
  return IsEmptyTable(table) ? VariableTable{} : table;
}

}  // namespace

Merged<Lines> MergeLines(const Lines& base, const Lines& mine, const Lines& disk) {
  Merged<Lines> merged;
  // Only mine's indexes are visited, so the result has mine's length, and disk lines past it are
  // dropped.
  for (size_t i = 0; i < mine.size(); ++i) {
    const bool have_base = i < base.size();
    const bool have_disk = i < disk.size();
    const bool mine_changed = !have_base || mine[i] != base[i];
    const bool disk_changed = have_disk && (!have_base || disk[i] != base[i]);
    if (mine_changed || !have_disk) {
      merged.content.push_back(mine[i]);
      // Both sides changing a line to the same text is not a clash.
      if (mine_changed && disk_changed && disk[i] != mine[i])
        merged.both_changed.push_back("line " + std::to_string(i + 1));
    } else {
      merged.content.push_back(disk[i]);
    }
  }
  return merged;
}

Merged<VariableTable> MergeVariables(const VariableTable& base_table,
                                     const VariableTable& mine_table,
                                     const VariableTable& disk_table) {
  const VariableTable mine = Normalised(mine_table);
  const VariableTable disk = Normalised(disk_table);
  const auto base = ExpressionsByKey(Normalised(base_table));
  const auto on_disk = ExpressionsByKey(disk);
  const std::vector<RowKey> mine_keys = KeysOf(mine);
  const std::set<RowKey> mine_set(mine_keys.begin(), mine_keys.end());

  Merged<VariableTable> merged;
  for (size_t i = 0; i < mine.size(); ++i) {
    const RowKey& key = mine_keys[i];
    const auto was = Find(base, key);
    const auto now = Find(on_disk, key);
    // A key absent from the base is a row added here, so it counts as changed.
    const bool mine_changed = !was || *was != mine[i].expression;
    if (!mine_changed) {
      // Left alone here: the disk's row, or none when it was deleted there.
      if (now) merged.content.push_back({key.first, *now});
      continue;
    }
    merged.content.push_back(mine[i]);
    // Absent from the disk but present in the base means it was deleted there; absent from both is
    // no change.
    const bool disk_changed = !now ? was.has_value() : (!was || *was != *now);
    // An empty `now` never equals the expression, so a change here against a deletion there is
    // reported.
    if (disk_changed && now != mine[i].expression) merged.both_changed.push_back(key.first);
  }
  const std::vector<RowKey> disk_keys = KeysOf(disk);
  // Rows only the disk holds: new ones are kept, rows unchanged since the base were deleted here
  // and are dropped, and changed ones are dropped but reported.
  for (size_t i = 0; i < disk.size(); ++i) {
    const RowKey& key = disk_keys[i];
    if (mine_set.contains(key)) continue;
    const auto was = Find(base, key);
    if (!was) {
      merged.content.push_back(disk[i]);  // added elsewhere
    } else if (*was != disk[i].expression) {
      merged.both_changed.push_back(key.first);  // changed there, deleted here
    }
  }
  return merged;
}

Lines FollowedBase(const Lines& base, const Lines& mine, const Lines& disk) {
  // Starting from the disk gives the disk's length; only indexes present in all three can fall
  // back to the base.
  Lines followed = disk;
  for (size_t i = 0; i < disk.size() && i < base.size() && i < mine.size(); ++i) {
    if (mine[i] != base[i] && disk[i] != base[i] && disk[i] != mine[i]) followed[i] = base[i];
  }
  return followed;
}

VariableTable FollowedBase(const VariableTable& base, const VariableTable& mine,
                           const VariableTable& disk) {
  // Clashes are matched by name only, so every disk row with a clashing name is replaced. The base
  // rows with that name are appended after the disk rows.
  const std::vector<std::string> clashes = MergeVariables(base, mine, disk).both_changed;
  const std::set<std::string> clashing(clashes.begin(), clashes.end());
  VariableTable followed;
  for (const UserVariable& row : Normalised(disk))
    if (!clashing.contains(row.name)) followed.push_back(row);
  for (const UserVariable& row : Normalised(base))
    if (clashing.contains(row.name)) followed.push_back(row);
  return followed;
}

std::string BothChangedText(const std::string& relative_name,
                            const std::vector<std::string>& both_changed) {
  std::string items;
  for (const std::string& item : both_changed) {
    if (!items.empty()) items += ", ";
    // An empty name is shown as "(no name)".
    items += item.empty() ? "(no name)" : item;
  }
  return "Another program had also changed " + items + " in 'bin/" + relative_name +
         "'; this save replaced those changes with the ones made here";
}

}  // namespace korvex
