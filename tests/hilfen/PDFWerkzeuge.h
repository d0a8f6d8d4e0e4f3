#pragma once
// Reads a written PDF with tools that did not write it: qpdf checks the structure, pdftotext
// extracts the text. Both come from scripts/pakete.sh (qpdf, poppler-utils); a missing tool fails
// the test with a message naming the package.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tessra::test {

struct Programmausgabe {
  int code = -1;
  std::string text;  // standard output and standard error
};

inline Programmausgabe ProgrammAusfuehren(const std::string& befehl) {
  Programmausgabe r;
  FILE* p = ::popen((befehl + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> puffer;
  size_t n;
  while ((n = std::fread(puffer.data(), 1, puffer.size(), p)) > 0) r.text.append(puffer.data(), n);
  int status = ::pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

inline std::string InAnfuehrung(const std::filesystem::path& p) {
  std::string r = "'";
  for (char c : p.string()) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return r + "'";
}

inline ::testing::AssertionResult WerkzeugDa(const char* programm, const char* paket) {
  if (ProgrammAusfuehren(std::string("command -v ") + programm).code == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << programm << " fehlt: Paket " << paket
                                       << " installieren (scripts/pakete.sh)";
}

// qpdf --check accepts the file without errors or warnings.
inline ::testing::AssertionResult PDFGueltig(const std::filesystem::path& datei) {
  if (auto da = WerkzeugDa("qpdf", "qpdf"); !da) return da;
  auto r = ProgrammAusfuehren("qpdf --check " + InAnfuehrung(datei));
  if (r.code == 0 && r.text.find("No syntax or stream encoding errors") != std::string::npos)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "qpdf --check " << datei << " (" << r.code << "):\n" << r.text;
}

// The text of the PDF in UTF-8 as pdftotext reads it keeping the layout (lines in the order of
// the page, not regrouped into columns), pages separated by a form feed.
inline std::string PDFText(const std::filesystem::path& datei) {
  if (auto da = WerkzeugDa("pdftotext", "poppler-utils"); !da) {
    ADD_FAILURE() << da.message();
    return {};
  }
  auto r = ProgrammAusfuehren("pdftotext -layout -enc UTF-8 " + InAnfuehrung(datei) + " -");
  EXPECT_EQ(r.code, 0) << r.text;
  return r.text;
}

// Every run of blanks, line ends and form feeds as one blank, none at either end: texts that
// differ only in how the lines are laid out compare equal.
inline std::string Woerter(const std::string& text) {
  std::string r;
  for (char c : text) {
    bool leer = c == ' ' || c == '\r' || c == '\n' || c == '\f' || c == '\t';
    if (leer) {
      if (!r.empty() && r.back() != ' ') r += ' ';
    } else {
      r += c;
    }
  }
  if (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

}  // namespace tessra::test
