// The offscreen application of a PDF report written without the program.
#include "report/pdf/pdf_application.h"

#include <QGuiApplication>
#include <cstdlib>

namespace korvex {

PdfApplication::PdfApplication() {
  if (QCoreApplication::instance() == nullptr) {
    // A chosen platform is respected; without one, no display is needed.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }
  fonts_ = LoadPdfFonts();
}

PdfApplication::~PdfApplication() = default;

}  // namespace korvex
