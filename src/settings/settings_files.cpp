// Settings files under the folder lock, with their failures told.
#include "settings/settings_files.h"

#include <utility>

namespace korvex {
namespace {

// These strings are the Messages topics for once-only reporting; read and write troubles of one
// file are tracked apart.
std::string ReadTopic(const std::filesystem::path& path) { return "read " + path.native(); }
std::string WriteTopic(const std::filesystem::path& path) { return "write " + path.native(); }

}  // namespace

// Members initialise in declaration order, so the lock is taken here and held until the destructor
// releases it.
SettingsFiles::SettingsFiles(const DataDirectory& data, Messages& messages)
    : data_(data), messages_(messages), lock_(data) {}

SettingsFiles::~SettingsFiles() {
  lock_.Release();
  // Queued texts are shown in the order they were queued.
  for (const std::string& text : pending_) messages_.Show(text);
}

LineFile SettingsFiles::Read(const std::string& name) {
  const std::filesystem::path path = data_.File(name);
  LineFile file = ReadLineFile(path);
  // A readable or missing file clears the read topic, so a later unreadable state is told again;
  // the text is queued only when MarkTold reports a new mark.
  if (file.state != LineFile::State::kUnreadable) {
    messages_.Forget(ReadTopic(path));
  } else if (messages_.MarkTold(ReadTopic(path))) {
    pending_.push_back(UnreadableFileText(name));
  }
  return file;
}

std::optional<LineFile> SettingsFiles::ReadForSave(const std::string& name) {
  const std::filesystem::path path = data_.File(name);
  LineFile file = ReadLineFile(path);
  if (file.state == LineFile::State::kUnreadable) {
    // The refusal says all a later load would.
    messages_.MarkTold(ReadTopic(path));
    // A save's refusal queues both texts every time, unlike the once-only load message.
    pending_.push_back(SaveFailureText(name));
    pending_.push_back(kUnreadableKeptMessage);
    return std::nullopt;
  }
  messages_.Forget(ReadTopic(path));
  return file;
}

bool SettingsFiles::Save(const std::string& name, const Lines& lines) {
  // The && short-circuits, so nothing is written when ReadForSave refuses.
  return ReadForSave(name) && Write(name, lines, true);
}

std::optional<Lines> SettingsFiles::SaveMerged(
    const std::string& name, const std::function<Merged<Lines>(const Lines& disk)>& merge) {
  const std::optional<LineFile> file = ReadForSave(name);
  if (!file) return std::nullopt;
  Merged<Lines> merged = merge(file->lines);
  if (!Write(name, merged.content, true)) return std::nullopt;
  // The clash text is queued only after a successful write; a failed write returns above without
  // it.
  if (!merged.both_changed.empty()) pending_.push_back(BothChangedText(name, merged.both_changed));
  return std::move(merged.content);
}

bool SettingsFiles::Create(const std::string& name, const Lines& lines) {
  return Write(name, lines, false);
}

std::optional<Lines> SettingsFiles::ReadOrCreate(const std::string& name, const Lines& current) {
  LineFile file = Read(name);
  if (file.state == LineFile::State::kMissing) {
    if (!Create(name, current)) return std::nullopt;
    // The file is read again after creating it, so the caller gets the lines as they now stand on
    // disk.
    file = Read(name);
  }
  // An unreadable file, on either read, gives nothing.
  if (file.state != LineFile::State::kRead) return std::nullopt;
  return std::move(file.lines);
}

bool SettingsFiles::Write(const std::string& name, const Lines& lines, bool tell_every_failure) {
  const std::filesystem::path path = data_.File(name);
  if (WriteLines(path, lines)) {
    messages_.Forget(WriteTopic(path));
    return true;
  }
  if (messages_.MarkTold(WriteTopic(path)) || tell_every_failure) {
    pending_.push_back(SaveFailureText(name));
    pending_.push_back(kReadOnlyDeviceMessage);
  }
  return false;
}

}  // namespace korvex
