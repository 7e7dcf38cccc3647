// The settings file watcher: the folder and the file watched, changes told by content.
#include "ui/settings_file_watcher.h"

#include <QFile>

#include <utility>

namespace korvex {

SettingsFileWatcher::SettingsFileWatcher(const std::filesystem::path& file, QObject* parent)
    : QObject(parent), path_(QString::fromStdString(file.string())) {
  watcher_.addPath(QString::fromStdString(file.parent_path().string()));
  watcher_.addPath(path_);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &SettingsFileWatcher::Check);
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SettingsFileWatcher::Check);
  seen_ = Content();
}

void SettingsFileWatcher::MarkSeen() { seen_ = Content(); }

QByteArray SettingsFileWatcher::Content() const {
  QFile file(path_);
  // A file that cannot be read has no content to follow; its load says why.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void SettingsFileWatcher::Check() {
  // The path may now name another inode (or, between a delete and a
  // create, none); a path already watched is not added twice.
  if (!watcher_.files().contains(path_)) watcher_.addPath(path_);
  if (TakeChange()) emit changed();
}

bool SettingsFileWatcher::TakeChange() {
  QByteArray now = Content();
  if (now == seen_) return false;
  seen_ = std::move(now);
  return true;
}

}  // namespace korvex
