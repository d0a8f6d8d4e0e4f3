// The manual's worked examples, played in the employee window as a clerk follows them: each table
// "Schritt | Feld | Wert" names fields by the captions beside them, and every amount the manual
// prints as a result must be what the window shows. The amounts are read from the manual itself,
// so text and program cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "payroll/fenster/PersForm.h"
#include "platform/Text1252.h"
#include "reports/annual/Lohnkonto.h"
#include "store/Eingabe.h"
#include "store/Personal.h"
#include "tests/hilfen/Handbuchtext.h"
#include "tests/hilfen/PersFormUmgebung.h"
#include "ui/fach/Berichtsdarstellung.h"

namespace tessra::test {
namespace {

const std::string kHandbuch = DokuText(kDokuQuelle / "Handbuch.md");

std::string OhneZeichen(std::string s) {
  for (const char* z : {"\u00BB", "\u00AB"})
    for (size_t p; (p = s.find(z)) != std::string::npos;) s.erase(p, std::string(z).size());
  return s;
}

std::vector<Tabelle> Beispiele() {
  std::vector<Tabelle> r;
  for (Tabelle& t : Tabellen(kHandbuch))
    if (t.kopf == std::vector<std::string>{"Schritt", "Feld", "Wert"}) r.push_back(std::move(t));
  return r;
}

// "Jänner bis Mai" -> 1..5, "Juni" -> 6.
std::vector<int> Monate(const std::string& text) {
  static const std::map<std::string, int> namen = {
      {"Jänner", 1}, {"Februar", 2}, {"März", 3},     {"April", 4},    {"Mai", 5},       {"Juni", 6},
      {"Juli", 7},   {"August", 8},  {"September", 9}, {"Oktober", 10}, {"November", 11}, {"Dezember", 12}};
  const size_t bis = text.find(" bis ");
  const std::string von = bis == std::string::npos ? text : text.substr(0, bis);
  const std::string ende = bis == std::string::npos ? text : text.substr(bis + 5);
  std::vector<int> r;
  if (!namen.count(von) || !namen.count(ende)) return r;
  for (int m = namen.at(von); m <= namen.at(ende); ++m) r.push_back(m);
  return r;
}

bool IstBetrag(const std::string& s) { return s.find_first_of("0123456789") != std::string::npos; }

class HandbuchBeispiele : public PersFormUmgebung {
 protected:
  template <class T>
  static std::vector<T*> Sichtbare(const gui::Form& f) {
    std::vector<T*> r;
    for (const auto& k : f.Components())
      if (auto* c = dynamic_cast<T*>(k.get()); c && c->Bedienbar()) r.push_back(c);
    return r;
  }
  // The field a caption names in a window: the check box of that caption, or the edit or list right
  // beside the label (or the list showing that text) of that caption, as the user finds it on screen.
  // A caption that stands twice (»Freibetrag«: the master value at the left, the month's result at the
  // right) names the first for what is typed and the last for what is shown; "(Betrag)" names the
  // second field right of the caption, the amount of an hours row.
  static gui::Control* Feld(const gui::Form& f, std::string beschriftung, bool haken, bool auswahl = false,
                            bool ergebnis = false) {
    if (haken) {
      for (auto* c : Sichtbare<gui::CheckBox>(f))
        if (Getrimmt(c->Caption()) == beschriftung) return c;
      return nullptr;
    }
    static const std::string betragZusatz = " (Betrag)";
    const bool betrag = beschriftung.ends_with(betragZusatz);
    if (betrag) beschriftung.resize(beschriftung.size() - betragZusatz.size());
    std::vector<gui::Control*> anker;
    for (auto* l : Sichtbare<gui::Label>(f))
      if (Getrimmt(l->Caption()) == beschriftung) anker.push_back(l);
    for (auto* b : Sichtbare<gui::ComboBox>(f))
      if (Getrimmt(b->Text()) == beschriftung) {
        if (auswahl) return b;
        anker.push_back(b);
      }
    if (ergebnis) std::reverse(anker.begin(), anker.end());
    for (gui::Control* a : anker) {
      std::vector<gui::Control*> rechts;
      for (auto* c : Sichtbare<gui::Control>(f)) {
        if (c == a || c->Parent() != a->Parent()) continue;
        if (!dynamic_cast<gui::Edit*>(c) && !dynamic_cast<gui::ComboBox*>(c)) continue;
        if (std::abs(c->Top() - a->Top()) > 6 || c->Left() < a->Left() + a->Width() - 8) continue;
        rechts.push_back(c);
      }
      std::sort(rechts.begin(), rechts.end(), [](auto* x, auto* y) { return x->Left() < y->Left(); });
      if (rechts.size() > (betrag ? 1u : 0u)) return rechts[betrag ? 1 : 0];
    }
    return anker.empty() || betrag ? nullptr : anker.front();
  }
  gui::Control* Feld(const std::string& beschriftung, bool haken, bool auswahl = false, bool ergebnis = false) {
    return Feld(*form, beschriftung, haken, auswahl, ergebnis);
  }
  void Eingeben(const std::string& beschriftung, const std::string& wert) { Eingeben(*form, beschriftung, wert); }
  // Types a value into the field a caption names, in the employee window or in a calculator.
  void Eingeben(gui::Form& f, const std::string& beschriftung, const std::string& wert) {
    SCOPED_TRACE(beschriftung);
    const bool haken = wert == "angehakt" || wert == "leer";
    gui::Control* c = Feld(f, beschriftung, haken, !haken && !IstBetrag(wert));
    ASSERT_NE(c, nullptr) << "kein erreichbares Feld mit dieser Beschriftung";
    if (auto* h = dynamic_cast<gui::CheckBox*>(c)) {
      if (h->Checked() != (wert == "angehakt")) h->BenutzerKlick();
      EXPECT_EQ(h->Checked(), wert == "angehakt");
    } else if (auto* b = dynamic_cast<gui::ComboBox*>(c)) {  // a list: the kind of payment, the partial run
      b->BenutzerWaehlt(wert);
      EXPECT_EQ(b->Text(), wert);
    } else if (auto* e = dynamic_cast<gui::Edit*>(c)) {
      // An amount as the window takes it; a date as it stands.
      const std::string text = wert.find(',') != std::string::npos ? OhneTausenderpunkte(wert) : wert;
      e->BenutzerFokus();
      e->BenutzerSetztText(text);
      Verlassen(f, e);
      EXPECT_EQ(OhneTausenderpunkte(e->Text()).substr(0, OhneTausenderpunkte(text).size()), OhneTausenderpunkte(text));
    } else {
      ADD_FAILURE() << "nicht einzugeben: " << c->Name();
    }
  }
  // Leaves an edit as the user does, into another field of its window (where it has one).
  void Verlassen(gui::Form& f, gui::Edit* e) {
    if (&f == form.get()) return form->FamNameEdit->BenutzerFokus();
    for (auto* c : Sichtbare<gui::Edit>(f))
      if (c != e && c->CanFocus()) return c->BenutzerFokus();
  }
  // A calculator as the manual names it, by its window title: opened with its button, its main
  // value typed (where it has one) and the fields below it named by their captions ("im Rechner"),
  // computed and taken over. Only the window of that title may come up. "Sonderzahlung berechnen"
  // asks first to calculate and store the month, which the clerk answers with "Ja".
  struct ImRechner {
    std::string feld, wert;
  };
  void Rechnen(const std::string& titel, const std::string& wert, const std::vector<ImRechner>& felder) {
    SCOPED_TRACE(titel);
    struct Rechner {
      const char* titel;
      const char* form;
      const char* knopf;
      const char* eingabe;  // the main value's field, or none
      const char* berechnen;
      const char* uebernehmen;
      bool speichertVorher;
    };
    static const Rechner rechner[] = {
        {"Gehalt berechnen", "TeilGehaltForm", "SpeedButton30", "TageEdit", "BerechnenButton", "Button1", false},
        {"Ersatzleistungen für Urlaubsentgelt berechnen", "UrlaubsAbfindungForm", "Button4", nullptr, "Button1",
         "Button3", false},
        {"Sonderzahlung berechnen", "SonderzahlungForm", "SpeedButton31", nullptr, "BerechnenButton", "Button2", true},
    };
    for (const Rechner& r : rechner) {
      if (titel != r.titel) continue;
      bool gezeigt = false;
      d.dienste.formulare.Erwarte(r.form, [&](gui::Form& f) {
        gezeigt = true;
        EXPECT_EQ(f.Caption(), titel);
        if (r.eingabe) f.Finde<gui::Edit>(r.eingabe).BenutzerSetztText(wert);
        for (const ImRechner& e : felder) Eingeben(f, e.feld, e.wert);
        f.Finde<gui::Button>(r.berechnen).BenutzerKlick();
        f.Finde<gui::Button>(r.uebernehmen).BenutzerKlick();
      });
      if (r.speichertVorher) {
        d.Ja();  // "... berechnen und speichern?"
        if (!berechnet_.insert(Lauf()).second) d.dienste.dialoge.ErwarteJa("überschreiben");
      }
      dynamic_cast<gui::Control&>(*form->FindComponent(r.knopf)).BenutzerKlick();
      EXPECT_TRUE(gezeigt);
      return;
    }
    ADD_FAILURE() << "kein Rechner »" << titel << "«";
  }
  std::string Lauf() {
    return form->MonatComboBox->Text() + "/" + form->JahrComboBox->Text() + "/" + form->AbrechngComboBox->Text();
  }
  std::string Gezeigt(const std::string& beschriftung) {
    gui::Control* c = Feld(beschriftung, false, false, true);
    if (auto* e = dynamic_cast<gui::Edit*>(c)) return e->Text();
    return "(kein Ergebnisfeld »" + beschriftung + "«)";
  }
  void Abspielen(const Tabelle& t) {
    Schreib("DEMO.PER", "");
    FensterOeffnen();
    berechnet_.clear();
    form->Button1->BenutzerKlick();  // "Neu"
    // The pictures over the empty columns go with a click, as the window says.
    for (const char* n : {"Panel1", "Panel2"})
      if (auto& p = form->Finde<gui::Panel>(n); p.Visible()) p.BenutzerKlick();
    struct Vorhaben {
      bool rechner;
      std::string feld, wert;
      std::vector<ImRechner> felder;
    };
    std::vector<Vorhaben> eingaben;  // typed or computed once the month is chosen
    for (const auto& z : t.zeilen) {
      ASSERT_EQ(z.size(), 3u);
      const std::string feld = OhneZeichen(z[1]);
      SCOPED_TRACE(z[0] + " " + feld + " " + z[2]);
      if (z[0] == "Stammdaten") {
        Eingeben(feld, z[2]);
      } else if (z[0] == "Eingabe" || z[0] == "Rechner") {
        eingaben.push_back({z[0] == "Rechner", feld, z[2], {}});
      } else if (z[0] == "im Rechner") {
        ASSERT_TRUE(!eingaben.empty() && eingaben.back().rechner);
        eingaben.back().felder.push_back({feld, z[2]});
      } else if (z[0] == "Berechnen") {
        const std::vector<int> monate = Monate(z[1]);
        ASSERT_FALSE(monate.empty());
        for (int m : monate) {
          form->MonatComboBox->BenutzerWaehlt(std::to_string(m));
          form->JahrComboBox->BenutzerWaehlt(z[2]);
          for (const Vorhaben& v : eingaben) v.rechner ? Rechnen(v.feld, v.wert, v.felder) : Eingeben(v.feld, v.wert);
          // A run calculated again is overwritten after the program's question, as the clerk answers it.
          if (!berechnet_.insert(Lauf()).second) d.dienste.dialoge.ErwarteJa("überschreiben");
          const size_t vorher = d.texte().size();
          form->BerechnenButon->BenutzerKlick();
          const auto texte = d.texte();
          for (size_t i = vorher; i < texte.size(); ++i)
            EXPECT_EQ(texte[i].find("nicht gespeichert"), std::string::npos) << texte[i];
        }
        eingaben.clear();
      } else if (z[0] == "Ergebnis") {
        EXPECT_EQ(Gezeigt(feld), OhneTausenderpunkte(z[2])) << "»" << feld << "«";
      } else {
        ADD_FAILURE() << "unbekannter Schritt " << z[0];
      }
    }
  }
  std::set<std::string> berechnet_;  // month/year/partial run stored in this example
};

TEST_F(HandbuchBeispiele, JedesBeispielRechnetWieImHandbuch) {
  const std::vector<Tabelle> beispiele = Beispiele();
  std::vector<std::string> namen;
  for (const Tabelle& t : beispiele) namen.push_back(t.ueberschrift);
  // Overtime, an entry and an exit with leave compensation within a month, a special payment, the year's
  // control sixth and a December whose tax exceeds its pay, a back payment as a partial run, and one per
  // promise of the program's hints: partial retirement, provision for the future.
  EXPECT_EQ(namen, (std::vector<std::string>{"Beispiel: Überstunden", "Beispiel: Eintritt am 16. März",
                                             "Beispiel: Austritt mit Urlaubsersatzleistung",
                                             "Beispiel: ein Monat mit Urlaubsgeld",
                                             "Beispiel: Kontrollsechstel im Dezember",
                                             "Beispiel: Lohnsteuer über dem Dezemberbezug",
                                             "Beispiel: Nachzahlung im selben Monat", "Beispiel: Altersteilzeit",
                                             "Beispiel: Zukunftssicherung"}));
  for (const Tabelle& t : beispiele) {
    SCOPED_TRACE(t.ueberschrift);
    Schreib("DEMO.ABR", "");
    Abspielen(t);
  }
}

// What the manual and the notes for new employees say of "Neu": it leaves "BMVG" unticked and keeps
// "Art LZ" of the employee shown before.
TEST_F(HandbuchBeispiele, NeuLaesstBMVGLeerUndBehaeltArtLZ) {
  PersonalSatz s = PersonalSatz::Neu(1);
  s.SetzeFamName("Vorher");
  s.SetzemBSGR("B002");
  s.SetzeBMVG(true);
  s.SetzeArtDesLohnzettels(2);
  Schreib("DEMO.PER", "");
  ASSERT_EQ(SatzSpeichern("DEMO", "PER", s), Ergebnis::Erledigt);
  FensterOeffnen();
  form->DNLaden(1);
  ASSERT_TRUE(form->Finde<gui::CheckBox>("BMVGcheckBox").Checked());
  form->Button1->BenutzerKlick();  // "Neu"
  EXPECT_FALSE(form->Finde<gui::CheckBox>("BMVGcheckBox").Checked());
  EXPECT_EQ(E("ArtDesLohnzettelsEdit").Text(), "2");
  EXPECT_EQ(E("PersNrEdit").Text(), "2");
}

// The spreadsheet example: the company summary sheet of the holiday-pay example's half year, exported
// for the spreadsheet, holds in its first amount rows what the manual prints.
TEST_F(HandbuchBeispiele, TabellenexportWieImHandbuch) {
  const std::vector<Tabelle> beispiele = Beispiele();
  const auto urlaubsgeld = std::find_if(beispiele.begin(), beispiele.end(), [](const Tabelle& t) {
    return t.ueberschrift == "Beispiel: ein Monat mit Urlaubsgeld";
  });
  ASSERT_NE(urlaubsgeld, beispiele.end());
  Abspielen(*urlaubsgeld);
  form.reset();
  const Tabelle* export_ = nullptr;
  const std::vector<Tabelle> alle = Tabellen(kHandbuch);
  for (const Tabelle& t : alle)
    if (!t.kopf.empty() && t.kopf[0] == "Zeile" && t.kopf.size() > 1 && t.kopf[1] == "Gesamtsumme") export_ = &t;
  ASSERT_NE(export_, nullptr);

  LohnkontoOptionen o;
  o.stem = "DEMO";
  o.monatVon = 1;
  o.monatBis = 6;
  o.jahr = 2023;
  o.summenblatt = true;
  o.exportFuerExcel = true;
  o.dbSatz = *ZahlAusText("3,7");
  o.dzSatz = *ZahlAusText("0,38");
  o.berichtDatei = "varn.doc";
  LohnkontoDrucken(o);
  const auto roh = Lies("varn.doc");
  const std::string csv = Aus1252(CsvKopie(std::string(roh.begin(), roh.end())));
  std::map<std::string, std::vector<std::string>> zeilen;
  size_t von = 0;
  while (von < csv.size()) {
    size_t ende = csv.find('\n', von);
    if (ende == std::string::npos) ende = csv.size();
    std::string zeile = csv.substr(von, ende - von);
    von = ende + 1;
    std::vector<std::string> zellen;
    size_t a = 0;
    for (size_t p = zeile.find(';'); p != std::string::npos; p = zeile.find(';', a)) {
      zellen.push_back(Getrimmt(zeile.substr(a, p - a)));
      a = p + 1;
    }
    if (zellen.size() > 7) zeilen.try_emplace(zellen[0], zellen);
  }
  for (const auto& z : export_->zeilen) {
    SCOPED_TRACE(z[0]);
    ASSERT_EQ(z.size(), 4u);
    ASSERT_TRUE(zeilen.count(z[0]));
    const auto& c = zeilen[z[0]];
    EXPECT_EQ(c[1], OhneTausenderpunkte(z[1]));  // Gesamtsumme
    EXPECT_EQ(c[2], OhneTausenderpunkte(z[2]));  // Monat 1
    EXPECT_EQ(c[7], OhneTausenderpunkte(z[3]));  // Monat 6
  }
}

}  // namespace
}  // namespace tessra::test
