/*
 * Keeps two maps: `values_`, what the file held at the last read with local changes laid over it,
 * and `changed_`, the values set since the last successful save. Load and Save both reread the
 * file and lay `changed_` over what they find. Save does this under the folder lock, so keys
 * written meanwhile by others survive.
 */
#include "settings/key_value_file.h"

#include <utility>

#include "settings/folder_lock.h"
#include "settings/line_file.h"

namespace korvex {

KeyValueFile::KeyValueFile(DataDirectory data, std::string file_name, KeyScope scope)
    : data_(std::move(data)), file_name_(std::move(file_name)), scope_(scope) {}

bool KeyValueFile::InScope(std::string_view key) const {
  return scope_.is_ours == nullptr || scope_.is_ours(key);
}

// `readable` may be null. A line is split at its first '=', so "a=b=c" gives key "a" and value
// "b=c". If a key appears twice, the later line wins.
std::map<std::string, std::string> KeyValueFile::ReadValues(bool* readable) const {
  LineFile file = ReadLineFile(data_.File(file_name_), scope_.max_bytes);
  if (readable) *readable = file.state != LineFile::State::kUnreadable;
  std::map<std::string, std::string> values;
  for (const std::string& line : file.lines) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0) continue;
    if (!InScope(std::string_view(line).substr(0, equals))) continue;
    values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

void KeyValueFile::Load() {
  values_ = ReadValues(nullptr);
  // Without this, a reload would drop sets not yet saved.
  for (const auto& [key, value] : changed_) values_[key] = value;
}

std::optional<std::string> KeyValueFile::Value(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

bool KeyValueFile::Flag(const std::string& key, bool fallback) const {
  const std::optional<std::string> value = Value(key);
  // A missing key is nullopt, which equals neither text, so it falls through to `fallback`.
  if (value == "1") return true;
  if (value == "0") return false;
  return fallback;
}

void KeyValueFile::SetValue(const std::string& key, const std::string& value) {
  // A key is one line's start; what would break the line or the key stays out.
  if (key.empty() || key.find_first_of("=\r\n") != std::string::npos ||
      value.find_first_of("\r\n") != std::string::npos || !InScope(key))
    return;
  values_[key] = value;
  changed_[key] = value;
}

bool KeyValueFile::Save() {
  if (changed_.empty()) return true;
  const FolderLock lock(data_);
  bool readable = true;
  std::map<std::string, std::string> merged = ReadValues(&readable);
  // An unreadable file is left alone, and `changed_` stays for a later try.
  if (!readable) return false;
  for (const auto& [key, value] : changed_) merged[key] = value;
  Lines lines;
  lines.reserve(merged.size());
  for (const auto& [key, value] : merged) lines.push_back(key + '=' + value);
  if (!WriteLines(data_.File(file_name_), lines)) return false;
  // `changed_` is cleared only after a successful write, so a failed save loses nothing.
  values_ = std::move(merged);
  changed_.clear();
  return true;
}

}  // namespace korvex
