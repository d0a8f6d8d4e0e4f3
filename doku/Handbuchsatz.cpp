// Lays the manual's source out into a PDF, at build time:
//
//   QT_QPA_PLATFORM=offscreen handbuchsatz <Handbuch.md> <bilderordner> <Tessra_Handbuch.pdf>
//
// The source is Markdown as Qt's text document reads it (headings, paragraphs, lists, tables,
// pictures). A picture ![...](Name.png) is taken from the pictures folder, where the build has put
// the program's windows as the program draws them (fensterbild), at its own size, shrunk only to the
// text width. Each picture gets a numbered caption from its text in brackets. Chapters ("#") are
// numbered, sections ("##") are numbered; the paragraph "[[Inhalt]]" becomes the table of contents
// with page numbers, each entry a link to its heading, and the headings become the PDF's bookmarks
// (Qt's PDF writer has neither, so they are added as an update appended to its file); every page
// but the first carries the title and its number. A cross-reference of the text, "Kapitel „…“" or
// "Abschnitt „…“" (more titles joined by "und", "oder" or a comma), names a heading: its page follows
// it, "(S. 12)", and the title with its page is a link to the heading. A title that names no heading
// stops the build.
//
// Page breaks are decided by laying the manual out, finding the first place a reader would stumble
// over and breaking the page before it, again until none is left: a chapter begins on a new page
// where the page before is three fifths full, else below it; a heading stays with what follows it,
// a picture with its caption, a paragraph that announces a table with the table; a table row never
// splits, its table continuing on the next page under its header repeated. A picture the source
// names but the folder lacks stops the build.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextFrame>
#include <QTextTable>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kTitel = "Tessra – Handbuch";
constexpr const char* kInhaltMarke = "[[Inhalt]]";

struct Kapitel {
  QTextBlock block;
  QString text;  // numbered heading
  int ebene;
};

// The page breaks the layout decided on: before the blocks of these keys ("h:" and a heading's
// numbered text, "b:" and a picture's file, "t:" and a table's number for the paragraph that
// announces it), and before these rows of the source's tables (the table's number, its row counted
// from 1 below the header; row 1 breaks before the whole table).
struct Umbrueche {
  std::set<QString> vorBlock;
  std::set<std::pair<int, int>> vorZeile;
  size_t Anzahl() const { return vorBlock.size() + vorZeile.size(); }
};

// A table of the laid-out document: its number in the source and the source row of its first row
// below the header (a table split at a page break continues in a second part).
struct Tabellenteil {
  int tabelle;
  int ersteZeile;
};

constexpr const char* kUmbruchMarke = "[[Seitenumbruch]]";

// The source with its tables split where a row must begin a new page: the part after the break
// repeats the header and is preceded by a paragraph that breaks the page.
QString TabellenTeilen(const QString& quelle, const Umbrueche& u, std::vector<Tabellenteil>& teile) {
  const QStringList zeilen = quelle.split('\n');
  QStringList r;
  int tabelle = -1;
  for (int i = 0; i < zeilen.size();) {
    if (!zeilen[i].trimmed().startsWith('|')) {
      r << zeilen[i++];
      continue;
    }
    ++tabelle;
    const int anfang = i;
    while (i < zeilen.size() && zeilen[i].trimmed().startsWith('|')) ++i;
    const QStringList kopf = zeilen.mid(anfang, 2);
    if (u.vorZeile.count({tabelle, 1})) r << "" << kUmbruchMarke << "";
    teile.push_back({tabelle, 1});
    r << kopf;
    for (int j = anfang + 2; j < i; ++j) {
      const int zeile = j - anfang - 1;
      if (zeile > 1 && u.vorZeile.count({tabelle, zeile})) {
        r << "" << kUmbruchMarke << "" << kopf;
        teile.push_back({tabelle, zeile});
      }
      r << zeilen[j];
    }
  }
  return r.join('\n');
}

// The key of a block that may get a page break before it ("" for other blocks).
QString Schluessel(const QTextBlock& b) {
  if (b.blockFormat().headingLevel() > 0) return "h:" + b.text();
  for (auto it = b.begin(); !it.atEnd(); ++it)
    if (it.fragment().isValid() && it.fragment().charFormat().isImageFormat())
      return "b:" + it.fragment().charFormat().toImageFormat().name();
  return {};
}

void UmbruchDavor(const QTextBlock& b) {
  QTextCursor c(b);
  QTextBlockFormat f = b.blockFormat();
  f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  c.setBlockFormat(f);
}

// Numbers the headings ("1 ...", "1.2 ...").
std::vector<Kapitel> Nummerieren(QTextDocument& doc) {
  std::vector<Kapitel> kapitel;
  int k = 0, a = 0;
  bool erstes = true;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const int ebene = b.blockFormat().headingLevel();
    if (ebene < 1 || ebene > 2) continue;
    if (erstes) {  // the title
      erstes = false;
      continue;
    }
    QString nummer = ebene == 1 ? QString::number(++k) : QString("%1.%2").arg(k).arg(++a);
    if (ebene == 1) a = 0;
    QTextCursor c(b);
    c.insertText(nummer + "  ");
    kapitel.push_back({b, b.text(), ebene});
  }
  return kapitel;
}

