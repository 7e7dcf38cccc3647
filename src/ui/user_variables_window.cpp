// The User variables window: layout, texts, the table's row editing and the
// save-and-reload rule.
#include "ui/user_variables_window.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>

#include "engine/user_variables.h"
#include "settings/variables_file.h"
#include "ui/message_seam.h"
#include "ui/settings_file_watcher.h"
#include "ui/variable_wizard.h"
#include "ui/window_support.h"

namespace korvex {
namespace {

// Every text the window shows, in one constant. In `duplicate_name`, QString::arg replaces %1 with
// the refused name.
struct VariablesTexts {
  const char* caption = "User variables";
  const char* group = "Variables";
  const char* names_column = "Declarations";
  const char* expressions_column = "Assignments";
  const char* clear = "Clear";
  const char* clear_hint = "Clear variable screen";
  const char* create = "Create variable";
  const char* create_hint = "Create a new variable with the variable creation wizard";
  const char* cancel = "Cancel";
  const char* cancel_hint = "Cancel all changes and close current form";
  const char* ok = "OK";
  const char* ok_hint = "Save changes and close current form";
  const char* insert_row = "Insert row";
  const char* delete_row = "Delete row";
  const char* duplicate_name = "A variable named '%1' already exists";
};
constexpr VariablesTexts kTexts;

// A cell that has no item reads as empty, the same as a blank one.
QString Cell(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item ? item->text() : QString();
}

// A cell editor is a visible child of the viewport while it is open; a
// closed one is hidden until it is deleted.
bool CellBeingEdited(const QTableWidget* table) {
  // Only direct children of the viewport are looked at, and any visible one counts as an open
  // editor.
  const auto editors = table->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  return std::any_of(editors.begin(), editors.end(),
                     [](const QWidget* editor) { return editor->isVisible(); });
}

}  // namespace

// `variables_` is a reference to the calculator's own table, so each accepted cell edit changes it
// at once. Nothing is undone in memory on Cancel; the reload on close brings back the saved file.
UserVariablesWindow::UserVariablesWindow(Calculator& calculator, MessageSeam& messages,
                                         QWidget* parent)
    : QDialog(parent),
      calculator_(calculator),
      variables_(calculator.variables()),
      messages_(messages) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QString::fromUtf8(kTexts.caption));
  setSizeGripEnabled(true);

  auto* group = new QGroupBox(QString::fromUtf8(kTexts.group), this);
  // The table starts with one row, but RefreshTable sets the row count anyway.
  table_ = new QTableWidget(1, 2, group);
  table_->setObjectName(QStringLiteral("table"));
  table_->setHorizontalHeaderLabels(
      {QString::fromUtf8(kTexts.names_column), QString::fromUtf8(kTexts.expressions_column)});
  table_->verticalHeader()->setVisible(false);
  table_->setColumnWidth(0, 100);
  table_->setColumnWidth(1, 239);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // With AnyKeyPressed, typing on a cell starts an edit. Enter is handled apart from this in
  // eventFilter.
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  // The filter sees the table's key presses before the table does.
  table_->installEventFilter(this);

  // Rows are added and removed in place: Insert, Ctrl+Delete, Down past the
  // last row, or the table's pop-up menu.
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* insert_row = new QAction(QString::fromUtf8(kTexts.insert_row), table_);
  insert_row->setObjectName(QStringLiteral("insertrow"));
  // With no current row (-1), the menu inserts at the top.
  connect(insert_row, &QAction::triggered, this,
          [this] { InsertRowAt(std::max(0, table_->currentRow())); });
  auto* delete_row = new QAction(QString::fromUtf8(kTexts.delete_row), table_);
  delete_row->setObjectName(QStringLiteral("deleterow"));
  connect(delete_row, &QAction::triggered, this, [this] { DeleteRow(table_->currentRow()); });
  table_->addAction(insert_row);
  table_->addAction(delete_row);

  auto* clear = MakeButton("clear", kTexts.clear, kTexts.clear_hint, group);
  auto* create = MakeButton("create", kTexts.create, kTexts.create_hint, group);
  auto* side = new QVBoxLayout;
  side->addWidget(clear);
  side->addWidget(create);
  side->addStretch();
  auto* group_layout = new QHBoxLayout(group);
  group_layout->addWidget(table_, 1);
  group_layout->addLayout(side);

  auto* cancel = MakeButton("cancel", kTexts.cancel, kTexts.cancel_hint, this);
  auto* ok = MakeButton("ok", kTexts.ok, kTexts.ok_hint, this);
  // Because OK is the default button, an Enter that reached the dialog would save and close it.
  // This is why eventFilter takes Enter first.
  ok->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel);
  buttons->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group, 1);
  layout->addLayout(buttons);
  resize(520, 340);

  // Only edits made with signals unblocked arrive here; RefreshTable blocks them, so rebuilding
  // the table never feeds back into cellChanged.
  connect(table_, &QTableWidget::cellChanged, this, &UserVariablesWindow::cellChanged);
  connect(clear, &QPushButton::clicked, this, &UserVariablesWindow::clearClick);
  connect(create, &QPushButton::clicked, this, &UserVariablesWindow::createClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, &UserVariablesWindow::okClick);
  // `finished` comes on both accept and reject, so every close reloads the file. After OK that is
  // what SaveVariables just wrote; after Cancel the unsaved edits are dropped.
  connect(this, &QDialog::finished, this, &UserVariablesWindow::FormClose);
  // The watcher takes the file as it stands now as already seen.
  watcher_ = new SettingsFileWatcher(calculator_.data().File(kVariablesFile), this);
  // Changes that come while the window is hidden are left here; the next non-spontaneous show
  // reads the file anyway.
  connect(watcher_, &SettingsFileWatcher::changed, this, [this] {
    if (isVisible()) FollowFile();
  });
  // If the editor that closes is still counted as open, FollowFile sets the flag again and waits
  // for the next closeEditor.
  connect(table_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    // Queued: the table leaves its editing state after this signal.
    if (follow_after_edit_)
      QMetaObject::invokeMethod(
          this, [this] { FollowFile(); }, Qt::QueuedConnection);
  });
  RefreshTable();
}

