// A command-line run that writes a PDF report needs Qt's GUI module for the
// fonts and the PDF writer, but no display: this starts an offscreen
// QGuiApplication for the time it lives, where none is running yet.
#pragma once

#include <memory>

#include "report/pdf/pdf_fonts.h"

class QGuiApplication;

namespace korvex {

class PdfApplication {
 public:
  PdfApplication();
  ~PdfApplication();
  PdfApplication(const PdfApplication&) = delete;
  PdfApplication& operator=(const PdfApplication&) = delete;

  // DejaVu, loaded once for this application.
  const PdfFonts& fonts() const { return fonts_; }

 private:
  int argc_ = 1;
  char name_[11] = "korvex-cli";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> application_;
  PdfFonts fonts_;
};

}  // namespace korvex