// The pictures in the source's order with the text in their brackets, which becomes their caption.
std::vector<std::pair<QString, QString>> Bildtexte(const QString& quelle) {
  std::vector<std::pair<QString, QString>> r;
  static const QRegularExpression bild(R"(!\[([^\]]*)\]\(([A-Za-z0-9_-]+\.png)\))");
  for (auto it = bild.globalMatch(quelle); it.hasNext();) {
    const auto m = it.next();
    r.emplace_back(m.captured(2), m.captured(1));
  }
  return r;
}

// The pictures of the folder, read once for every layout.
const QImage& Bild(const QString& ordner, const QString& name) {
  static std::map<QString, QImage> gelesen;
  auto it = gelesen.find(name);
  if (it == gelesen.end()) it = gelesen.emplace(name, QImage(ordner + "/" + name)).first;
  return it->second;
}

bool BilderEinsetzen(QTextDocument& doc, const QString& ordner, const std::vector<std::pair<QString, QString>>& texte,
                     double textbreite, double seitenhoehe, double pt) {
  bool gut = true;
  std::vector<std::pair<int, QString>> unterschriften;  // block end, caption
  size_t nummer = 0;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      QTextFragment frag = it.fragment();
      if (!frag.isValid() || !frag.charFormat().isImageFormat()) continue;
      QTextImageFormat f = frag.charFormat().toImageFormat();
      const QImage& bild = Bild(ordner, f.name());
      if (bild.isNull()) {
        std::fprintf(stderr, "Bild fehlt: %s\n", qPrintable(f.name()));
        gut = false;
        continue;
      }
      doc.addResource(QTextDocument::ImageResource, QUrl(f.name()), bild);
      // A pixel of the picture is a pixel of the page at 96 per inch, so that the window reads as on
      // the screen at a zoom of 100 %; at most the text width and three quarters of a page.
      double breite = std::min({textbreite, double(bild.width()), seitenhoehe * 3 / 4 * bild.width() / bild.height()});
      f.setWidth(breite);
      f.setHeight(breite * bild.height() / bild.width());
      QTextCursor c(&doc);
      c.setPosition(frag.position());
      c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
      c.setCharFormat(f);
      QString text = nummer < texte.size() && texte[nummer].first == f.name() ? texte[nummer].second : QString();
      ++nummer;
      unterschriften.emplace_back(b.position() + b.length() - 1, QString("Bild %1: %2").arg(nummer).arg(text));
    }
  // From the end, so that the positions before stay right; the caption keeps to its picture.
  for (auto it = unterschriften.rbegin(); it != unterschriften.rend(); ++it) {
    QTextCursor c(&doc);
    c.setPosition(it->first);
    QTextBlockFormat vorher = c.blockFormat();
    vorher.setNonBreakableLines(true);
    vorher.setBottomMargin(2 * pt);
    c.setBlockFormat(vorher);
    QTextBlockFormat bf;
    bf.setBottomMargin(8 * pt);
    QTextCharFormat cf;
    cf.setFontItalic(true);
    cf.setFontPointSize(9);
    cf.setForeground(QColor(64, 64, 64));
    c.insertBlock(bf, cf);
    c.insertText(it->second, cf);
  }
  return gut;
}

// The y of a block's first and last line in the document, and the bottom of its last.
struct Zeilenlage {
  double oben = 0, unten = 0;
};
std::optional<Zeilenlage> Lage(QTextDocument& doc, const QTextBlock& b) {
  if (!b.isValid() || !b.layout() || b.layout()->lineCount() == 0) return std::nullopt;
  const double y = doc.documentLayout()->blockBoundingRect(b).top();
  const QTextLine erste = b.layout()->lineAt(0), letzte = b.layout()->lineAt(b.layout()->lineCount() - 1);
  return Zeilenlage{y + erste.y(), y + letzte.y() + letzte.height()};
}

// The page a y of the document lies on, from 0 (a line that begins a page reaches back a hair).
int SeiteBei(QTextDocument& doc, double y) { return int((y + 1) / doc.pageSize().height()); }

// The page of a block's first line, from 1.
int Seite(QTextDocument& doc, const QTextBlock& b) {
  auto l = Lage(doc, b);
  return SeiteBei(doc, l ? l->oben : doc.documentLayout()->blockBoundingRect(b).top()) + 1;
}

// The laid-out manual: the document, its chapters, the contents' entries and its tables.
// A cross-reference as laid out: the title with its page, from its opening quote to the ")" of its page,
// in its block, and the chapter it names.
struct Querverweis {
  QTextBlock block;
  int von, bis;
  size_t kapitel;
};

struct Satz {
  std::unique_ptr<QTextDocument> doc;
  std::vector<Kapitel> kapitel;
  std::vector<QTextBlock> eintraege;
  std::vector<Tabellenteil> teile;
  std::vector<Querverweis> verweise;
};

