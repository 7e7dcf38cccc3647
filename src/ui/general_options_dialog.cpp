// The General options dialog's pages, texts, enabling rule, insertion-log page
// and save-and-reload rule.
#include "ui/general_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "output/show_answer.h"
#include "settings/general_file.h"
#include "settings/insertion_log.h"
#include "settings/preferences.h"
#include "ui/message_seam.h"
#include "ui/settings_file_watcher.h"
#include "ui/window_support.h"

namespace korvex {
namespace {

// Every caption, hint and explanation the dialog shows is kept in this one constexpr table.
// Captions go through QString::fromUtf8, and object names go through fromLatin1.
struct GeneralTexts {
  const char* caption = "General options";
  const char* log_page = "Log";
  const char* other_page = "Other";
  const char* output_page = "Output";
  const char* logcheck = "Log evaluate input";
  const char* clear = "Clear";
  const char* clear_hint = "Clear log (cannot be undo)";
  const char* autocheck = "Use AutoComplete";
  const char* storecheck = "Store input expression";
  const char* previewcheck = "Show the result while typing";
  const char* loop = "Loop control, for user variables:";
  const char* loop_explanation =
      "How many user variables allowed in one calculation, before an error is generated";
  const char* reminder = "Reminder control, for plotting:";
  const char* reminder_explanation = "How many milliseconds to wait, before the reminder popups";
  const char* numbersys = "Number system:";
  const char* precision = "Mantissa bit precision:";
  const char* scicheck = "Scientific notation";
  const char* pointcheck = "Point as decimal separator";
  const char* explanation[5] = {
      "First place represents the 'sign', second ",
      "place represents the 'natural number' and ",
      "third place represents the 'mantissa'. If ",
      "'sign' is 1, then the 'natural number' is ",
      "represented by 2's complement",
  };
  const char* example_positive = "pi = 3,14... = 0 11 001001... (base 2)";
  const char* example_negative = "0-pi = -3,14... = 1 101 001001... (base 2)";
};
constexpr GeneralTexts kTexts;

// This value is compared with numbersys_'s current index. The comparison only holds while row n of
// the combo box shows NumberSystem value n.
constexpr int kDecimalIndex = static_cast<int>(NumberSystem::kDecimal);

// A number box that changes only through its up and down buttons.
class UpDownBox : public QSpinBox {
 public:
  // The line edit is read-only, so the value can change only through the arrows, in steps of
  // range.step. QSpinBox::setValue clamps to [range.min, range.max], so a stored value outside the
  // range is shown at the nearest end.
  UpDownBox(const char* name, IntRange range, QWidget* parent) : QSpinBox(parent) {
    setObjectName(QString::fromLatin1(name));
    setRange(range.min, range.max);
    setSingleStep(range.step);
    lineEdit()->setReadOnly(true);
  }
};

// The caption is shown as UTF-8 text. The Latin-1 object name is what the widget is found by.
QCheckBox* Check(const char* caption, const char* name, QWidget* parent) {
  auto* check = new QCheckBox(QString::fromUtf8(caption), parent);
  check->setObjectName(QString::fromLatin1(name));
  return check;
}

// Explanations are read, not skipped: normal text, not the greyed look of a
// control that is switched off.
QLabel* Explanation(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

// This is the inverse of BoxLines: each line becomes one text line joined by '\n'. An empty list
// gives an empty string, which blanks the box.
QString LinesOf(const Lines& lines) {
  QStringList shown;
  for (const std::string& line : lines) shown << QString::fromStdString(line);
  return shown.join(QLatin1Char('\n'));
}

// What the log box shows, as lines; an empty box has none.
Lines BoxLines(const QPlainTextEdit* box) {
  const QString shown = box->toPlainText();
  Lines lines;
  // QString::split on an empty string returns one empty element. Without this early return, an
  // empty box would count as one empty line instead of none.
  if (shown.isEmpty()) return lines;
  for (const QString& line : shown.split(QLatin1Char('\n'))) lines.push_back(line.toStdString());
  return lines;
}

}  // namespace

GeneralOptionsDialog::GeneralOptionsDialog(Calculator& calculator, MessageSeam& messages,
                                           QWidget* parent)
    : QDialog(parent), calculator_(calculator), messages_(messages) {
  // Each close of the dialog, by OK, Cancel or the window's close button, emits finished and so
  // rereads general.ini. After Cancel, edits are dropped because the controls are refilled from
  // the file; after OK, the file just saved is read back.
  setObjectName(QStringLiteral("Form10"));
  setWindowTitle(QString::fromUtf8(kTexts.caption));

  generalbox_ = new QTabWidget(this);
  generalbox_->setObjectName(QStringLiteral("generalbox"));
  generalbox_->addTab(LogPage(), QString::fromUtf8(kTexts.log_page));
  generalbox_->addTab(OtherPage(), QString::fromUtf8(kTexts.other_page));
  generalbox_->addTab(OutputPage(), QString::fromUtf8(kTexts.output_page));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(generalbox_, 1);
  const SettingsButtons buttons = AddSettingsButtonRow(layout, this);
  auto* ok = buttons.ok;
  auto* cancel = buttons.cancel;
  auto* default_button = buttons.defaults;
  resize(440, 360);

  connect(ok, &QPushButton::clicked, this, &GeneralOptionsDialog::okClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(default_button, &QPushButton::clicked, this, &GeneralOptionsDialog::defaultbuttonClick);
  connect(this, &QDialog::finished, this, &GeneralOptionsDialog::LoadGeneralSettings);
  // The watcher watches general.ini in the calculator's data folder. A change is followed only
  // while the dialog is visible, since a hidden dialog reloads from the file anyway when it next
  // opens.
  watcher_ = new SettingsFileWatcher(calculator_.data().File(kGeneralSettingsFile), this);
  connect(watcher_, &SettingsFileWatcher::changed, this, [this] {
    if (isVisible()) FollowFile();
  });
  // The controls start from the calculator's live settings, so the pages are never shown empty.
  ShowSettings(calculator_.general());
}

QWidget* GeneralOptionsDialog::LogPage() {
  auto* page = new QWidget;
  logcheck_ = Check(kTexts.logcheck, "logcheck", page);
  log_ = new QPlainTextEdit(page);
  log_->setObjectName(QStringLiteral("log"));
  log_->setReadOnly(true);
  // Long log lines are not wrapped, so each insertion stays on one row; the scroll bars are always
  // on for that reason.
  log_->setLineWrapMode(QPlainTextEdit::NoWrap);
  log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* clear = MakeButton("clear", kTexts.clear, kTexts.clear_hint, page);
  connect(clear, &QPushButton::clicked, this, &GeneralOptionsDialog::clearClick);
  auto* clear_row = new QHBoxLayout;
  clear_row->addStretch();
  clear_row->addWidget(clear);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(logcheck_);
  layout->addWidget(log_, 1);
  layout->addLayout(clear_row);
  return page;
}

// The preview check box is not part of GeneralSettings. OpenDialog, okClick and defaultbuttonClick
// handle it separately from ShowSettings and EditedSettings.
QWidget* GeneralOptionsDialog::OtherPage() {
  auto* page = new QWidget;
  autocheck_ = Check(kTexts.autocheck, "autocheck", page);
  storecheck_ = Check(kTexts.storecheck, "storecheck", page);
  previewcheck_ = Check(kTexts.previewcheck, "previewcheck", page);
  loop_ = new UpDownBox("loop", kLoopLimitRange, page);
  reminder_ = new UpDownBox("reminder", kReminderRange, page);
  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(kTexts.loop), loop_);
  form->addRow(Explanation(QString::fromUtf8(kTexts.loop_explanation), page));
  form->addRow(QString::fromUtf8(kTexts.reminder), reminder_);
  form->addRow(Explanation(QString::fromUtf8(kTexts.reminder_explanation), page));
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(autocheck_);
  layout->addWidget(storecheck_);
  layout->addWidget(previewcheck_);
  layout->addSpacing(8);
  layout->addLayout(form);
  layout->addStretch();
  return page;
}

QWidget* GeneralOptionsDialog::OutputPage() {
  auto* page = new QWidget;
  numbersys_ = new QComboBox(page);
  numbersys_->setObjectName(QStringLiteral("numbersys"));
  // Rows are added from kNumberSystemRange.min to .max, one name per value. This row order is what
  // kDecimalIndex and EditedSettings rely on.
  for (int index = kNumberSystemRange.min; index <= kNumberSystemRange.max; ++index)
    numbersys_->addItem(QString::fromStdString(NumberSystemName(index)));
  precision_ = new UpDownBox("precision", kPrecisionRange, page);
  scicheck_ = Check(kTexts.scicheck, "scicheck", page);
  pointcheck_ = Check(kTexts.pointcheck, "pointcheck", page);
  // This connection is made after the rows are added. Adding the first row moves the index from -1
  // to 0, and that signal must not reach numbersysChange, because it would run before precision_,
  // scicheck_ and pointcheck_ exist.
  connect(numbersys_, &QComboBox::currentIndexChanged, this,
          &GeneralOptionsDialog::numbersysChange);

  QStringList explanation;
  for (const char* line : kTexts.explanation) explanation << QString::fromUtf8(line);
  auto* text = new QLabel(explanation.join(QLatin1Char('\n')), page);
  text->setObjectName(QStringLiteral("explanation"));
  // Plain text, so the quotes and apostrophes in the explanation are never taken as rich-text
  // markup.
  text->setTextFormat(Qt::PlainText);

  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(kTexts.numbersys), numbersys_);
  form->addRow(QString::fromUtf8(kTexts.precision), precision_);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(form);
  layout->addWidget(scicheck_);
  layout->addWidget(pointcheck_);
  layout->addSpacing(8);
  layout->addWidget(text);
  layout->addWidget(new QLabel(QString::fromUtf8(kTexts.example_positive), page));
  layout->addWidget(new QLabel(QString::fromUtf8(kTexts.example_negative), page));
  layout->addStretch();
  return page;
}

void GeneralOptionsDialog::ShowSettings(const GeneralSettings& settings) {
  logcheck_->setChecked(settings.log_input);
  autocheck_->setChecked(settings.auto_complete);
  storecheck_->setChecked(settings.store_input);
  loop_->setValue(settings.loop_limit);
  reminder_->setValue(settings.reminder_interval);
  // An index outside the list selects nothing, which converts as binary.
  numbersys_->setCurrentIndex(settings.number_system < numbersys_->count() ? settings.number_system
                                                                           : -1);
  precision_->setValue(settings.precision);
  scicheck_->setChecked(settings.scientific);
  pointcheck_->setChecked(settings.point);
  // setCurrentIndex emits currentIndexChanged only when the index actually changes. This direct
  // call keeps the enabled states right even when the number system is the same as before.
  numbersysChange();
}

GeneralSettings GeneralOptionsDialog::EditedSettings() const {
  GeneralSettings edited;
  edited.log_input = logcheck_->isChecked();
  edited.auto_complete = autocheck_->isChecked();
  edited.store_input = storecheck_->isChecked();
  edited.loop_limit = loop_->value();
  edited.reminder_interval = reminder_->value();
  // An empty selection is stored as index -1, just as it was shown.
  edited.number_system = numbersys_->currentIndex();
  edited.precision = precision_->value();
  edited.scientific = scicheck_->isChecked();
  edited.point = pointcheck_->isChecked();
  return edited;
}

void GeneralOptionsDialog::numbersysChange() {
  // Decimal output uses the scientific and decimal-point options and ignores the mantissa
  // precision. Every other system is the reverse. For example, index kDecimalIndex disables
  // precision_ and enables the two check boxes.
  const bool decimal = numbersys_->currentIndex() == kDecimalIndex;
  precision_->setEnabled(!decimal);
  scicheck_->setEnabled(decimal);
  pointcheck_->setEnabled(decimal);
}

void GeneralOptionsDialog::ShowInsertionLog() {
  // The qualified name reaches the free function rather than this member of the same name. It
  // receives the lines now shown and returns the lines to show.
  log_->setPlainText(
      LinesOf(korvex::ShowInsertionLog(calculator_.data(), BoxLines(log_), messages_)));
}

void GeneralOptionsDialog::clearClick() {
  // ClearInsertionLog returns the lines the box should show afterwards, and they replace the box's
  // text.
  log_->setPlainText(LinesOf(ClearInsertionLog(calculator_.data(), BoxLines(log_), messages_)));
}

void GeneralOptionsDialog::OpenDialog() {
  // The steps run in this order: the log, then general.ini, then the live-preview choice from its
  // own store, and only then the modal loop, so every control is filled before the user sees it.
  ShowInsertionLog();
  // Another program may have saved since this one last read the file.
  LoadGeneralSettings();
  previewcheck_->setChecked(LivePreviewOn(calculator_.data()));
  ShowModal(this);
}

void GeneralOptionsDialog::okClick() {
  // Saving happens before accept(). accept() emits finished, and that reload must read the file
  // this call has just written.
  calculator_.SaveGeneralSettings(EditedSettings());
  // Our own file, not general.ini: that one keeps its described lines.
  SaveLivePreview(calculator_.data(), previewcheck_->isChecked());
  accept();
}

void GeneralOptionsDialog::defaultbuttonClick() {
  // A default-constructed GeneralSettings gives the defaults. Nothing is saved until OK, so Cancel
  // still restores the file's values.
  ShowSettings(GeneralSettings{});
  // Live preview lies outside GeneralSettings, so its default, on, is set here by hand.
  previewcheck_->setChecked(true);
}

void GeneralOptionsDialog::FollowFile() {
  // The watcher marks the file as seen before it is read. The current control values are passed
  // in, and the settings returned are what the controls then show.
  watcher_->MarkSeen();
  ShowSettings(calculator_.FollowGeneralSettingsFile(EditedSettings()));
  emit settingsLoaded();
}

void GeneralOptionsDialog::LoadGeneralSettings() {
  // The same order as FollowFile: mark the file as seen, then read it into the live settings, then
  // show them. settingsLoaded is emitted only after the controls match.
  watcher_->MarkSeen();
  calculator_.LoadGeneralSettings();
  ShowSettings(calculator_.general());
  emit settingsLoaded();
}

}  // namespace korvex
