// Two programs on one data folder, each with its own windows: what one saves
// the other's windows show, and neither save loses the other's changes.
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "program_fixture.h"
#include "settings/variables_file.h"
#include "ui/plot_options_dialog.h"

namespace korvex::testing {
namespace {

class TwoProgramsTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    if (HasFatalFailure()) return;
    other_ = std::make_unique<ProgramWindows>(Directory(), other_messages_, other_shell_);
    other_->main().start_up_hooks().show_splash = nullptr;
    other_->main().show();
    ASSERT_TRUE(WaitActive(&other_->main()));
    ASSERT_TRUE(QTest::qWaitFor([this] {
      const auto* panel = Child<QLabel>(&other_->main(), "panel1");
      return panel && !panel->text().isEmpty();
    }));
  }
  void TearDown() override {
    other_.reset();
    ProgramFixture::TearDown();
  }

  // A is the fixture's program, B the second one.
  ProgramWindows& A() { return *windows_; }
  ProgramWindows& B() { return *other_; }

  static void Choose(ProgramWindows& program, const char* action_name) {
    auto* action = Child<QAction>(&program.main(), action_name);
    ASSERT_NE(action, nullptr) << action_name;
    action->trigger();
  }
  static QCheckBox* Check(ProgramWindows& program, const char* name) {
    return Child<QCheckBox>(program.general_options, name);
  }
  static void Tick(ProgramWindows& program, const char* name) {
    QCheckBox* check = Check(program, name);
    ASSERT_NE(check, nullptr) << name;
    const bool was = check->isChecked();
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    ASSERT_NE(check->isChecked(), was) << name;
  }
  static void Press(QWidget* window, const char* button) {
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
    ASSERT_FALSE(window->isVisible()) << button;
  }
  static QStringList Rows(ProgramWindows& program) {
    const auto* table = Child<QTableWidget>(program.user_variables, "table");
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
      const QTableWidgetItem* name = table->item(row, 0);
      const QTableWidgetItem* value = table->item(row, 1);
      rows << (name ? name->text() : QString()) + "=" + (value ? value->text() : QString());
    }
    return rows;
  }
  // Types a row below the table's last one, as a user does: Down past the
  // last filled row, or straight into the one blank row.
  static void AddRow(ProgramWindows& program, const QString& name, const QString& value) {
    auto* table = Child<QTableWidget>(program.user_variables, "table");
    const bool blank = Rows(program) == QStringList{"="};
    table->setFocus();
    table->setCurrentCell(table->rowCount() - 1, 0);
    if (!blank) QTest::keyClick(table, Qt::Key_Down);
    const int row = table->currentRow();
    for (int column = 0; column < 2; ++column) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // old editors
      table->setCurrentCell(row, column);
      QTest::keyClick(table, Qt::Key_F2);
      QLineEdit* editor = nullptr;
      for (QLineEdit* candidate : table->viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible()) editor = candidate;
      ASSERT_NE(editor, nullptr) << "no cell editor opened";
      editor->selectAll();
      QTest::keyClicks(editor, column == 0 ? name : value);
      const QPointer<QLineEdit> open_editor(editor);
      QTest::keyClick(editor, Qt::Key_Return);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !open_editor || !open_editor->isVisible(); }));
    }
  }

  RecordingMessages other_messages_;
  RecordingShell other_shell_;
  std::unique_ptr<ProgramWindows> other_;
};

TEST_F(TwoProgramsTest, GeneralOptionsSavedByEachProgramAreAllKept) {
  // B sets "Scientific" and saves.
  Choose(B(), "generalmenu");
  ASSERT_TRUE(B().general_options->isVisible());
  Tick(B(), "scicheck");
  Press(B().general_options, "ok");

  // A's dialog opens on the file as it is now, then A ticks "Point".
  Choose(A(), "generalmenu");
  ASSERT_TRUE(A().general_options->isVisible());
  EXPECT_TRUE(Check(A(), "scicheck")->isChecked());
  Tick(A(), "pointcheck");
  // While A's dialog is open, B changes another option; A's dialog follows
  // it and keeps its own tick.
  GeneralSettings from_b = B().main().calculator().general();
  from_b.store_input = !from_b.store_input;
  ASSERT_TRUE(B().main().calculator().SaveGeneralSettings(from_b));
  QTRY_COMPARE(Check(A(), "storecheck")->isChecked(), from_b.store_input);
  EXPECT_TRUE(Check(A(), "pointcheck")->isChecked());
  Press(A().general_options, "ok");

  const GeneralSettings& saved = A().main().calculator().general();  // reloaded at the close
  EXPECT_TRUE(saved.scientific);
  EXPECT_TRUE(saved.point);
  EXPECT_EQ(saved.store_input, from_b.store_input);
  EXPECT_EQ(FileLines("general.ini")[7], "1");  // "Scientific"
  EXPECT_EQ(FileLines("general.ini")[8], "1");  // "Point"
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
  EXPECT_TRUE(other_messages_.shown.isEmpty());
}