// The heading's title as the text names it: without its number.
QString Titel(const Kapitel& k) { return k.text.section("  ", 1); }

// Finds the cross-references of the laid-out text, writes each title's page behind it (the pages of the
// last layout, "0" before there was one) in the links' navy, and notes where they stand. False when a
// title names no heading, or a "Kapitel" a section or an "Abschnitt" a chapter.
bool VerweiseSetzen(QTextDocument& doc, const std::vector<Kapitel>& kapitel, const std::map<QString, int>& seiten,
                    std::vector<Querverweis>& verweise) {
  static const QRegularExpression anfang(QString::fromUtf8("\\b(Kapiteln?|Abschnitte?n?) \u201E"));
  static const QRegularExpression weiter(QString::fromUtf8("^(,| und| oder) \u201E"));
  const QChar zu(0x201C);
  bool gut = true;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.blockFormat().headingLevel() > 0) continue;
    const QString text = b.text();
    struct Fund {
      int auf, zu;
      size_t kapitel;
    };
    std::vector<Fund> funde;
    for (auto it = anfang.globalMatch(text); it.hasNext();) {
      const auto m = it.next();
      const int ebene = m.captured(1).startsWith("Kapitel") ? 1 : 2;
      int auf = int(m.capturedEnd()) - 1;
      while (true) {
        const int ende = int(text.indexOf(zu, auf + 1));
        if (ende < 0) break;
        const QString titel = text.mid(auf + 1, ende - auf - 1);
        auto k = std::find_if(kapitel.begin(), kapitel.end(), [&](const Kapitel& x) { return Titel(x) == titel; });
        if (k == kapitel.end() || k->ebene != ebene) {
          std::fprintf(stderr, "Verweis auf %s \u201E%s\u201C: keine solche Überschrift\n", qPrintable(m.captured(1)),
                       qPrintable(titel));
          gut = false;
        } else {
          funde.push_back({auf, ende, size_t(k - kapitel.begin())});
        }
        const auto n = weiter.match(text.mid(ende + 1));
        if (!n.hasMatch()) break;
        auf = ende + int(n.capturedLength());
      }
    }
    // From the last, so that the places before stay where they are.
    std::vector<Querverweis> hier;
    for (auto f = funde.rbegin(); f != funde.rend(); ++f) {
      const auto s = seiten.find(Titel(kapitel[f->kapitel]));
      const QString zusatz = QString(" (S.\u00A0%1)").arg(s == seiten.end() ? 0 : s->second);
      QTextCursor c(b);
      c.setPosition(b.position() + f->zu + 1);
      c.insertText(zusatz);
      c.setPosition(b.position() + f->auf);
      c.setPosition(b.position() + f->zu + 1 + int(zusatz.size()), QTextCursor::KeepAnchor);
      QTextCharFormat navy;
      navy.setForeground(QColor(0, 0, 128));
      c.mergeCharFormat(navy);
      for (Querverweis& v : hier) v.von += int(zusatz.size()), v.bis += int(zusatz.size());
      hier.push_back({b, f->auf, f->zu + 1 + int(zusatz.size()), f->kapitel});
    }
    verweise.insert(verweise.end(), hier.rbegin(), hier.rend());
  }
  return gut;
}

