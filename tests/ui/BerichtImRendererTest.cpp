// The report road through the Qt renderer: from the main window's menu through the options window
// into the viewer, as the user sees it. Offscreen under ctest; under Xvfb with QT_QPA_PLATFORM=xcb,
// and with TESSRA_BILDER=<folder> the windows are also saved as pictures there.
#ifdef TESSRA_MIT_QT
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPixmap>
#include <QToolButton>

#include <cstdlib>
#include <fstream>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "tests/hilfen/Testordner.h"
#include "tests/hilfen/QtUmgebung.h"
#include "ui/fach/Berichtsverteiler.h"
#include "ui/fenster/Berichtsaufruf.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/DruckShow.h"

namespace tessra {
namespace {

class BerichtImRenderer : public test::Datenordner {};

void Bild(qt::QtFormularHost& host, gui::Form& f, const char* name) {
  if (const char* ordner = std::getenv("TESSRA_BILDER"))
    host.Fenster(f)->grab().save(QString::fromStdString(std::string(ordner) + "/" + name + ".png"), "PNG");
}

// Every picture button shows an icon of the installed theme, not a stand-in text; the hint names it.
void SymbolePruefen(qt::QtFormularHost& host, gui::Form& f) {
  int knoepfe = 0;
  for (const auto& k : f.Components())
    if (auto* b = dynamic_cast<gui::SpeedButton*>(k.get())) {
      ++knoepfe;
      EXPECT_EQ(b->Caption(), "") << b->Name();
      EXPECT_NE(b->Hint(), "") << b->Name();
      auto* q = qobject_cast<QToolButton*>(host.Widget(*b));
      ASSERT_NE(q, nullptr) << b->Name();
      EXPECT_FALSE(q->icon().isNull()) << b->Name() << " " << b->Glyph();
    }
  EXPECT_GT(knoepfe, 0) << f.Name();
}

TEST_F(BerichtImRenderer, VomMenueInDenViewer) {
  test::QtUmgebung u;
  auto& host = u.host;
  auto& dialoge = u.dialoge;

  Zustand().DGKurzname = "DEMO";
  SetzeAusgabeJahr(2022);  // the test clock's year
  Schreiben(ordner_ / "DEMO.ADR", std::string(4136, '\0'));
  std::vector<std::function<void()>> nachher;
  BerichtsaufrufEinrichten(nachher);
  for (auto& f : nachher) f();
  GeneratorRegistrieren(generatoren::DNAdressenDrucken, [](const BerichtsAufruf& a) {
    std::ofstream(a.ordner / "varn.doc", std::ios::binary)
        << "Dienstnehmer-Adressen DEMO\r\n____________________\r\nMaier Anna   Hauptstra\xdf" "e 1\r\n";
    return BerichtsErgebnis{};
  });
  {
    auto h = gui::Erzeuge<THauptmenue>();
    h->Show();
    QApplication::processEvents();
    h->MitarbeiterAdressen1->BenutzerKlick();
    QApplication::processEvents();
    TDruOptForm* f = DruOptForm();
    ASSERT_TRUE(f && host.Fenster(*f)->isVisible());
    Bild(host, *f, "Optionen");
    SymbolePruefen(host, *f);
    f->druckOK->BenutzerKlick();
    QApplication::processEvents();
    EXPECT_FALSE(host.Fenster(*f)->isVisible()) << ::testing::PrintToString(dialoge.Texte());
    TDruckShowForm* v = AktuellerBerichtViewer();
    ASSERT_NE(v, nullptr);
    QWidget* w = host.Fenster(*v);
    ASSERT_TRUE(w->isVisible());
    auto* liste = w->findChild<QListWidget*>();
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(2)->text().toStdString(), "Maier Anna   Hauptstraße 1");
    Bild(host, *v, "Viewer");
    SymbolePruefen(host, *v);
    v->Close();
    h->Close();
  }
  DruOptFormFreigeben();
  GeneratorRegistrieren(generatoren::DNAdressenDrucken, {});
  Befehlstabelle() = {};
  SetzeAusgabeJahr(2023);
}

}  // namespace
}  // namespace tessra
#endif
