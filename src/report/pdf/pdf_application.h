// A command-line run that writes a PDF report needs Qt's GUI module for the
// fonts and the PDF writer, but no display: this starts an offscreen
// QGuiApplication for the time it lives, where none is running yet. Qt's
// own notes (a missing runtime folder and the like) stay off the terminal
// meanwhile; its errors still reach it.
#pragma once

#include <memory>

#include "report/pdf/pdf_fonts.h"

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
  struct QtState;
  std::unique_ptr<QtState> qt_;
  PdfFonts fonts_;
};

}  // namespace korvex