// Spontaneous show events come from the window system, for example on restoring a minimised
// window. Only a show made by the program rereads the file.
void UserVariablesWindow::showEvent(QShowEvent* event) {
  // Shown again while already open (brought up once more) is no opening.
  if (!event->spontaneous()) FollowFile();
  QDialog::showEvent(event);
}

void UserVariablesWindow::FollowFile() {
  // Rows may move under a cell being edited, whose text would then land
  // in another row: the file is followed once the edit has ended.
  if (CellBeingEdited(table_)) {
    follow_after_edit_ = true;
    return;
  }
  follow_after_edit_ = false;
  // The content is marked as seen just before the calculator reads it, so the watcher signals only
  // for writes that come after this read.
  watcher_->MarkSeen();
  calculator_.FollowVariablesFile();
  RefreshTable();
}

// Rows the wizard asks for go through AppendRow, so they get the same name check as typed rows.
void UserVariablesWindow::set_wizard(VariableWizard* wizard) {
  wizard_ = wizard;
  connect(wizard_, &VariableWizard::createRequested, this,
          [this](const QString& name, const QString& expression) { AppendRow(name, expression); });
}

// Rebuilds every row from `variables_` with the table's signals blocked. Three variables give
// three rows. None gives one blank row that has no entry behind it until cellChanged creates one.
void UserVariablesWindow::RefreshTable() {
  const QSignalBlocker blocker(table_);
  const int rows = std::max<int>(1, static_cast<int>(variables_.size()));
  table_->setRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    const bool present = row < static_cast<int>(variables_.size());
    const UserVariable blank;
    const UserVariable& variable = present ? variables_[static_cast<size_t>(row)] : blank;
    table_->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(variable.name)));
    table_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(variable.expression)));
  }
}

// The name's own rule is checked first, so an empty name passes only if VariableNameRefusal allows
// it. Empty names are never duplicates, so several rows may be blank. Row -1 compares against
// every entry. The comparison is exact, so names that differ only in case both stand.
QString UserVariablesWindow::NameRefusal(const QString& name, int row) const {
  const std::string wanted = name.toStdString();
  if (const std::optional<std::string> refusal = VariableNameRefusal(wanted))
    return QString::fromStdString(*refusal);
  if (name.isEmpty()) return {};
  for (size_t other = 0; other < variables_.size(); ++other) {
    if (static_cast<int>(other) != row && variables_[other].name == wanted)
      return QString::fromUtf8(kTexts.duplicate_name).arg(name);
  }
  return {};
}

