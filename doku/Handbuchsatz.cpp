// Lays the manual's source out into a PDF, at build time:
//
//   QT_QPA_PLATFORM=offscreen handbuchsatz <Handbuch.md> <bilderordner> <Tessra_Handbuch.pdf>
//
// The source is Markdown as Qt's text document reads it (headings, paragraphs, lists, tables,
// pictures). A picture ![...](Name.png) is taken from the pictures folder, where the build has put
// the program's windows as the program draws them (fensterbild), and shrunk to the text width.
// Chapters ("#") are numbered and begin on a new page, sections ("##") are numbered; the paragraph
// "[[Inhalt]]" becomes the table of contents with page numbers; every page but the first carries
// the title and its number. A picture the source names but the folder lacks stops the build.
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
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
#include <vector>

namespace {

constexpr const char* kTitel = "Tessra – Handbuch";
constexpr const char* kInhaltMarke = "[[Inhalt]]";

struct Kapitel {
  QTextBlock block;
  QString text;  // numbered heading
  int ebene;
};

// Numbers the headings ("1 ...", "1.2 ...") and lets each chapter begin on a new page.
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
    if (ebene == 1) {
      QTextBlockFormat f = b.blockFormat();
      f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
      c.setBlockFormat(f);
    }
    kapitel.push_back({b, b.text(), ebene});
  }
  return kapitel;
}

bool BilderEinsetzen(QTextDocument& doc, const QString& ordner, double textbreite, double seitenhoehe,
                     double punktProPixel) {
  bool gut = true;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      QTextFragment frag = it.fragment();
      if (!frag.isValid() || !frag.charFormat().isImageFormat()) continue;
      QTextImageFormat f = frag.charFormat().toImageFormat();
      QImage bild(ordner + "/" + f.name());
      if (bild.isNull()) {
        std::fprintf(stderr, "Bild fehlt: %s\n", qPrintable(f.name()));
        gut = false;
        continue;
      }
      doc.addResource(QTextDocument::ImageResource, QUrl(f.name()), bild);
      // At most the text width and two thirds of a page, so that a picture never spills over.
      double breite = std::min({textbreite, bild.width() * punktProPixel,
                                seitenhoehe * 2 / 3 * bild.width() / bild.height()});
      f.setWidth(breite);
      f.setHeight(breite * bild.height() / bild.width());
      QTextCursor c(&doc);
      c.setPosition(frag.position());
      c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
      c.setCharFormat(f);
    }
  return gut;
}

// The page of a block's first line (a block that begins a page reaches back over the break).
int Seite(QTextDocument& doc, const QTextBlock& b) {
  double y = doc.documentLayout()->blockBoundingRect(b).top();
  if (b.layout() && b.layout()->lineCount() > 0) y += b.layout()->lineAt(0).y();
  return int((y + 1) / doc.pageSize().height()) + 1;  // + 1: the break leaves y a hair above the page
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

  QTextDocument doc;
  doc.documentLayout()->setPaintDevice(&pdf);
  doc.setUseDesignMetrics(true);
  QFont schrift("Liberation Sans");
  schrift.setPointSizeF(10);
  doc.setDefaultFont(schrift);
  doc.setDefaultStyleSheet("");
  doc.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);
  doc.setPageSize(QSizeF(pdf.width(), pdf.height() - kopf));
  doc.setDocumentMargin(0);
  const double textbreite = pdf.width();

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
      bf.setTopMargin(ebene == 1 ? 0 : 10 * pt);
      bf.setBottomMargin(5 * pt);
    } else {
      bf.setBottomMargin(bf.bottomMargin() + 2 * pt);
    }
    c.setBlockFormat(bf);
  }

  std::vector<Kapitel> kapitel = Nummerieren(doc);
  if (!BilderEinsetzen(doc, QString::fromLocal8Bit(argv[2]), textbreite, doc.pageSize().height(), 96.0 / 110))
    return 1;

  // The table of contents: first with blank page numbers, then, the layout fixed, with the pages.
  QTextBlock marke;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    if (b.text().trimmed() == kInhaltMarke) marke = b;
  std::vector<QTextBlock> eintraege;
  if (marke.isValid()) {
    QTextCursor c(marke);
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat ueberschrift;
    ueberschrift.setFontPointSize(13);
    ueberschrift.setFontWeight(QFont::Bold);
    ueberschrift.setForeground(QColor(0, 0, 128));
    c.insertText("Inhalt", ueberschrift);
    for (const Kapitel& k : kapitel) {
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
      eintraege.push_back(c.block());
    }
    doc.pageCount();  // lays the whole document out anew, contents included
    for (size_t i = 0; i < eintraege.size(); ++i) {
      QTextCursor z(eintraege[i]);
      z.movePosition(QTextCursor::EndOfBlock);
      z.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 3);
      z.insertText(QString::number(Seite(doc, kapitel[i].block)).rightJustified(3, ' '));
    }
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
    kontext.clip = QRectF(0, s * hoehe, textbreite, hoehe);
    p.setClipRect(kontext.clip);  // a block that begins on the next page is drawn only there
    doc.documentLayout()->draw(&p, kontext);
    p.restore();
  }
  if (!p.end()) {
    std::fprintf(stderr, "%s kann nicht geschrieben werden\n", qPrintable(temp));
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
