/*
 * Builds a PDF document in one string, object by object, and stores it as a file at the end. The
 * calls run BeginDoc, then text and NewPage, then EndDoc. Lines collect in objekt_; closing the
 * object moves them to dokument_ and notes where the next object starts, which later gives the
 * cross-reference table. Page contents are written as they come, while fonts, page tree,
 * resources, pages and catalog follow in EndDoc under numbers worked out beforehand.
 */
#include "ui/fach/PrintPDF.h"

#include <cstdio>
#include <filesystem>

#include "store/FmxUtils.h"

namespace tessra {
namespace {

std::string Zahl(size_t n) { return std::to_string(n); }

// 125 gives "12.5" and 120 gives "12"; whole tenths avoid floating-point rounding and a locale's
// decimal comma.
std::string Zehntel(int zehntel) {
  std::string t = std::to_string(zehntel / 10);
  if (zehntel % 10 != 0) t.append(".").append(std::to_string(zehntel % 10));
  return t;
}

std::string Datum14(const Zeitpunkt& z) {
  char b[32];
  std::snprintf(b, sizeof b, "%04d%02d%02d%02d%02d%02d", z.jahr, z.monat, z.tag, z.stunde, z.minute,
                z.sekunde);
  return b;
}

}  // namespace

int PDFZeilenabstandZehntel(int fontSize) { return fontSize <= 12 ? 125 : 12 * fontSize; }

std::string PDFStringInhalt(std::string_view text) {
  std::string t;
  t.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') t += c;
  // A "(" is matched by the first free ")" after it; what stays unmatched must be escaped.
  std::vector<bool> escape(t.size(), false);
  // Positions of the brackets still open. In "a)(b" the ")" finds none and is escaped at once; the
  // "(" is left over and escaped after the loop.
  std::vector<size_t> offen;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '(') {
      offen.push_back(i);
    } else if (t[i] == ')') {
      if (offen.empty()) escape[i] = true;
      else offen.pop_back();
    }
  }
  for (size_t i : offen) escape[i] = true;
  std::string r;
  r.reserve(t.size() + 8);
  for (size_t i = 0; i < t.size(); ++i) {
    // Doubling a backslash also keeps it from escaping a bracket behind it, so the pairing found
    // above stays true.
    if (t[i] == '\\' || escape[i]) r += '\\';
    r += t[i];
  }
  return r;
}

std::vector<std::string> PDFTextzeilen(std::string_view text) {
  std::vector<std::string> r;
  size_t anfang = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    r.emplace_back(text.substr(anfang, i - anfang));
    // Takes CR LF as one line end; otherwise the LF would add an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    anfang = i + 1;
  }
  if (anfang < text.size()) r.emplace_back(text.substr(anfang));
  return r;
}

// The braces choose the list overload; without them the method would call itself.
void TPrintPDF::Zeile(std::string_view text) { Zeile({text}); }

void TPrintPDF::Zeile(std::initializer_list<std::string_view> teile) {
  for (auto t : teile) objekt_ += t;
  objekt_ += "\r\n";
}

void TPrintPDF::ObjektBeginnen() {
  objekt_.clear();
  ++nummer_;
  Zeile({Zahl(nummer_), " 0 obj"});
}

void TPrintPDF::ObjektAbschliessen() {
  Zeile("endobj");
  dokument_ += objekt_;
  // Must follow the append: the end of this object is the start of the next.
  offsets_.push_back(dokument_.size());
  objekt_.clear();
}

void TPrintPDF::StreamOeffnen() {
  ObjektBeginnen();
  inhalte_.push_back(nummer_);
  // The length is not known yet, so it is given as a reference to the next object, which
  // StreamSchliessen must therefore write directly after this one.
  Zeile({"<< /Length ", Zahl(nummer_ + 1), " 0 R >>"});
  streamMarke_ = objekt_.size();
  Zeile("stream");
}

void TPrintPDF::StreamSchliessen() {
  // The length counts the bytes between the line "stream" and the line "endstream".
  const size_t laenge = objekt_.size() - streamMarke_ - std::string_view("stream\r\n").size();
  Zeile("endstream");
  ObjektAbschliessen();
  ObjektBeginnen();
  Zeile(Zahl(laenge));
  ObjektAbschliessen();
}

void TPrintPDF::BeginDoc() {
  dokument_.clear();
  objekt_.clear();
  offsets_.clear();
  inhalte_.clear();
  nummer_ = 0;
  seite_ = 1;
  dokument_ = "%PDF-1.4\r\n";
  offsets_.push_back(dokument_.size());

  // Has to be the first object, since the trailer names it as 1 0 R.
  ObjektBeginnen();
  Zeile("<<");
  Zeile({"/Producer (", PDFStringInhalt(Producer), ")"});
  Zeile({"/Author (", PDFStringInhalt(Author), ")"});
  Zeile({"/CreationDate (D:", Datum14(CreationDate ? *CreationDate : Jetzt()), ")"});
  Zeile({"/Creator (", PDFStringInhalt(Creator), ")"});
  Zeile({"/Keywords (", PDFStringInhalt(Keywords), ")"});
  Zeile({"/Subject (", PDFStringInhalt(Subject), ")"});
  Zeile({"/Title (", PDFStringInhalt(TITLE), ")"});
  Zeile("/ModDate ()");
  Zeile(">>");
  ObjektAbschliessen();

  StreamOeffnen();
}

