// DejaVu for the PDF report.
#include "report/pdf/pdf_fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace korvex {
namespace {

// Pairs a DejaVu file name with the PdfFonts member that takes the family the file registers; a
// null member means the file only adds a face to a family another entry already names.
struct FontFile {
  const char* name;
  std::string PdfFonts::*family;
};

// The bold and oblique faces come under the regular ones' family names.
constexpr FontFile kFontFiles[] = {
    {"DejaVuSans.ttf", &PdfFonts::sans},  {"DejaVuSans-Bold.ttf", nullptr},
    {"DejaVuSans-Oblique.ttf", nullptr},  {"DejaVuSansMono.ttf", &PdfFonts::mono},
    {"DejaVuSansMono-Bold.ttf", nullptr},
};

}  // namespace

// Starts from the system's general and fixed fonts, so a file that fails to load still leaves a
// usable family; each loaded file that has a member overwrites that member with its first
// registered family.
PdfFonts LoadPdfFonts(const std::string& folder) {
  PdfFonts fonts;
  fonts.sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString();
  fonts.mono = QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toStdString();
  for (const FontFile& file : kFontFiles) {
    const std::string path = folder + "/" + file.name;
    const int id = QFontDatabase::addApplicationFont(QFile::decodeName(path.c_str()));
    // A failed load (negative id) and a file that registers no family are both treated as missing,
    // with the full path kept for the message.
    const QStringList families =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
      fonts.missing.push_back(path);
      continue;
    }
    if (file.family != nullptr) fonts.*file.family = families.front().toStdString();
  }
  return fonts;
}

// With two missing paths, for example, they appear in the order tried, separated by ", ", between
// the parentheses.
std::string MissingFontsText(const PdfFonts& fonts) {
  if (fonts.missing.empty()) return "";
  std::string text = "the PDF report's fonts are missing (";
  for (std::size_t i = 0; i < fonts.missing.size(); ++i)
    text += (i > 0 ? ", " : "") + fonts.missing[i];
  return text + "); it uses the system's fonts, which may not show every character";
}

}  // namespace korvex
