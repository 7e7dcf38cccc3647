// The Mask options dialog's layout, texts, preview and save-and-reload rule.
#include "ui/mask_options_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "output/format_float.h"
#include "output/show_answer.h"
#include "output/thousands_separator.h"
#include "settings/mask_file.h"
#include "ui/message_seam.h"
#include "ui/settings_file_watcher.h"
#include "ui/window_support.h"

namespace korvex {
namespace {

struct MaskTexts {
  const char* caption = "Mask options";
  const char* prefix_label = "Prefix:";
  const char* prefix_hint = "Type in a prefix value for the answer";
  const char* mask_label = "Mask:";
  const char* mask_hint = "Type in a mask to be used as a layer over the answer";
  const char* suffix_label = "Suffix:";
  const char* suffix_hint = "Type in a suffix value for the answer";
  const char* preview_group = "Preview";
};
constexpr MaskTexts kTexts;

QLineEdit* Edit(const char* name, const char* hint, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setToolTip(QString::fromUtf8(hint));
  return edit;
}

}  // namespace

// The constructor builds the fields, the refusal label, the preview box and the button row, then
// wires them up and fills the fields from the calculator's live mask settings. ShowSettings blocks
// the fields' signals, so no preview is computed here; OpenDialog computes it before each showing.
MaskOptionsDialog::MaskOptionsDialog(Calculator& calculator, MessageSeam& messages, QWidget* parent)
    : QDialog(parent), calculator_(calculator), messages_(messages) {
  setObjectName(QStringLiteral("Form7"));
  setWindowTitle(QString::fromUtf8(kTexts.caption));

  prefix_ = Edit("prefix", kTexts.prefix_hint, this);
  mask_ = Edit("mask", kTexts.mask_hint, this);
  suffix_ = Edit("suffix", kTexts.suffix_hint, this);
  mask_->setMinimumWidth(260);
  auto* form = new QFormLayout;
  form->addRow(QString::fromUtf8(kTexts.prefix_label), prefix_);
  form->addRow(QString::fromUtf8(kTexts.mask_label), mask_);
  // A refused mask is told here, under the field, while it is being typed:
  // a message box on every keystroke would take the keyboard away.
  refusal_ = new QLabel(this);
  refusal_->setObjectName(QStringLiteral("maskrefusal"));
  refusal_->setTextFormat(Qt::PlainText);
  refusal_->setWordWrap(true);
  refusal_->setStyleSheet(QStringLiteral("color: #b00000;"));
  refusal_->hide();
  // A row with an empty label puts the refusal text straight under the mask field and above the
  // suffix field.
  form->addRow(QString(), refusal_);
  form->addRow(QString::fromUtf8(kTexts.suffix_label), suffix_);

  auto* preview_group = new QGroupBox(QString::fromUtf8(kTexts.preview_group), this);
  preview_ = new QLabel(preview_group);
  preview_->setObjectName(QStringLiteral("preview"));
  preview_->setTextFormat(Qt::PlainText);
  preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long answer wraps or is cut inside the box instead of stretching the
  // dialog across the screen; the hint shows all of it.
  preview_->setWordWrap(true);
  preview_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  (new QVBoxLayout(preview_group))->addWidget(preview_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(preview_group);
  const SettingsButtons buttons = AddSettingsButtonRow(layout, this);
  auto* ok = buttons.ok;
  auto* cancel = buttons.cancel;
  auto* default_button = buttons.defaults;
  // With SetFixedSize the dialog always takes its layout's size hint and cannot be resized, so
  // showing or hiding the refusal label grows or shrinks it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Any keystroke in any of the three fields recomputes the preview.
  for (QLineEdit* edit : {prefix_, mask_, suffix_})
    connect(edit, &QLineEdit::textChanged, this, &MaskOptionsDialog::previewChange);
  connect(ok, &QPushButton::clicked, this, &MaskOptionsDialog::okClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(default_button, &QPushButton::clicked, this, &MaskOptionsDialog::defaultbuttonClick);
  // finished is emitted on accept and on reject alike, so every close reloads from the file. After
  // OK the saved values come back, and after Cancel the edits are dropped.
  connect(this, &QDialog::finished, this, &MaskOptionsDialog::LoadMaskSettings);
  watcher_ = new SettingsFileWatcher(calculator_.data().File(kMaskSettingsFile), this);
  connect(watcher_, &SettingsFileWatcher::changed, this, [this] {
    // A change while hidden is not followed here. The next OpenDialog reads the file anyway.
    if (isVisible()) FollowFile();
  });
  ShowSettings(calculator_.mask());
}

// The blockers stop textChanged while the three fields are set, so previewChange never runs on a
// half-set mix of old and new values. They lift at the end of this scope, so callers that need a
// preview call previewChange themselves.
void MaskOptionsDialog::ShowSettings(const MaskSettings& settings) {
  const QSignalBlocker block_prefix(prefix_);
  const QSignalBlocker block_mask(mask_);
  const QSignalBlocker block_suffix(suffix_);
  prefix_->setText(QString::fromStdString(settings.prefix));
  mask_->setText(QString::fromStdString(settings.mask));
  suffix_->setText(QString::fromStdString(settings.suffix));
}

// The fields go, in order, into prefix, mask and suffix of the brace-initialised MaskSettings.
MaskSettings MaskOptionsDialog::EditedSettings() const {
  return {prefix_->text().toStdString(), mask_->text().toStdString(),
          suffix_->text().toStdString()};
}

// The preview combines the edited settings with the calculator's stored answer, its decimal
// separator and the system thousands separator that matches that separator. A FormatFailure clears
// the preview and puts the failure's text under the mask field.
void MaskOptionsDialog::previewChange() {
  const char separator = calculator_.decimal_separator();
  try {
    preview_->setText(
        QString::fromStdString(MaskPreview(EditedSettings(), calculator_.stored_answer(), separator,
                                           SystemThousandsSeparator(separator))));
    refusal_->clear();
    refusal_->hide();
  } catch (const FormatFailure& failure) {
    preview_->clear();
    refusal_->setText(FailureDisplayText(failure.what()));
    refusal_->show();
  }
  // The tooltip follows the preview in both branches, so it is empty while the mask is refused.
  preview_->setToolTip(preview_->text());
}

void MaskOptionsDialog::OpenDialog() {
  // Another program may have saved since this one last read the file.
  LoadMaskSettings();
  // A refused mask still lets the dialog open, so it can be corrected here.
  previewChange();
  ShowModal(this);
}

// The edits are saved through the calculator before accept, because accept emits finished and that
// reloads the settings from the file.
void MaskOptionsDialog::okClick() {
  calculator_.SaveMaskSettings(EditedSettings());
  accept();
}

// Defaults are only shown here and are not saved until OK. previewChange is called by hand because
// ShowSettings blocked the fields' signals.
void MaskOptionsDialog::defaultbuttonClick() {
  ShowSettings(MaskSettings{});
  previewChange();
}

// The calculator merges the changed file with the edits held in the fields. The dialog then shows
// the result and its preview.
void MaskOptionsDialog::FollowFile() {
  ShowSettings(calculator_.FollowMaskSettingsFile(EditedSettings()));
  previewChange();
  emit settingsLoaded();
}

// MarkSeen comes after the load and before showing, so a file written by the load itself is not
// reported back by the watcher as someone else's change.
void MaskOptionsDialog::LoadMaskSettings() {
  calculator_.LoadMaskSettings();
  // A load may write the file (a missing one gets its defaults).
  watcher_->MarkSeen();
  ShowSettings(calculator_.mask());
  emit settingsLoaded();
}

}  // namespace korvex