TEST_F(TwoProgramsTest, VariablesAddedInBothWindowsAreAllKept) {
  // A's window is open and empty when B adds `va`.
  Choose(A(), "uservariablesmenu");
  ASSERT_TRUE(A().user_variables->isVisible());
  EXPECT_EQ(Rows(A()), QStringList{"="});

  Choose(B(), "uservariablesmenu");
  ASSERT_TRUE(B().user_variables->isVisible());
  AddRow(B(), "va", "1");
  Press(B().user_variables, "ok");

  // A's open window follows the file.
  QTRY_COMPARE(Rows(A()), QStringList{"va=1"});
  AddRow(A(), "vb", "2");
  Press(A().user_variables, "ok");

  EXPECT_EQ(FileLines("var.ini"), (Lines{"va#1", "vb#2"}));
  EXPECT_EQ(A().main().calculator().variables(), (VariableTable{{"va", "1"}, {"vb", "2"}}));

  // B's window opens on the file as it is now.
  Choose(B(), "uservariablesmenu");
  EXPECT_EQ(Rows(B()), (QStringList{"va=1", "vb=2"}));
  Press(B().user_variables, "cancel");
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
}

TEST_F(TwoProgramsTest, BothChangingOneVariableTheLaterSaveWinsAndSaysSo) {
  ASSERT_TRUE(WriteLines(BinFile("var.ini"), {"x#1"}));
  Choose(A(), "uservariablesmenu");
  Choose(B(), "uservariablesmenu");
  EXPECT_EQ(Rows(A()), QStringList{"x=1"});
  EXPECT_EQ(Rows(B()), QStringList{"x=1"});
  // Both change x; B also adds a row, and saves first.
  Child<QTableWidget>(A().user_variables, "table")->item(0, 1)->setText("3");
  Child<QTableWidget>(B().user_variables, "table")->item(0, 1)->setText("2");
  AddRow(B(), "vc", "5");
  Press(B().user_variables, "ok");
  // A's window takes B's new row and keeps its own x.
  QTRY_COMPARE(Rows(A()), (QStringList{"x=3", "vc=5"}));
  Press(A().user_variables, "ok");

  EXPECT_EQ(FileLines("var.ini"), (Lines{"x#3", "vc#5"}));
  EXPECT_EQ(messages_.shown,
            QStringList{"Another program had also changed x in 'bin/var.ini'; this save "
                        "replaced those changes with the ones made here"});
  EXPECT_TRUE(other_messages_.shown.isEmpty());
}

TEST_F(TwoProgramsTest, PlotAndMaskOptionsOpenOnTheFileAndFollowIt) {
  // A's plot options have been open once, so they hold plot.ini as it was.
  Choose(A(), "plotoptionsmenu");
  Press(A().plot_options, "cancel");
  // B saves another start; A's dialog opens on it.
  PlotSettings plot_from_b = B().main().calculator().plot_settings();
  plot_from_b.start = "-3";
  ASSERT_TRUE(B().main().calculator().SavePlotSettings(plot_from_b));
  Choose(A(), "plotoptionsmenu");
  auto* start = Child<QLineEdit>(A().plot_options, "start");
  EXPECT_EQ(start->text(), "-3");
  // A edits the stop; B then saves an increment, which A's open dialog
  // takes while keeping its own edit.
  Child<QLineEdit>(A().plot_options, "stop")->setText("7");
  plot_from_b.increment = "0,5";
  ASSERT_TRUE(B().main().calculator().SavePlotSettings(plot_from_b));
  QTRY_COMPARE(Child<QLineEdit>(A().plot_options, "increment")->text(), QString("0,5"));
  EXPECT_EQ(Child<QLineEdit>(A().plot_options, "stop")->text(), "7");
  Press(A().plot_options, "ok");
  const PlotSettings& plot = A().main().calculator().plot_settings();
  EXPECT_EQ(plot.start, "-3");
  EXPECT_EQ(plot.stop, "7");
  EXPECT_EQ(plot.increment, "0,5");

  // The mask dialog follows B's save of a suffix and keeps A's prefix.
  Choose(A(), "maskmenu");
  ASSERT_TRUE(A().mask_options->isVisible());
  Child<QLineEdit>(A().mask_options, "prefix")->setText("x = ");
  MaskSettings mask_from_b = B().main().calculator().mask();
  mask_from_b.suffix = " m";
  ASSERT_TRUE(B().main().calculator().SaveMaskSettings(mask_from_b));
  QTRY_COMPARE(Child<QLineEdit>(A().mask_options, "suffix")->text(), QString(" m"));
  EXPECT_EQ(Child<QLineEdit>(A().mask_options, "prefix")->text(), "x = ");
  Press(A().mask_options, "ok");
  EXPECT_EQ(A().main().calculator().mask(), (MaskSettings{"x = ", "", " m"}));
  EXPECT_TRUE(messages_.shown.isEmpty()) << messages_.shown.join('|').toStdString();
  EXPECT_TRUE(other_messages_.shown.isEmpty());
}

}  // namespace
}  // namespace korvex::testing
