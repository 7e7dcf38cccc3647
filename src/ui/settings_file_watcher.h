// SettingsFileWatcher: tells an open window that its settings file now holds
// something else, whichever program wrote it.
#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <filesystem>

namespace korvex {

// Every save replaces the file by renaming a new one over it, so a watch on
// the file alone would follow the old, unlinked inode and then fall silent.
// The folder is watched too (a rename into it changes the folder), the
// file's watch is set again after every change, and `changed` comes only
// when the bytes differ from those last seen: the folder also changes for
// temporary files and for every other file in it.
class SettingsFileWatcher : public QObject {
  Q_OBJECT

 public:
  SettingsFileWatcher(const std::filesystem::path& file, QObject* parent);

  // The file as it stands now counts as seen: a window calls this when it
  // has just read the file.
  void MarkSeen();
  // True, once, when the file holds something else than was last seen: for
  // a window that opens again and had not been following the file.
  bool TakeChange();

 signals:
  void changed();

 private:
  void Check();
  QByteArray Content() const;

  QString path_;
  QFileSystemWatcher watcher_;
  QByteArray seen_;
};

}  // namespace korvex
