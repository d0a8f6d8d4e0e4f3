// The first start in an empty data folder, through the program's own start with every module
// installed: what the new user is told, the sample employer it leaves, and the start guide's first
// steps followed as written on it ("Dienstnehmer und Abrechnung", pick "Muster", change the data,
// choose the month, [Berechnen]).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/fach/Beispieldienstgeber.h"
#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "payroll/fach/PersonalBindung.h"
#include "payroll/fenster/PersForm.h"
#include "platform/Uhr.h"
#include "store/AbrechnungsSatz.h"
#include "store/Personal.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Benutzer.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/ui/Programmstart.h"
#include "ui/fach/DruckOptionen.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/DruckShow.h"
#include "ui/fenster/Hauptmenuebefehle.h"
#include "ui/programm/Programmablauf.h"

namespace tessra::test {
namespace {

const std::string kDemoMeldung =
    "Der Beispiel-Dienstgeber \"DEMO\" wurde angelegt und zur Bearbeitung ausgewählt. Er enthält die "
    "Beispiel-Dienstnehmerin \"Muster\" (Personal-Nr. 1), noch ohne Abrechnungen: Probieren Sie damit alles aus. "
    "Ihre eigene Firma legen Sie im Hauptmenü unter \"Dienstgeber / neu\" an.";

using ErsterStart = Programmstart;

TEST_F(ErsterStart, LegtDemoMitMusterAnUndDieSchritteDesAssistentenStimmen) {
  Dialogskript d;
  std::vector<std::string> imFenster;
  auto vorher = Starten(d, [&](THauptmenue& h) {
    EXPECT_EQ(h.Caption(), "Tessra - Version 2023");
    EXPECT_EQ(h.DienstgeberLabel->Caption(), "DEMO");
    EXPECT_TRUE(h.StarterPanel->Visible());  // the welcome panel offers the start guide
    // Step 2: "Wählen Sie im Menü unter Bearbeiten "Dienstnehmer und Abrechnung" aus. Links oben
    // wählen Sie dann den Mitarbeiter "Muster" aus der Liste und können die Demo-Daten beliebig ändern".
    d.dienste.formulare.Erwarte("PersForm", [&](gui::Form& f) {
      auto& p = static_cast<TPersForm&>(f);
      const size_t davor = d.texte().size();
      EXPECT_EQ(p.PersonalNrComboBox->Items(), (std::vector<std::string>{"", "Muster | Nr. 1"}));
      p.PersonalNrComboBox->BenutzerWaehlt("Muster | Nr. 1");
      EXPECT_EQ(p.PersNrEdit->Text(), "1");
      EXPECT_EQ(p.Finde<gui::Edit>("VornameEdit").Text(), "Maria");
      EXPECT_EQ(p.Finde<gui::Edit>("mBSGRedit").Text(), "B002");
      EXPECT_EQ(p.Finde<gui::Edit>("GehaltEdit").Text(), "2450,00");
      p.Finde<gui::Edit>("StrasseEdit").BenutzerSetztText("Mariahilfer Straße 3");
      p.SpeedButton22->BenutzerKlick();  // "Dienstnehmer speichern": the window's checks pass
      // Step 3: the period at the top right, then [Berechnen] at the bottom.
      p.MonatComboBox->BenutzerWaehlt("1");
      p.JahrComboBox->BenutzerWaehlt("2023");
      p.BerechnenButon->BenutzerKlick();
      EXPECT_EQ(p.Finde<gui::Edit>("BruttoEdit").Text(), "2450,00");
      const auto texte = d.texte();
      imFenster.assign(texte.begin() + long(davor), texte.end());
      p.Button3->BenutzerKlick();
    });
    h.Personaldaten1->BenutzerKlick();
    // Step 4: "Klicken Sie im Menü Berichte auf: "Lohn- Gehaltszettel". Wählen Sie dann den Zeitraum und
    // klicken auf [OK]. Der Lohnzettel wird am Bildschirm angezeigt".
    h.Lohnzettel1->BenutzerKlick();
    TDruOptForm* o = DruOptForm();
    ASSERT_TRUE(o && o->Visible());
    o->Finde<gui::Edit>("AbfrageJahrEdit").BenutzerSetztText("2023");
    o->Finde<gui::Edit>("AbfrageMonatVonEdit").BenutzerSetztText("1");
    o->Finde<gui::Edit>("AbfrageMonatBisEdit").BenutzerSetztText("1");
    o->druckOK->BenutzerKlick();
    TDruckShowForm* v = AktuellerBerichtViewer();
    ASSERT_NE(v, nullptr);
    std::string zettel;
    for (const auto& z : v->ListBox1->Items()) zettel += z + "\n";
    EXPECT_NE(zettel.find("Muster"), std::string::npos) << zettel;
    EXPECT_NE(zettel.find("Auszahlungsbetrag:                               1796.96"), std::string::npos) << zettel;
    v->Close();
  });
  // No "beschädigt": the one message before the main window tells of the sample employer.
  EXPECT_EQ(vorher, std::vector<std::string>{kDemoMeldung});
  // Saving and calculating the sample employee as it stands raises no objection.
  EXPECT_EQ(imFenster, std::vector<std::string>{}) << ::testing::PrintToString(imFenster);
  PersonalSatz muster;
  ASSERT_TRUE(SatzLesen("DEMO", "PER", 1, muster));
  EXPECT_EQ(muster.FamName(), "Muster");
  EXPECT_EQ(muster.Strasse(), "Mariahilfer Straße 3");
  auto laeufe = Laeufe();
  ASSERT_EQ(laeufe.size(), 1u);
  EXPECT_EQ(laeufe[0].PersNr(), 1);
  EXPECT_EQ(laeufe[0].Brutto().Text(2), "2450,00");
  EXPECT_TRUE(laeufe[0].NettoBetrag() > Dezimal(1500));

  // A second start opens DEMO as the user left it, without a word.
  const auto per = Lies("DEMO.PER"), abr = Lies("DEMO.ABR");
  Dialogskript d2;
  vorher = Starten(d2, [](THauptmenue& h) { EXPECT_EQ(h.DienstgeberLabel->Caption(), "DEMO"); });
  EXPECT_EQ(vorher, std::vector<std::string>{});
  EXPECT_EQ(Lies("DEMO.PER"), per);
  EXPECT_EQ(Lies("DEMO.ABR"), abr);
}

// The sample employee as it is created: 2023 master data a payroll clerk recognises, no runs.
TEST_F(ErsterStart, DerBeispielDienstnehmer) {
  {
    Dialogskript d;
    Starten(d, [](THauptmenue&) {});
  }
  auto alle = PersonalSaetzeLesen("DEMO", "PER");
  ASSERT_TRUE(alle);
  ASSERT_EQ(alle->size(), 1u);
  const PersonalSatz& s = alle->front();
  EXPECT_EQ(s.PersNr(), 1);
  EXPECT_EQ(s.FamName(), "Muster");
  EXPECT_TRUE(SVNummerPruefen(s.SVNr()));
  EXPECT_TRUE(s.weiblich());
  EXPECT_TRUE(s.Angestellter());
  EXPECT_EQ(s.SozialeStellung(), 3);  // Angestellter
  EXPECT_EQ(s.Beitragsgruppe(), "D1");
  EXPECT_EQ(s.mBSGR(), "B002");
  EXPECT_TRUE(s.BMVG());
  EXPECT_EQ(s.SVtraeger(), "11");
  EXPECT_EQ(s.Gehalt().Text(2), "2450,00");
  EXPECT_EQ(KrankenkasseText(s.SVtraeger()).substr(0, 5), "11 - ");
  EXPECT_TRUE(Laeufe().empty());
  // The record as BeispielDienstnehmer() builds it, written by the store.
  const PersonalSatz erwartet = BeispielDienstnehmer();
  EXPECT_EQ(Lies("DEMO.PER"), std::vector<uint8_t>(erwartet.Daten(), erwartet.Daten() + PersonalSatz::GROESSE));
}

// A DEMO that is there (a copied data folder without settings) is opened as it is.
TEST_F(ErsterStart, VorhandenerDemoBleibtUnberuehrt) {
  PersonalSatz huber = PersonalSatz::Neu(5);
  huber.SetzeFamName("Huber");
  Schreib("DEMO.PER", "");
  {
    Dialogskript d;
    ASSERT_EQ(SatzEinfuegen("DEMO", "PER", huber, false), Ergebnis::Erledigt);
  }
  Schreib("DEMO.ABR", "");
  Schreib("DEMO.ADR", std::string(4136, '\0'));
  const auto per = Lies("DEMO.PER");
  Dialogskript d;
  auto vorher = Starten(d, [](THauptmenue& h) { EXPECT_EQ(h.DienstgeberLabel->Caption(), "DEMO"); });
  EXPECT_EQ(vorher, std::vector<std::string>{});
  EXPECT_EQ(Lies("DEMO.PER"), per);
  EXPECT_TRUE(Lies("DEMO.ABR").empty());
}

// A data folder the user may not write (a colleague's folder, a share he may only read), with the
// data of a program that ran there and new and empty: the start says so with the folder's name and
// creates nothing, the main window shows the employer, a report is shown in the viewer (its work
// files in a folder of the user's own), and "Beenden" ends the program after saying what could not
// be saved.
TEST_F(ErsterStart, OrdnerOhneSchreibrechtStartetZumAnsehenUndBeendenEndetIhn) {
  if (!RechteWechselbar()) GTEST_SKIP() << "Nur als root können die Tests die Rechte anderer Benutzer annehmen.";
  const std::string ordner = ordner_.string();
  const std::string keinRecht = "Sie haben keine Schreibberechtigung für den Datenordner " + ordner +
                                ". Tessra zeigt Ihnen die Daten dieses Ordners und erstellt Berichte zum Ansehen und "
                                "Drucken, kann im Ordner aber nichts speichern: Änderungen werden abgelehnt.";
  const std::string keinEintrag = "Der Eintrag \"Bericht " + std::string(berichte::DNAdressen) +
                                  "\" konnte nicht ins DSGVO-Protokoll geschrieben werden: Sie haben keine "
                                  "Schreibberechtigung für den Ordner " + ordner + ".";
  auto sicherung = [&](bool mitDaten) {
    // Once the program ran there with the right to write, the backup folder is there.
    const std::string wo = mitDaten ? ordner + "/AutoBackup" : ordner;
    return "Autobackup konnte keine Sicherungskopien erstellen! Der Ordner " + wo +
           (mitDaten ? "/Tessra-DEMO-20230517-1015-0000" : "/AutoBackup") +
           " kann nicht angelegt werden: Sie haben keine Schreibberechtigung für den Ordner " + wo + ".";
  };
  for (bool mitDaten : {false, true}) {
    if (mitDaten) {
      Dialogskript d;
      Starten(d, [](THauptmenue& h) { h.Beenden1->BenutzerKlick(); });
    }
    ASSERT_EQ(::chmod(ordner_.c_str(), 0755), 0);  // root's: the others may read it
    std::vector<std::string> vorher;
    for (const auto& e : std::filesystem::directory_iterator(ordner_)) vorher.push_back(e.path().filename());
    std::sort(vorher.begin(), vorher.end());

    const Benutzerlauf lauf = AlsBenutzer(FREMD, [&](Meldungen&, std::vector<std::string>& werte) {
      SetzeTestUhr(Zeitpunkt{2023, 5, 17, 10, 15, 0, 0});  // later that morning
      Dialogskript d;
      ZustandZuruecksetzen();
      Startfenster s;
      ModuleEinrichten(s);
      const int code = TessraStarten(s, [&](gui::Form& f) {
        auto& h = static_cast<THauptmenue&>(f);
        f.Show();
        werte.push_back("Dienstgeber " + h.DienstgeberLabel->Caption());
        // The employees' addresses, as the user asks for them.
        h.MitarbeiterAdressen1->BenutzerKlick();
        DruOptForm()->druckOK->BenutzerKlick();
        TDruckShowForm* v = AktuellerBerichtViewer();
        std::string liste;
        if (v)
          liste = v->Bericht();
        werte.push_back(liste.find("Muster") != std::string::npos ? "Adressliste mit Muster" : "keine Adressliste");
        if (v) v->Close();
        werte.push_back("--- Beenden");
        h.Beenden1->BenutzerKlick();
        werte.push_back(h.Visible() ? "offen" : "beendet");
      });
      StartfensterFreigeben();
      HauptmenueBefehleAbbauen();
      Befehlstabelle() = {};
      werte.push_back("Ende " + std::to_string(code));
      for (const std::string& t : d.texte()) werte.push_back(t);
    });
    ASSERT_TRUE(lauf.ok) << mitDaten;
    std::vector<std::string> erwartet{"Dienstgeber DEMO",
                                      mitDaten ? "Adressliste mit Muster" : "keine Adressliste",
                                      "--- Beenden",
                                      "beendet",
                                      "Ende 0",
                                      keinRecht};
    // A new folder has no employer whose data the main window could show, nor employees to list.
    if (!mitDaten) erwartet.push_back("Dienstgeber-Daten nicht verfügbar!");
    erwartet.push_back(keinEintrag);
    if (!mitDaten) erwartet.push_back("Personaldatei wird gerade verwendet");
    erwartet.push_back("Die Einstellungen konnten nicht gespeichert werden: Sie haben keine Schreibberechtigung für " +
                       std::string(mitDaten ? "die Datei Lohnver.LOA." : "den Ordner " + ordner + "."));
    erwartet.push_back(sicherung(mitDaten));
    EXPECT_EQ(lauf.werte, erwartet) << mitDaten;
    std::vector<std::string> nachher;
    for (const auto& e : std::filesystem::directory_iterator(ordner_)) nachher.push_back(e.path().filename());
    std::sort(nachher.begin(), nachher.end());
    EXPECT_EQ(nachher, vorher) << mitDaten;
  }
}

// The same folder, and the temporary folder where the program makes its own folder for the
// reports may not be written either: the report says that this folder could not be made there,
// naming the temporary folder, and blames neither the data folder nor its work file.
TEST_F(ErsterStart, OhneEigenenBerichtsordnerNenntDieMeldungDenTemporaerenOrdner) {
  if (!RechteWechselbar()) GTEST_SKIP() << "Nur als root können die Tests die Rechte anderer Benutzer annehmen.";
  {
    Dialogskript d;
    Starten(d, [](THauptmenue& h) { h.Beenden1->BenutzerKlick(); });
  }
  ASSERT_EQ(::chmod(ordner_.c_str(), 0755), 0);
  const std::filesystem::path temp = ordner_.string() + "-temp";
  std::filesystem::create_directories(temp);
  ASSERT_EQ(::chmod(temp.c_str(), 0755), 0);  // root's
  const Benutzerlauf lauf = AlsBenutzer(FREMD, [&](Meldungen&, std::vector<std::string>& werte) {
    ::setenv("TMPDIR", temp.c_str(), 1);
    SetzeTestUhr(Zeitpunkt{2023, 5, 17, 10, 15, 0, 0});
    Dialogskript d;
    ZustandZuruecksetzen();
    Startfenster s;
    ModuleEinrichten(s);
    TessraStarten(s, [&](gui::Form& f) {
      auto& h = static_cast<THauptmenue&>(f);
      f.Show();
      const size_t vorher = d.texte().size();
      h.MitarbeiterAdressen1->BenutzerKlick();
      DruOptForm()->druckOK->BenutzerKlick();
      werte.push_back(AktuellerBerichtViewer() ? "Bericht gezeigt" : "kein Bericht");
      for (size_t i = vorher; i < d.texte().size(); ++i) werte.push_back(d.texte()[i]);
      h.Beenden1->BenutzerKlick();
    });
    StartfensterFreigeben();
    HauptmenueBefehleAbbauen();
    Befehlstabelle() = {};
  });
  std::filesystem::remove_all(temp);
  ASSERT_TRUE(lauf.ok);
  ASSERT_GE(lauf.werte.size(), 2u);
  EXPECT_EQ(lauf.werte[0], "kein Bericht");
  const std::string erwartet = "Der Bericht kann nicht erstellt werden: Tessra kann seinen eigenen Ordner für Ihre "
                               "Berichte im temporären Ordner " + temp.string() + " nicht anlegen (Sie haben keine "
                               "Schreibberechtigung für den Ordner " + temp.string() + "). Da der Datenordner nur "
                               "gelesen werden kann, legt Tessra die Berichte dort ab.";
  EXPECT_NE(std::find(lauf.werte.begin(), lauf.werte.end(), erwartet), lauf.werte.end())
      << ::testing::PrintToString(lauf.werte);
  for (const std::string& t : lauf.werte) {
    EXPECT_EQ(t.find("varn.doc"), std::string::npos) << t;
    if (t.rfind("Der Bericht", 0) == 0) {
      EXPECT_EQ(t, erwartet);
    }
  }
}

}  // namespace
}  // namespace tessra::test
