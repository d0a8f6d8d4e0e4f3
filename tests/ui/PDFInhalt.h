#pragma once
// Reads back what the PDF writer put on its pages: the text lines with their position and size,
// and a check of the file's bookkeeping (cross-reference offsets, stream lengths).
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

namespace tessra::test {

struct PDFZeile {
  int seite;       // 1 = first page
  double x, y;     // baseline, y from the lower edge
  int groesse;     // points
  std::string text;  // unescaped, Windows-1252
};

// The content streams of the document in page order (the writer's only streams).
inline std::vector<std::string> PDFInhalte(const std::string& dok) {
  std::vector<std::string> r;
  size_t p = 0;
  while ((p = dok.find("\r\nstream\r\n", p)) != std::string::npos) {
    size_t a = p + 10, e = dok.find("endstream\r\n", a);
    r.push_back(dok.substr(a, e - a));
    p = e;
  }
  return r;
}

inline std::vector<PDFZeile> PDFZeilen(const std::string& dok) {
  std::vector<PDFZeile> r;
  static const std::regex tf(R"(/F\d+ (\d+) Tf)"), td(R"((-?\d+) (-?\d+) Td)"), vorschub(R"(0 -([\d.]+) TD)");
  int seite = 0;
  for (const auto& inhalt : PDFInhalte(dok)) {
    ++seite;
    int groesse = 0;
    double x = 0, y = 0;
    size_t a = 0;
    while (a < inhalt.size()) {
      size_t e = inhalt.find("\r\n", a);
      std::string z = inhalt.substr(a, e - a);
      a = e + 2;
      std::smatch m;
      if (std::regex_match(z, m, tf)) {
        groesse = std::stoi(m[1]);
      } else if (std::regex_match(z, m, td)) {
        x = std::stod(m[1]);
        y = std::stod(m[2]);
      } else if (std::regex_match(z, m, vorschub)) {
        y -= std::stod(m[1]);
      } else if (z.size() >= 5 && z.front() == '(' && z.ends_with(") Tj")) {
        std::string t;
        for (size_t i = 1; i + 4 < z.size(); ++i) {
          if (z[i] == '\\') ++i;
          t += z[i];
        }
        r.push_back({seite, x, y, groesse, t});
      }
    }
  }
  return r;
}

// Every cross-reference entry points at its object, startxref at "xref", every stream's length
// object holds the stream's byte count.
inline ::testing::AssertionResult PDFBuchhaltungStimmt(const std::string& dok) {
  size_t xref = dok.rfind("\r\nxref\r\n");
  if (xref == std::string::npos) return ::testing::AssertionFailure() << "kein xref";
  xref += 2;
  size_t sx = dok.rfind("startxref\r\n");
  if (std::stoul(dok.substr(sx + 11)) != xref) return ::testing::AssertionFailure() << "startxref falsch";
  size_t p = dok.find("\r\n", xref + 6) + 2;  // behind "0 S"
  int anzahl = std::stoi(dok.substr(xref + 7));
  p += 20;  // the free entry
  std::map<int, std::string> objekte;
  for (int n = 1; n < anzahl; ++n, p += 20) {
    size_t off = std::stoul(dok.substr(p, 10));
    std::string kopf = std::to_string(n) + " 0 obj\r\n";
    if (dok.compare(off, kopf.size(), kopf) != 0)
      return ::testing::AssertionFailure() << "Objekt " << n << " nicht bei " << off;
    objekte[n] = dok.substr(off + kopf.size(), dok.find("endobj\r\n", off) - off - kopf.size());
  }
  for (auto& [n, text] : objekte) {
    if (!text.starts_with("<< /Length ")) continue;
    int laengeObj = std::stoi(text.substr(11));
    size_t a = text.find("stream\r\n") + 8, e = text.rfind("endstream\r\n");
    if (std::stoul(objekte[laengeObj]) != e - a)
      return ::testing::AssertionFailure() << "Länge von Objekt " << n << ": " << objekte[laengeObj] << " statt "
                                           << e - a;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tessra::test