Satz Setzen(const QString& quelle, const QString& ordner, QPdfWriter& pdf, const Umbrueche& u,
            const std::map<QString, int>& seiten, double kopf, bool& gut) {
  const double pt = pdf.resolution() / 72.0;  // device pixels per point
  Satz satz;
  satz.doc = std::make_unique<QTextDocument>();
  QTextDocument& doc = *satz.doc;
  QFont schrift("Liberation Sans");
  schrift.setPointSizeF(10);
  doc.setDefaultFont(schrift);
  doc.setDefaultStyleSheet("");
  doc.setMarkdown(TabellenTeilen(quelle, u, satz.teile), QTextDocument::MarkdownDialectGitHub);
  doc.setDocumentMargin(0);
  const double textbreite = pdf.width();
  const QSizeF seite(pdf.width(), pdf.height() - kopf);

  // Headings a little larger than Qt's defaults, in the program's navy.
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const int ebene = b.blockFormat().headingLevel();
    QTextCursor c(b);  // at the block's start: formats apply to this block alone
    QTextBlockFormat bf = b.blockFormat();
    if (ebene >= 1) {
      QTextCursor zeichen(b);
      zeichen.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      QTextCharFormat cf;
      cf.setFontPointSize(ebene == 1 ? 18 : ebene == 2 ? 13 : 11);
      cf.setFontWeight(QFont::Bold);
      cf.setForeground(QColor(0, 0, 128));
      zeichen.mergeCharFormat(cf);
      bf.setTopMargin(ebene == 1 ? 14 * pt : 10 * pt);
      bf.setBottomMargin(5 * pt);
    } else {
      bf.setBottomMargin(bf.bottomMargin() + 2 * pt);
    }
    c.setBlockFormat(bf);
  }
  // Every table repeats its header on a page it continues on, a table split in parts takes the
  // text width in each; the paragraph before one may break.
  std::map<int, int> teileJeTabelle;
  for (const Tabellenteil& tt : satz.teile) ++teileJeTabelle[tt.tabelle];
  size_t t = 0;
  QTextBlock vorher;
  for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (auto* tabelle = qobject_cast<QTextTable*>(it.currentFrame())) {
      QTextTableFormat f = tabelle->format();
      f.setHeaderRowCount(1);
      if (t < satz.teile.size() && teileJeTabelle[satz.teile[t].tabelle] > 1)
        f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
      tabelle->setFormat(f);
      if (t < satz.teile.size() && satz.teile[t].ersteZeile == 1 &&
          u.vorBlock.count("t:" + QString::number(satz.teile[t].tabelle)) && vorher.isValid())
        UmbruchDavor(vorher);
      ++t;
    } else if (it.currentBlock().isValid() && !it.currentBlock().text().isEmpty()) {
      vorher = it.currentBlock();
    }
  }

  satz.kapitel = Nummerieren(doc);
  if (!VerweiseSetzen(doc, satz.kapitel, seiten, satz.verweise)) gut = false;
  if (!BilderEinsetzen(doc, ordner, Bildtexte(quelle), textbreite, seite.height(), pt)) gut = false;
  // The breaks decided before, by the blocks' keys (headings numbered).
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b.text() == kUmbruchMarke) {
      QTextCursor c(b);
      c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      c.removeSelectedText();
      UmbruchDavor(b);
    } else if (const QString k = Schluessel(b); !k.isEmpty() && u.vorBlock.count(k)) {
      UmbruchDavor(b);
    }
  }

  // The table of contents, with blank page numbers: the numbers come once the layout is fixed.
  QTextBlock marke;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.text().trimmed() == kInhaltMarke) marke = b;
  if (marke.isValid()) {
    QTextCursor c(marke);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat ueberschrift;
    ueberschrift.setFontPointSize(13);
    ueberschrift.setFontWeight(QFont::Bold);
    ueberschrift.setForeground(QColor(0, 0, 128));
    c.insertText("Inhalt", ueberschrift);
    for (const Kapitel& k : satz.kapitel) {
      c.insertBlock();
      QTextBlockFormat ef;
      const double einzug = k.ebene == 1 ? 0 : 18 * pt;
      ef.setLeftMargin(einzug);
      // Counted from the indent; short of the right edge, where a stop would push the number onto
      // a line of its own.
      ef.setTabPositions({QTextOption::Tab(textbreite - einzug - 30 * pt, QTextOption::RightTab)});
      ef.setTopMargin(k.ebene == 1 ? 5 * pt : 0);
      c.setBlockFormat(ef);
      QTextCharFormat cf;
      cf.setFontWeight(k.ebene == 1 ? QFont::Bold : QFont::Normal);
      cf.setFontPointSize(10);
      c.setCharFormat(cf);
      c.insertText(k.text + "\t   ");
      satz.eintraege.push_back(c.block());
    }
  }
  // Laid out once, on the page, when the document is complete: a layout present while it is being
  // edited would follow every edit.
  doc.documentLayout()->setPaintDevice(&pdf);
  doc.setUseDesignMetrics(true);
  doc.setPageSize(seite);
  doc.pageCount();
  return satz;
}