bool UserVariablesWindow::AppendRow(const QString& name, const QString& expression) {
  const QString refusal = NameRefusal(name, -1);
  if (!refusal.isEmpty()) {
    messages_.Inform(refusal);
    return false;
  }
  variables_.push_back({name.toStdString(), expression.toStdString()});
  RefreshTable();
  // The new entry is the last one, so its row is size - 1.
  table_->setCurrentCell(static_cast<int>(variables_.size()) - 1, 0);
  return true;
}

// `variables_` is first padded with blank entries up to `row`. Typing "a" into the blank row of an
// empty table therefore creates entry 0. A refused name puts the stored name back with signals
// blocked, so the restore does not re-enter. Expressions are stored unchecked.
void UserVariablesWindow::cellChanged(int row, int column) {
  const QString text = Cell(table_, row, column);
  while (static_cast<int>(variables_.size()) <= row) variables_.push_back({});
  UserVariable& variable = variables_[static_cast<size_t>(row)];
  if (column == 0) {
    const QString refusal = NameRefusal(text, row);
    if (!refusal.isEmpty()) {
      const QSignalBlocker blocker(table_);
      table_->item(row, 0)->setText(QString::fromStdString(variable.name));
      messages_.Inform(refusal);
      return;
    }
    variable.name = text.toStdString();
  } else {
    variable.expression = text.toStdString();
  }
}

// In an empty table, adding one entry turns the shown blank row into a real one, and the row count
// stays 1. Otherwise the position is clamped to the table's size: with 3 entries, row 5 appends at
// 3.
void UserVariablesWindow::InsertRowAt(int row) {
  // The blank row of an empty table already stands for the new row.
  if (variables_.empty()) {
    variables_.push_back({});
  } else {
    const size_t at = std::min(static_cast<size_t>(std::max(0, row)), variables_.size());
    variables_.insert(variables_.begin() + static_cast<long>(at), UserVariable{});
  }
  RefreshTable();
  table_->setCurrentCell(row, 0);
}

// -1 and the blank row of an empty table are ignored. Afterwards the same index is selected, or
// the last row if the deleted row was the last; deleting the only entry leaves the one blank row.
void UserVariablesWindow::DeleteRow(int row) {
  if (row < 0 || row >= static_cast<int>(variables_.size())) return;
  variables_.erase(variables_.begin() + row);
  RefreshTable();
  table_->setCurrentCell(std::min(row, table_->rowCount() - 1), 0);
}

bool UserVariablesWindow::eventFilter(QObject* watched, QEvent* event) {
  // While a cell is edited its editor has the keys, so these reach the
  // table only between edits.
  if (watched == table_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int row = table_->currentRow();
    // Enter between edits (the editor has the focus during one) opens the
    // current cell, as F2 does; it must not reach the default button and
    // close the window under the user.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        QApplication::focusWidget() == table_) {
      // Enter is consumed even when no cell is current, so it never reaches the default button.
      if (table_->currentIndex().isValid()) table_->edit(table_->currentIndex());
      return true;
    }
    if (key->key() == Qt::Key_Insert) {
      InsertRowAt(std::max(0, row));
      return true;
    }
    // A plain Delete passes on to the table.
    if (key->key() == Qt::Key_Delete && key->modifiers() & Qt::ControlModifier) {
      DeleteRow(row);
      return true;
    }
    // Down from a filled last row opens a new one below it.
    if (key->key() == Qt::Key_Down && row == table_->rowCount() - 1 &&
        (!Cell(table_, row, 0).isEmpty() || !Cell(table_, row, 1).isEmpty())) {
      const int column = table_->currentColumn();
      InsertRowAt(row + 1);
      table_->setCurrentCell(row + 1, std::max(0, column));
      return true;
    }
  }
  // Every other event and object gets the dialog's default handling.
  return QDialog::eventFilter(watched, event);
}

void UserVariablesWindow::okClick() {
  // Saving comes before accept, whose `finished` makes FormClose reload the file that was just
  // written.
  calculator_.SaveVariables();
  accept();
}

void UserVariablesWindow::clearClick() {
  // Only the live table is cleared; the file keeps the variables until OK saves.
  ClearVariables(variables_);
  RefreshTable();
}

void UserVariablesWindow::createClick() {
  // Without a wizard set, the button does nothing.
  if (wizard_) ShowModal(wizard_);
}

void UserVariablesWindow::FormClose() {
  calculator_.LoadVariables();
  RefreshTable();
}

}  // namespace korvex
