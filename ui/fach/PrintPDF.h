#pragma once
// A small writer of PDF 1.4 text documents: pages of one size, lines of text in the fourteen
// standard fonts, no compression, no embedded fonts. The whole file is built in memory and
// written in one piece by EndDoc. Texts are Windows-1252 bytes (the fonts declare
// WinAnsiEncoding). Every line of the file ends with CR LF, and the object order is fixed, so two
// documents with the same calls are byte for byte the same apart from the creation date.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Uhr.h"

namespace tessra {

// The standard fonts in resource order: index i is /F(i+1).
inline constexpr std::array<const char*, 14> PDFStandardSchriften = {
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique", "Courier",
    "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique", "Times-Roman", "Times-Bold",
    "Times-Italic", "Times-BoldItalic", "Symbol", "ZapfDingbats"};

// Author, Creator and Producer of a new writer.
inline constexpr const char* PDFVorgabeAutor = "Tessra PDF";

// The PDF file could not be written; what() is the message for the user,
// "Datei <name> kann nicht erstellt werden".
struct PDFDateiFehler : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The font of the next text operation; the caller changes both fields directly.
struct TPDFFont {
  uint8_t FontNumber = 4;  // index into PDFStandardSchriften, 4 = Courier
  int32_t FontSize = 12;   // points
};

// Distance between the lines of a MemoOut in tenths of a point: 12.5 points up to size 12,
// 1.2 times the size above, so larger lines do not run into each other.
int PDFZeilenabstandZehntel(int fontSize);

// A text as the contents of a PDF string: "\" is escaped, so is every "(" or ")" without its
// partner (balanced pairs are valid as they stand and stay unchanged); line ends are dropped.
std::string PDFStringInhalt(std::string_view text);

// The lines of a text block: split at CR LF, a lone CR or a lone LF; no empty line after a final
// line end.
std::vector<std::string> PDFTextzeilen(std::string_view text);

class TPrintPDF {
 public:
  std::string FileName;  // written by EndDoc
  std::string TITLE;
  int PageWidth = 612;
  int PageHeight = 792;  // also turns the y coordinates around
  int LineWidth = 1;     // kept for callers, written nowhere
  std::string Author = PDFVorgabeAutor, Creator = PDFVorgabeAutor, Producer = PDFVorgabeAutor;
  std::string Keywords, Subject;
  // The /CreationDate; unset: the program clock at BeginDoc.
  std::optional<Zeitpunkt> CreationDate;
  TPDFFont Font;

  // Pages begun so far (1 after BeginDoc).
  int PageNumber() const { return seite_; }

  // Starts a new document: header, document information, the first page.
  void BeginDoc();
  // One line of text with its baseline at (x, y), y measured from the top of the page.
  void TextOut(int x, int y, std::string_view text);
  // The lines of a text block (PDFTextzeilen), the first at (x, y), each further one
  // PDFZeilenabstandZehntel(FontSize) lower.
  void MemoOut(int x, int y, std::string_view text);
  void MemoOut(int x, int y, const std::vector<std::string>& zeilen);
  // The same with the lines `abstandZehntel` tenths of a point apart.
  void MemoOut(int x, int y, const std::vector<std::string>& zeilen, int abstandZehntel);
  // Ends the current page and begins the next.
  void NewPage();
  // Ends the document and writes it to FileName (through a temporary file, so an existing file
  // is either replaced whole or left as it was). Throws PDFDateiFehler.
  void EndDoc();

  // The document as far as it is built (whole after EndDoc).
  const std::string& Dokument() const { return dokument_; }

 private:
  void ObjektBeginnen();
  void Zeile(std::string_view text);  // one line of the object being built
  void Zeile(std::initializer_list<std::string_view> teile);
  void ObjektAbschliessen();
  void StreamOeffnen();
  void StreamSchliessen();
  void TextKopf(int x, int y);

  std::string dokument_, objekt_;
  std::vector<size_t> offsets_;  // entry k-1: offset of object k; the last: the next free byte
  std::vector<int> inhalte_;     // content stream object of each page
  int nummer_ = 0;               // last object begun
  size_t streamMarke_ = 0;
  int seite_ = 0;
};

}  // namespace tessra