// The first place of the laid-out manual where a page should break and does not, as the break that
// mends it; none when every place reads well. Breaks decided already are not asked for again.
std::optional<Umbrueche> ErsterMangel(Satz& satz, const Umbrueche& u) {
  QTextDocument& doc = *satz.doc;
  const double hoehe = doc.pageSize().height();
  auto neu = [&u](const QString& block, std::pair<int, int> zeile) -> std::optional<Umbrueche> {
    Umbrueche r = u;
    if (!block.isEmpty()) r.vorBlock.insert(block);
    if (zeile.first >= 0) r.vorZeile.insert(zeile);
    if (r.Anzahl() == u.Anzahl()) return std::nullopt;
    return r;
  };
  // What the root frame holds, in order: a block or a table.
  struct Stueck {
    QTextBlock block;
    QTextTable* tabelle = nullptr;
    size_t teil = 0;
  };
  std::vector<Stueck> stuecke;
  size_t teil = 0;
  for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
    if (auto* t = qobject_cast<QTextTable*>(it.currentFrame()))
      stuecke.push_back({{}, t, teil++});
    else if (it.currentBlock().isValid() && !it.currentBlock().text().isEmpty())
      stuecke.push_back({it.currentBlock()});
  }
  // The top of a piece: a block's first line, a table's first row below the header.
  auto anfang = [&doc](const Stueck& s) -> std::optional<double> {
    if (!s.tabelle) {
      auto l = Lage(doc, s.block);
      return l ? std::optional<double>(l->oben) : std::nullopt;
    }
    const int zeile = s.tabelle->rows() > 1 ? 1 : 0;
    std::optional<double> r;
    for (int c = 0; c < s.tabelle->columns(); ++c)
      if (auto l = Lage(doc, s.tabelle->cellAt(zeile, c).firstCursorPosition().block()))
        r = r ? std::min(*r, l->oben) : l->oben;
    return r;
  };
  bool titel = true;
  for (size_t i = 0; i < stuecke.size(); ++i) {
    const Stueck& s = stuecke[i];
    if (s.tabelle) {
      // A row that begins on one page and ends on the next.
      const Tabellenteil& tt = satz.teile.at(s.teil);
      for (int r = 1; r < s.tabelle->rows(); ++r) {
        std::optional<double> oben, unten;
        for (int c = 0; c < s.tabelle->columns(); ++c) {
          const QTextTableCell zelle = s.tabelle->cellAt(r, c);
          for (QTextBlock b = zelle.firstCursorPosition().block();
               b.isValid() && b.position() <= zelle.lastCursorPosition().position(); b = b.next())
            if (auto l = Lage(doc, b)) {
              oben = oben ? std::min(*oben, l->oben) : l->oben;
              unten = unten ? std::max(*unten, l->unten) : l->unten;
            }
        }
        if (oben && unten && SeiteBei(doc, *oben) != SeiteBei(doc, *unten - 2))
          if (auto m = neu({}, {tt.tabelle, tt.ersteZeile + r - 1})) return m;
      }
      continue;
    }
    const QTextBlock& b = s.block;
    const auto lage = Lage(doc, b);
    if (!lage) continue;
    const int ebene = b.blockFormat().headingLevel();
    const QString schluessel = Schluessel(b);
    if (ebene >= 1 && titel) {
      titel = false;
      continue;
    }
    const bool gebrochen = b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    // A chapter begins on a new page where the page before would be at least three fifths full.
    if (ebene == 1 && !gebrochen && lage->oben - SeiteBei(doc, lage->oben) * hoehe >= hoehe * 3 / 5)
      if (auto m = neu(schluessel, {-1, -1})) return m;
    if (i + 1 >= stuecke.size()) continue;
    const Stueck& naechstes = stuecke[i + 1];
    const auto folgt = anfang(naechstes);
    if (!folgt) continue;
    // A heading with the first two lines of what follows it (with the table or picture after a short
    // paragraph), a picture with its caption.
    auto zweiteZeile = [&doc, &anfang](const Stueck& t) -> std::optional<double> {
      if (t.tabelle || !t.block.layout() || t.block.layout()->lineCount() == 0) {
        auto a = anfang(t);
        return a ? std::optional<double>(*a + 12) : std::nullopt;
      }
      const QTextLine z = t.block.layout()->lineAt(std::min(1, t.block.layout()->lineCount() - 1));
      return doc.documentLayout()->blockBoundingRect(t.block).top() + z.y() + z.height();
    };
    if (ebene >= 1) {
      std::optional<double> bis = zweiteZeile(naechstes);
      if (!naechstes.tabelle && i + 2 < stuecke.size() && naechstes.block.layout()->lineCount() <= 4 &&
          naechstes.block.blockFormat().headingLevel() == 0 && Schluessel(naechstes.block).isEmpty() &&
          (stuecke[i + 2].tabelle || Schluessel(stuecke[i + 2].block).startsWith("b:")))
        bis = zweiteZeile(stuecke[i + 2]);
      if (bis && SeiteBei(doc, lage->oben) != SeiteBei(doc, *bis - 2))
        if (auto m = neu(schluessel, {-1, -1})) return m;
      continue;
    }
    const bool getrennt = SeiteBei(doc, lage->unten - 2) != SeiteBei(doc, *folgt);
    if (!getrennt) continue;
    if (schluessel.startsWith("b:"))
      if (auto m = neu(schluessel, {-1, -1})) return m;
    // A paragraph that announces a table, with the table.
    if (naechstes.tabelle && b.text().trimmed().endsWith(':') &&
        satz.teile.at(naechstes.teil).ersteZeile == 1)
      if (auto m = neu("t:" + QString::number(satz.teile.at(naechstes.teil).tabelle), {-1, -1})) return m;
  }
  return std::nullopt;
}

// Where a heading lies in the PDF: the page (from 0) and the height above the page's foot, in points.
struct Ziel {
  int seite;
  double hoehe;
};
struct Lesezeichen {
  QString titel;
  int ebene;
  Ziel ziel;
};
// A link of the contents: its rectangle on its page, in points, and the heading it leads to.
struct Verweis {
  int seite;
  QRectF rechteck;
  Ziel ziel;
};

QByteArray Zahl(double d) { return QByteArray::number(d, 'f', 2); }

// A text string of the PDF, in UTF-16 with its byte order mark, as hex.
QByteArray PdfText(const QString& t) {
  QByteArray r = "<FEFF";
  for (QChar c : t) r += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
  return r + ">";
}

// The body of object n ("n 0 obj ... endobj"), empty when the file has none.
QByteArray Objekt(const QByteArray& pdf, int n) {
  const QByteArray kopf = "\n" + QByteArray::number(n) + " 0 obj";
  const qsizetype a = pdf.lastIndexOf(kopf);
  if (a < 0) return {};
  const qsizetype b = pdf.indexOf("endobj", a);
  return b < 0 ? QByteArray() : pdf.mid(a + kopf.size(), b - a - kopf.size()).trimmed();
}

