// The offscreen application of a PDF report written without the program.
#include "report/pdf/pdf_application.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

namespace korvex {
namespace {

void DropNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

struct PdfApplication::QtState {
  int argc = 1;
  char name[11] = "korvex-cli";
  char* argv[2] = {name, nullptr};
  QtMessageHandler previous_handler = qInstallMessageHandler(DropNotes);
  std::unique_ptr<QGuiApplication> application;

  ~QtState() {
    application.reset();
    qInstallMessageHandler(previous_handler);
  }
};

PdfApplication::PdfApplication() : qt_(std::make_unique<QtState>()) {
  if (QCoreApplication::instance() == nullptr) {
    // A chosen platform is respected; without one, no display is needed.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qt_->application = std::make_unique<QGuiApplication>(qt_->argc, qt_->argv);
  }
  fonts_ = LoadPdfFonts();
}

PdfApplication::~PdfApplication() = default;

}  // namespace korvex