void TPrintPDF::TextKopf(int x, int y) {
  Zeile("BT");
  Zeile({"/F", std::to_string(int(Font.FontNumber) + 1), " ", std::to_string(Font.FontSize), " Tf"});
  // PDF counts y upwards from the bottom edge: y = 72 on a page 792 high becomes 720.
  Zeile({std::to_string(x), " ", std::to_string(PageHeight - y), " Td"});
}

void TPrintPDF::TextOut(int x, int y, std::string_view text) {
  TextKopf(x, y);
  Zeile({"(", PDFStringInhalt(text), ") Tj"});
  Zeile("ET");
}

void TPrintPDF::MemoOut(int x, int y, std::string_view text) { MemoOut(x, y, PDFTextzeilen(text)); }

void TPrintPDF::MemoOut(int x, int y, const std::vector<std::string>& zeilen) {
  MemoOut(x, y, zeilen, PDFZeilenabstandZehntel(Font.FontSize));
}

void TPrintPDF::MemoOut(int x, int y, const std::vector<std::string>& zeilen, int abstandZehntel) {
  TextKopf(x, y);
  const std::string abstand = Zehntel(abstandZehntel);
  for (const auto& z : zeilen) {
    Zeile({"(", PDFStringInhalt(z), ") Tj"});
    // The move is relative to the start of the current line, so x stays the same and an empty text
    // still takes up a line. The bottom edge of the page is not checked; splitting the lines among
    // pages is up to the caller.
    Zeile({"0 -", abstand, " TD"});
  }
  Zeile("ET");
}

void TPrintPDF::NewPage() {
  ++seite_;
  StreamSchliessen();
  StreamOeffnen();
}

void TPrintPDF::EndDoc() {
  StreamSchliessen();
  // With one page, k is 3 (information, content, length), the outline is 4, the fonts are 5 to 18,
  // the page tree 19, the resources 20, the page 21 and the catalog 22. The objects below must be
  // written in just this order, because the references already use these numbers.
  const int k = nummer_;
  const int seiten = int(inhalte_.size());
  const int gliederung = k + 1, baum = k + 16, ressourcen = k + 17, katalog = k + 18 + seiten;

  ObjektBeginnen();
  Zeile("<< /Type /Outlines");
  Zeile("/Count 0");
  Zeile(">>");
  ObjektAbschliessen();

  for (size_t i = 0; i < PDFStandardSchriften.size(); ++i) {
    ObjektBeginnen();
    Zeile("<< /Type /Font");
    Zeile("/Subtype /Type1");
    Zeile({"/Name /F", Zahl(i + 1)});
    Zeile({"/BaseFont /", PDFStandardSchriften[i]});
    Zeile("/Encoding /WinAnsiEncoding");
    Zeile(">>");
    ObjektAbschliessen();
  }

  ObjektBeginnen();
  Zeile("<< /Type /Pages");
  Zeile("/Kids [");
  for (int s = 0; s < seiten; ++s) Zeile({Zahl(k + 18 + s), " 0 R"});
  Zeile("]");
  Zeile({"/Count ", Zahl(seiten)});
  Zeile(">>");
  ObjektAbschliessen();

  ObjektBeginnen();
  Zeile("<< /ProcSet [ /PDF /Text /ImageC]");
  Zeile("/XObject << ");
  Zeile(">>");
  Zeile("/Font << ");
  for (size_t i = 0; i < PDFStandardSchriften.size(); ++i)
    Zeile({"/F", Zahl(i + 1), " ", Zahl(k + 2 + i), " 0 R "});
  Zeile(">>");
  Zeile(">>");
  ObjektAbschliessen();

  for (int s = 0; s < seiten; ++s) {
    ObjektBeginnen();
    Zeile("<< /Type /Page");
    Zeile({"/Parent ", Zahl(baum), " 0 R"});
    Zeile({"/MediaBox [ 0 0 ", std::to_string(PageWidth), " ", std::to_string(PageHeight), "]"});
    Zeile({"/Contents ", Zahl(inhalte_[s]), " 0 R"});
    Zeile({"/Resources ", Zahl(ressourcen), " 0 R"});
    Zeile(">>");
    ObjektAbschliessen();
  }

  ObjektBeginnen();
  Zeile("<< /Type /Catalog");
  Zeile({"/Pages ", Zahl(baum), " 0 R"});
  Zeile({"/Outlines ", Zahl(gliederung), " 0 R"});
  Zeile(">>");
  ObjektAbschliessen();

  // Cross-reference table and trailer: no object, so written straight into the document.
  const size_t xref = offsets_.back();
  objekt_.clear();
  Zeile("xref");
  Zeile({"0 ", Zahl(katalog + 1)});
  Zeile("0000000000 65535 f");
  char eintrag[32];
  for (int n = 1; n <= katalog; ++n) {
    // Ten digits, five digits, a letter and two blanks are 18 bytes, with CR LF the 20 that the
    // format prescribes for an entry.
    std::snprintf(eintrag, sizeof eintrag, "%010zu 00000 n", offsets_[n - 1]);
    Zeile(eintrag);
  }
  Zeile("trailer");
  Zeile({"<< /Size ", Zahl(katalog + 1)});
  Zeile({"/Root ", Zahl(katalog), " 0 R"});
  Zeile("/Info 1 0 R");
  Zeile(">>");
  Zeile("startxref");
  Zeile(Zahl(xref));
  Zeile("%%EOF");
  dokument_ += objekt_;
  objekt_.clear();

  const std::filesystem::path ziel(FileName);
  std::filesystem::path temp = ziel;
  temp += ".tmp";
  if (!DateiSicherErsetzen(ziel, temp, dokument_))
    throw PDFDateiFehler("Datei " + FileName + " kann nicht erstellt werden");
}

}  // namespace tessra