int Verweisnummer(const QByteArray& text, const char* schluessel) {
  const QRegularExpression r(QString("/%1\\s+(\\d+)\\s+0\\s+R").arg(schluessel));
  const auto m = r.match(QString::fromLatin1(text));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Adds the bookmarks and the contents' links to the file Qt's PDF writer made, as an incremental
// update: new objects, new versions of the catalogue and of the pages' link arrays, a cross-reference
// section for them and a trailer pointing back to the old one. The file is otherwise left as written.
bool PdfErgaenzen(const QString& datei, const std::vector<Lesezeichen>& marken, const std::vector<Verweis>& verweise) {
  QFile f(datei);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QByteArray pdf = f.readAll();
  f.close();
  const qsizetype s = pdf.lastIndexOf("startxref");
  const qsizetype t = pdf.lastIndexOf("trailer");
  if (s < 0 || t < 0) return false;
  const QByteArray trailer = pdf.mid(t, s - t);
  const int prev = pdf.mid(s + 9).trimmed().split('\n').value(0).trimmed().toInt();
  const int groesse = QRegularExpression("/Size\\s+(\\d+)").match(QString::fromLatin1(trailer)).captured(1).toInt();
  const int wurzel = Verweisnummer(trailer, "Root"), info = Verweisnummer(trailer, "Info");
  const QByteArray katalog = Objekt(pdf, wurzel);
  const QByteArray seitenbaum = Objekt(pdf, Verweisnummer(katalog, "Pages"));
  if (!groesse || !wurzel || katalog.isEmpty() || seitenbaum.isEmpty()) return false;
  std::vector<int> seiten, anmerkungen;
  const qsizetype kinder = seitenbaum.indexOf("/Kids");
  const QByteArray liste = seitenbaum.mid(kinder, seitenbaum.indexOf(']', kinder) - kinder);
  static const QRegularExpression ref("(\\d+)\\s+0\\s+R");
  for (auto it = ref.globalMatch(QString::fromLatin1(liste)); it.hasNext();) {
    seiten.push_back(it.next().captured(1).toInt());
    anmerkungen.push_back(Verweisnummer(Objekt(pdf, seiten.back()), "Annots"));
  }
  auto ziel = [&seiten](const Ziel& z) {
    return "[" + QByteArray::number(seiten.at(size_t(z.seite))) + " 0 R /XYZ null " + Zahl(z.hoehe) + " null]";
  };

  std::map<int, QByteArray> neu;  // object number -> body
  int naechste = groesse;
  // The bookmarks: chapters with their sections below them, closed.
  const int wurzelMarke = naechste++;
  std::vector<int> nummern;
  for (size_t i = 0; i < marken.size(); ++i) nummern.push_back(naechste++);
  std::vector<size_t> kapitel;
  for (size_t i = 0; i < marken.size(); ++i)
    if (marken[i].ebene == 1) kapitel.push_back(i);
  for (size_t k = 0; k < kapitel.size(); ++k) {
    const size_t i = kapitel[k];
    const size_t ende = k + 1 < kapitel.size() ? kapitel[k + 1] : marken.size();
    QByteArray o = "<<\n/Title " + PdfText(marken[i].titel) + "\n/Parent " + QByteArray::number(wurzelMarke) +
                   " 0 R\n/Dest " + ziel(marken[i].ziel) + "\n";
    if (k > 0) o += "/Prev " + QByteArray::number(nummern[kapitel[k - 1]]) + " 0 R\n";
    if (k + 1 < kapitel.size()) o += "/Next " + QByteArray::number(nummern[kapitel[k + 1]]) + " 0 R\n";
    if (ende > i + 1) {
      o += "/First " + QByteArray::number(nummern[i + 1]) + " 0 R\n/Last " + QByteArray::number(nummern[ende - 1]) +
           " 0 R\n/Count -" + QByteArray::number(int(ende - i - 1)) + "\n";
      for (size_t j = i + 1; j < ende; ++j) {
        QByteArray u = "<<\n/Title " + PdfText(marken[j].titel) + "\n/Parent " + QByteArray::number(nummern[i]) +
                       " 0 R\n/Dest " + ziel(marken[j].ziel) + "\n";
        if (j > i + 1) u += "/Prev " + QByteArray::number(nummern[j - 1]) + " 0 R\n";
        if (j + 1 < ende) u += "/Next " + QByteArray::number(nummern[j + 1]) + " 0 R\n";
        neu[nummern[j]] = u + ">>";
      }
    }
    neu[nummern[i]] = o + ">>";
  }
  if (kapitel.empty()) return false;
  neu[wurzelMarke] = "<<\n/Type /Outlines\n/First " + QByteArray::number(nummern[kapitel.front()]) + " 0 R\n/Last " +
                     QByteArray::number(nummern[kapitel.back()]) + " 0 R\n/Count " +
                     QByteArray::number(int(kapitel.size())) + "\n>>";
  QByteArray k = katalog;
  k.chop(k.size() - k.lastIndexOf(">>"));
  neu[wurzel] = k + "/Outlines " + QByteArray::number(wurzelMarke) + " 0 R\n/PageMode /UseOutlines\n>>";

  // The contents' links, added to the link arrays of their pages.
  std::map<int, QByteArray> zusatz;  // page -> references
  for (const Verweis& v : verweise) {
    if (v.seite < 0 || size_t(v.seite) >= seiten.size() || !anmerkungen[size_t(v.seite)]) return false;
    const int n = naechste++;
    neu[n] = "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + Zahl(v.rechteck.left()) + " " + Zahl(v.rechteck.top()) +
             " " + Zahl(v.rechteck.right()) + " " + Zahl(v.rechteck.bottom()) + "]\n/Border [0 0 0]\n/Dest " +
             ziel(v.ziel) + "\n>>";
    zusatz[v.seite] += QByteArray::number(n) + " 0 R\n";
  }
  for (const auto& [seite, refs] : zusatz) {
    const int n = anmerkungen[size_t(seite)];
    QByteArray alt = Objekt(pdf, n);
    const qsizetype zu = alt.lastIndexOf(']');
    if (!alt.startsWith('[') || zu < 0) return false;
    neu[n] = alt.left(zu) + "\n" + refs + "]";
  }

  // The update: the objects, their cross-references in runs of consecutive numbers, the trailer.
  if (!pdf.endsWith('\n')) pdf += '\n';
  std::map<int, qsizetype> lage;
  for (const auto& [n, inhalt] : neu) {
    lage[n] = pdf.size();
    pdf += QByteArray::number(n) + " 0 obj\n" + inhalt + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 1\n0000000000 65535 f \n";
  for (auto it = lage.begin(); it != lage.end();) {
    auto lauf = it;
    int anzahl = 0;
    while (lauf != lage.end() && lauf->first == it->first + anzahl) ++lauf, ++anzahl;
    pdf += QByteArray::number(it->first) + " " + QByteArray::number(anzahl) + "\n";
    for (; it != lauf; ++it) pdf += QByteArray::number(it->second).rightJustified(10, '0') + " 00000 n \n";
  }
  pdf += "trailer\n<<\n/Size " + QByteArray::number(naechste) + "\n/Root " + QByteArray::number(wurzel) + " 0 R\n";
  if (info) pdf += "/Info " + QByteArray::number(info) + " 0 R\n";
  pdf += "/Prev " + QByteArray::number(prev) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(pdf) == pdf.size() && f.flush();
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "Aufruf: handbuchsatz <Handbuch.md> <bilderordner> <Tessra_Handbuch.pdf>\n");
    return 2;
  }
  QFile quelle(QString::fromLocal8Bit(argv[1]));
  if (!quelle.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "%s kann nicht gelesen werden\n", argv[1]);
    return 1;
  }
  const QString text = QString::fromUtf8(quelle.readAll());
  const QString ziel = QString::fromLocal8Bit(argv[3]);
  const QString temp = ziel + ".neu";

  QPdfWriter pdf(temp);
  // The layout's own unit: Qt's text formats (margins, tab stops, picture sizes) count in pixels of
  // 96 per inch whatever the device, so the page is laid out in that unit; design metrics keep the
  // glyph positions exact all the same.
  pdf.setResolution(96);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageMargins(QMarginsF(22, 18, 22, 18), QPageLayout::Millimeter);
  pdf.setTitle(kTitel);
  pdf.setCreator("Tessra");
  const double pt = pdf.resolution() / 72.0;  // device pixels per point
  const double kopf = 16 * pt;                // room for the running title and page number

  // Laid out again with each page break it asks for, until none is missing, and again until every
  // cross-reference carries the page its heading has come to.
  bool gut = true;
  Umbrueche umbrueche;
  std::map<QString, int> seitenDerTitel;
  Satz satz = Setzen(text, QString::fromLocal8Bit(argv[2]), pdf, umbrueche, seitenDerTitel, kopf, gut);
  if (!gut) return 1;
  bool fertig = false;
  for (int runde = 0; runde < 500 && !fertig; ++runde) {
    if (auto mehr = ErsterMangel(satz, umbrueche)) {
      umbrueche = std::move(*mehr);
    } else {
      std::map<QString, int> jetzt;
      for (const Kapitel& k : satz.kapitel) jetzt[Titel(k)] = Seite(*satz.doc, k.block);
      fertig = jetzt == seitenDerTitel;
      if (fertig) break;
      seitenDerTitel = std::move(jetzt);
    }
    satz = Setzen(text, QString::fromLocal8Bit(argv[2]), pdf, umbrueche, seitenDerTitel, kopf, gut);
  }
  if (!fertig) {
    std::fprintf(stderr, "Die Seitenzahlen der Verweise kommen zu keinem festen Stand\n");
    return 1;
  }
  QTextDocument& doc = *satz.doc;
  const std::vector<Kapitel>& kapitel = satz.kapitel;
  const std::vector<QTextBlock>& eintraege = satz.eintraege;
  const double textbreite = pdf.width();
  for (size_t i = 0; i < eintraege.size(); ++i) {
    QTextCursor z(eintraege[i]);
    z.movePosition(QTextCursor::EndOfBlock);
    z.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
    z.insertText(QString::number(Seite(doc, kapitel[i].block)).rightJustified(3, ' '));
  }

  QPainter p(&pdf);
  const int seiten = doc.pageCount();
  const double hoehe = doc.pageSize().height();
  QFont klein("Liberation Sans");
  klein.setPointSizeF(8);
  for (int s = 0; s < seiten; ++s) {
    if (s > 0) {
      pdf.newPage();
      p.setFont(klein);
      p.setPen(QColor(96, 96, 96));
      const QRectF zeile(0, 0, textbreite, 10 * pt);
      p.drawText(zeile, Qt::AlignLeft | Qt::AlignTop, kTitel);
      p.drawText(zeile, Qt::AlignRight | Qt::AlignTop, QString("Seite %1 von %2").arg(s + 1).arg(seiten));
      p.drawLine(QPointF(0, 11 * pt), QPointF(textbreite, 11 * pt));
    }
    p.save();
    p.translate(0, kopf - s * hoehe);
    QAbstractTextDocumentLayout::PaintContext kontext;
    // A block that begins on the next page is drawn only there: a heading after a page break reaches
    // back a hair over it, so the layout is asked only for blocks that begin above the last two pixels,
    // and the painter's clip keeps the rest off this page.
    kontext.clip = QRectF(0, s * hoehe, textbreite, hoehe - 2);
    p.setClipRect(QRectF(0, s * hoehe, textbreite, hoehe));
    doc.documentLayout()->draw(&p, kontext);
    p.restore();
  }
  if (!p.end()) {
    std::fprintf(stderr, "%s kann nicht geschrieben werden\n", qPrintable(temp));
    return 1;
  }

  // Bookmarks and links: page positions in points, measured from the page's foot.
  const QRectF druck = pdf.pageLayout().paintRect(QPageLayout::Point);
  const double blatt = pdf.pageLayout().fullRect(QPageLayout::Point).height();
  const double punkt = 72.0 / pdf.resolution();
  auto aufSeite = [&](double y, int seite) { return blatt - druck.top() - (kopf + y - seite * hoehe) * punkt; };
  auto zielVon = [&](const QTextBlock& b) {
    const int seite = Seite(doc, b) - 1;
    double y = doc.documentLayout()->blockBoundingRect(b).top();
    if (b.layout() && b.layout()->lineCount() > 0) y += b.layout()->lineAt(0).y();
    return Ziel{seite, std::min(blatt, aufSeite(std::max(y, seite * hoehe), seite) + 4)};
  };
  std::vector<Lesezeichen> marken;
  for (const Kapitel& k : kapitel) marken.push_back({k.text, k.ebene, zielVon(k.block)});
  std::vector<Verweis> verweise;
  // The cross-references of the text: a link on each line the title and its page take.
  for (const Querverweis& q : satz.verweise) {
    const QTextBlock& b = q.block;
    const QRectF block = doc.documentLayout()->blockBoundingRect(b);
    for (int i = 0; b.layout() && i < b.layout()->lineCount(); ++i) {
      const QTextLine z = b.layout()->lineAt(i);
      const int von = std::max(q.von, z.textStart()), bis = std::min(q.bis, z.textStart() + z.textLength());
      if (von >= bis) continue;
      const double links = block.left() + z.cursorToX(von), rechts = block.left() + z.cursorToX(bis);
      const double oben = block.top() + z.y(), unten = oben + z.height();
      const int seite = SeiteBei(doc, oben);
      verweise.push_back({seite,
                          QRectF(QPointF(druck.left() + links * punkt, aufSeite(unten, seite)),
                                 QPointF(druck.left() + rechts * punkt, aufSeite(oben, seite))),
                          marken[q.kapitel].ziel});
    }
  }
  // The contents' entries, each over the width of the text where its lines are: an entry the layout moved
  // to the next page has its lines there, though its block begins on the page before.
  for (size_t i = 0; i < eintraege.size(); ++i) {
    const auto l = Lage(doc, eintraege[i]);
    if (!l) continue;
    const int seite = SeiteBei(doc, l->oben);
    verweise.push_back({seite,
                        QRectF(QPointF(druck.left(), aufSeite(l->unten, seite)),
                               QPointF(druck.left() + textbreite * punkt, aufSeite(l->oben, seite))),
                        marken[i].ziel});
  }
  if (!PdfErgaenzen(temp, marken, verweise)) {
    std::fprintf(stderr, "%s: Lesezeichen und Verweise konnten nicht eingefügt werden\n", qPrintable(temp));
    return 1;
  }
  QFile::remove(ziel);
  if (!QFile::rename(temp, ziel)) {
    std::fprintf(stderr, "%s kann nicht geschrieben werden\n", argv[3]);
    return 1;
  }
  std::printf("%s: %d Seiten\n", argv[3], seiten);
  return 0;
}
