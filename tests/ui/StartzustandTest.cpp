// Every window as the user gets it: made the way the program makes it (its
// start-up and module installation, then opened as the user opens it), nothing
// touched, and each control compared with the start state it must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/fach/Einstellungen.h"
#include "app/fenster/DatenForm.h"
#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "payroll/fenster/PersForm.h"
#include "platform/Uhr.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/ui/Startfenster.h"
#include "tests/hilfen/Startzustand.h"
#include "tests/ui/Befehlsumgebung.h"
#include "app/fenster/AdresseForm.h"
#include "app/fenster/DatOpenForm.h"
#include "ui/fenster/DGAdatenForm.h"
#include "ui/fenster/DZForm.h"
#include "ui/fenster/DruckOption.h"
#include "ui/programm/Programmablauf.h"

namespace tessra::test {
namespace {

// Colours are written blue, green, red from the high byte down: 0x82FFFF is red 255, green 255,
// blue 130, a stronger yellow than the next constant.
constexpr gui::Farbe kHellgelb = 0x0082FFFF;  // required fields
constexpr gui::Farbe kSZHellgelb = 0xB9FFFF;  // red 255, green 255, blue 185

// Both ends are included, as strings the way a combo box holds them: Zahlen(1, 12) gives twelve
// entries. If von is greater than bis the list is empty.
std::vector<std::string> Zahlen(int von, int bis) {
  std::vector<std::string> r;
  for (int i = von; i <= bis; ++i) r.push_back(std::to_string(i));
  return r;
}

// Takes the extra rows by value, so a braced list can be written at the call. Rows are appended at
// the end and existing ones stay, even for the same control and property.
void Anhaengen(std::vector<Startwert>& t, std::vector<Startwert> mehr) { t.insert(t.end(), mehr.begin(), mehr.end()); }
// Applies one expectation to many controls: wert turns each name into a Startwert. The lambdas
// passed in take the name as a std::string, so each literal is converted on the way.
void Alle(std::vector<Startwert>& t, std::initializer_list<const char*> namen,
          const std::function<Startwert(std::string)>& wert) {
  for (const char* n : namen) t.push_back(wert(n));
}

// Fixture that plays whole program starts. A test registers what it expects of the windows in d,
// then calls Starten with the user's actions; the checks run inside those callbacks, while the
// windows exist.
class Startzustand : public Befehlsumgebung {
 protected:
  Startzustand() : Befehlsumgebung("DEMO") {}
  void SetUp() override {
    Befehlsumgebung::SetUp();
    // Changed before any test calls Starten, which saves the settings first, so each played start
    // begins with this choice.
    Zustand().NeueDNHinweisZeigen = false;
    // Empty marker files are enough to keep the welcome panel away: their presence counts, not
    // their text. Both editions get one because the tests run in 2022 and 2023; MainWindow deletes
    // the 2023 one to see the panel.
    Schreib("keinStartAssistent2022.opt", "");
    Schreib("keinStartAssistent2023.opt", "");
  }
  void TearDown() override {
    // The start-up windows go before the base class takes its environment down. Starten frees them
    // as well, but an exception on the way would skip that call.
    Beenden();
    Befehlsumgebung::TearDown();
  }
  // The start-up windows live until the program ends: here, until the played start ends.
  static void Beenden() { StartfensterFreigeben(); }
  // Starts the program as main does, every module installed, and plays the user in the shown main
  // window.
  void Starten(const std::function<void(THauptmenue&)>& spiel) {
    Beenden();  // windows another test's start left behind
    // What a test put into Zustand() beforehand, such as the Kennwort in PasswordWindow, is
    // written out here before the start runs.
    EinstellungenSpeichern();
    Startfenster s;
    ModuleEinrichten(s);
    // The callback receives the main window as a plain gui::Form; the cast relies on the start
    // handing over a THauptmenue. It has to show the window itself before playing the user. The
    // start must report 0, a normal end.
    EXPECT_EQ(TessraStarten(s, [&](gui::Form& f) {
                f.Show();
                spiel(static_cast<THauptmenue&>(f));
              }),
              0);
    Beenden();
  }
  // A member rather than a local, so one script serves all starts of a test and is still there
  // when callbacks registered on it run.
  Dialogskript d;
};

// ---- The employee window with its panels, its wage-types window and its calculators ----

std::vector<Startwert> PersFormStart(int ausgabe) {
  // Each row names a control, one of its properties and the value it must have; a control may
  // appear several times, once per property. The rows are built by helpers such as Text, Haken,
  // Farbe and Sichtbar. Only the year list depends on the edition: 2022 offers 2022 to 2030, nine
  // entries, and 2023 offers eight.
  std::vector<Startwert> t = {
      // Creation: the period, the lists, salary ticked, the daily-tax button off until a calculation.
      Eintraege("MonatComboBox", Zahlen(1, 12)), Text("MonatComboBox", ""),
      Eintraege("JahrComboBox", Zahlen(ausgabe, 2030)), Text("JahrComboBox", ""),
      Eintraege("AbrechngComboBox", Zahlen(0, 31)), Text("AbrechngComboBox", "0"),
      Eintraege("SonderZlgComboBox", {"Urlaubsgeld", "Weihnachtsgeld", "Url.& Weihnachtsgeld"}),
      Text("SonderZlgComboBox", "Sonderzahlung"),
      Eintraege("BeitragsgruppeComboBox", {
      "A1", "A13", "A1l", "A2", "A2l", "A2lu", "A2u", "A3lu", "A3u", "A3v", "A3y", "A4lu", "A4u", "A4v", "A4y",
      "A7v", "A7y", "A8v", "A8y", "D1", "D1e", "D1p", "D2", "D2p", "D2pu", "D2u", "D2x", "D3b", "D3l", "D3u", "D3w",
      "D4b", "D4l", "D4pu", "D4u", "D4xu", "D7b", "D7l", "D7w", "D8b", "D8l", "D8w", "L14", "L14u", "L1r", "L2r",
      "L2ru", "L4ru", "L3ru", "M1r", "M24", "M24u", "M2r", "M2ru", "M4ru", "N12o", "N13o", "N14", "N14u", "N21r",
      "N22r", "N22u", "N23a", "N23u", "N24", "N24u", "N72", "N74", "NKand", "-", "Geringf. ab 2017:", "N14k", "N14o",
      "N24k", "N24o", "L14k", "L14o", "M24k", "M24o", "-", "Lehrlinge seit 2016:", "A3z", "A3x", "D3z", "D3x", "D3j",
      "alte Beitragsgruppen:", "A11", "A11l", "A12", "A12l", "A12u", "A13u", "A1a", "A1p", "A1t", "A22u", "A23u",
      "A2a", "A2au", "A2o", "A2p", "A2pu", "A2t", "A2tu", "A4au", "A4pu", "A4tu", "A4z", "A6p", "A7pu", "D1t",
      "D2eu", "D2k", "D2o", "D2t", "D2tu", "D3c", "D3pu", "D4eu", "D4tu", "D4z", "D6", "D7", "D7u", "G12p", "G13u",
      "G22p", "G23u", "J1", "J1a", "J1l", "J1p", "J1r", "J1t", "J3u", "K22", "K23u", "N13u", "N13x", "N22p", "N23c",
      "P11p", "P12p", "P12u", "P13u", "Q15", "Q15u", "Q25", "Q25u", "S21r", "T22", "T23u", "Y1", "Y1e", "Y1p", "Y1r",
      "Y1t", "Z22", "Z23u"}),
      Text("BeitragsgruppeComboBox", "D1"),
      Eintraege("ComboBox1", {
      "", "M3 Anmeldung", "M4 Abmeldung", "M6 Änderungsmeldung", "M8 Richtigstellung Anmeldung",
      "M9 Richtigstellung Abmeldung", "S3 Storno Anmeldung", "S4 Storno Abmeldung"}),
      Eintraege("ComboBox2", {
      "", "01 - EFZG", "02 - Angestelltengesetz", "03 - Gutsangestelltengesetz", "04 - Vertragsbedienstetengesetz",
      "05 - Journalistengesetz", "06 - Schauspielergesetz", "07 - Landarbeitsgesetz", "08 - Hausbesorgergesetz",
      "09 - Hausgehilfen- und Hausang.", "10 - Heimarbeitsgesetz", "11 - Berufsausbildungsgesetz",
      "12 - freier Dienstvertrag", "13 - Unterrichtspraktikum", "14 - Rechtspraktikantengesetz",
      "15 - Zahnärztlicher Lehrgang", "16 - Universitätsorganisationsg.", "17 - Wehrgesetz (WehrG)",
      "18 - Zivildienstgesetz", "19 - Studienr. Veterinärmedizin", "20 - § 9 ASVG",
      "21 - Bauarbeiter Urlaubs- und Abfertigungsg.", "22 - Sozialhilfeempfänger", "99 - andere Gesetze"}),
      Eintraege("ComboBox3", {
      "", "0 - nicht verwandt", "1 - verheir./eing.Partnerschaft", "2 - verwandt"}),
      Eintraege("ComboBox4", {
      "", "01 - Arbeiter", "02 - Angestellter", "03 - Arbeiterlehrling", "04 - Angestelltenlehrling", "05 - Beamte",
      "06 - Asylwerber", "07 - Zivildiener", "08 - Umschüler, Rehabilitanden – Arbeiter",
      "09 - Umschüler, Rehabilitanden – Angestellter", "10 - Mindestsicherung",
      "11 - Sonstige Personen ohne KV-Schutz"}),
      Eintraege("ComboBox5", {
      "", "01 - Kündigung durch den Dienstgeber", "02 - Kündigung durch den Dienstnehmer",
      "03 - Einvernehmliche Lösung", "04 - Zeitablauf", "05 - Berechtigter vorzeitiger Austritt",
      "06 - Fristlose Entlassung", "07 - Karenz nach MSchG / VKG", "08 - Präsenzdienstleistung im Bundesheer",
      "09 - Zivildienst", "10 - Pragmatisierung", "11 - Länger als 1 Monat währ. unbez. Urlaub", "12 - Ummeldung",
      "13 - Tod des Dienstnehmers", "14 - Änderung der SV-Pflicht", "15 - Truppenübung", "16 - Pensionierung",
      "17 - Ende freier Dienstvertrag gemäß § 4 Abs. 4 ASVG", "18 - Enthebung von der Gerichtspraxis",
      "19 - Unterbrechung der Gerichtspraxis", "20 - Entlassung aus der Bundesbetreuung",
      "21 - Kündigung durch den Dienstnehmer während einer Elternteilzeit nach dem MSchG oder VKG",
      "22 - Unberechtigter vorzeitiger Austritt", "23 - Bildungskarenz gemäß § 11 AVRAG",
      "24 - Vorzeitiger Austritt gemäß § 25 IO durch Dienstnehmer",
      "25 - Kündigung gemäß § 25 IO durch Insolvenzverwalter/in", "27 - Kündigung gemäß § 25 IO durch Dienstgeber",
      "29 - SV-Ende – Beschäftigung aufrecht", "30 - Lösung in der Probezeit durch Dienstgeber",
      "31 - Pflegekarenz (interner SV-Abmeldegrund)", "32 - Bildungskarenz gem. § 12 AVRAG",
      "33 - Familienhospizkarenz (für Neugewährungen ab 2014) (interner SV-Abmeldegrund)",
      "34 - Lösung in der Probezeit durch Dienstnehmer",
      "00 - sonstiger Grund mit Ende des Beschäftigungsverhältnisses"}),
      Auswahl("ComboBox1", 0), Auswahl("ComboBox2", 0), Auswahl("ComboBox3", 0), Auswahl("ComboBox4", 0),
      Auswahl("ComboBox5", 0),
      Haken("AngestellterCheckBox", true), Haken("ArbeiterCheckBox", false), Aktiv("TageslohnButton", false),
      Text("TageMaxSV", "30"),
      // Computed, not entered: the wage tax and the low-income reduction with their fields.
      Haken("LstBerechnen", true), Haken("AMPFGautoCheckBox", true), Haken("BMVGberechnenCheckBox", true),
      Text("BMVGberechnenCheckBox", "auto"),
      // The employee's amounts and remark in the payroll column, with their labels.
      Text("LandarbFrei", "Landarb. frei"), Schriftfarbe("LandarbFrei", gui::clWindowText), Farbe("LandarbFreiEdit", gui::clWindow),
      Text("Label85", "Teilentg."), Text("Label86", "Tage"), Text("LabelBemerkungenEdit", "Bemerk."),
      // Showing: the pictures over the empty columns, the collapsed mBGM strips, the manual J/6 box
      // as a bare box, greyed fields, the levy group hidden with its ticks off.
      Sichtbar("Panel1", true), Sichtbar("Panel2", true), Sichtbar("ErgaenzHilfePanel", false),
      Sichtbar("ZuAbschlaegePanel", false), Sichtbar("HBgrPanel", false), Sichtbar("mBGMPanel", true),
      Sichtbar("SonderFaellePanel", true), Haken("JSmanuellCB", false), Farbe("JSmanuellCB", gui::clWhite),
      Sichtbar("xLabel", false), Sichtbar("Umlagen", false), Sichtbar("DGAnteilEdit", false),
      Sichtbar("DNAnteilEdit", false),
      // The side menu, the extra fields, the J/6 and night-work panels, the notification panel.
      Sichtbar("MenuePanel", true), Farbe("MenuePanel", gui::clWhite), Sichtbar("Label172", true),
      Sichtbar("Label193", false), Sichtbar("mehrPanel", false), Sichtbar("PendlerEuroInfo", false),
      Haken("CheckBox32", false), Sichtbar("J6manuellBerechnen", false), Sichtbar("JahresSechstelPanel", false),
      Sichtbar("FreibetragNachtzuschlagPanel", false), Sichtbar("J6AufrollgLabel", false),
      Sichtbar("DnEldaPanel", false), Sichtbar("AA_AufloesungsabgabeEdit", false),
      Sichtbar("BE_BeitragspflEinmalzahlungEdit", false), Sichtbar("J6_reduktionEdit", false),
      // Colours: the employment group and the notification's date and kind are required, the
      // reference values grey, computed fields in the button face.
      Farbe("mBSGRedit", kHellgelb), Schriftfarbe("mREFVedit", gui::clGray), Schriftfarbe("mREFUedit", gui::clGray),
      Farbe("ADAT", kHellgelb), Farbe("ComboBox1", kHellgelb), Farbe("NSGA", gui::clBtnFace),
      // A new employee: the next number, Austria, employee status 3, 25 days' leave, old group D1.
      Text("PersNrEdit", "1"), Text("PersonalNrComboBox", ""), Text("AdresseLandEdit", "A"), Text("StaatEdit", "A"),
      Text("PLZEdit", "0"), Text("SozialeStellungEdit", "3"), Text("AnzahlKinderEdit", "0"),
      Text("KostenstelleEdit", "0"), Text("gehoertZuStandortEdit", "0"), Text("mVERGedit", "1"),
      Text("UrlaubsAnspruchEdit", "25"), Text("ArtDesLohnzettelsEdit", "01"), Haken("KU", true), Haken("WF", true),
      Haken("IE", true),
      // The run's fields cleared.
      Text("AbrechnInfoLabel", "Info"), Text("SZSVfreiTextEdit", "SZ SV frei"), Text("SonstSZTextEdit", "Sonstige SZ"),
      Text("VVON_Edit", "1"), Text("AMPFG_RueckVerrGruppeEdit", ""), Text("AMPFG_RueckVerrGruppe_SZEdit", ""),
      Haken("ohneFreibSZCheckBox", false), Haken("KEUE_CheckBox", false),
      // The J/6 panel's fields as designed.
      Text("GesamtBruttoEdit", "0"), Text("TageImErstenMonatEdit", "30"), Text("VolleMonateEdit", "1"),
      Text("TageImLetztenMonatEdit", "30"), Text("compJahresSechstelEdit", "0"),
  };
  // Both pictures reach down to the same edge: 247 + 293 and 74 + 466 are each 540. If one of them
  // is moved, its height has to follow.
  Anhaengen(t, Platz("Panel1", 1, 247, 341, 293));
  Anhaengen(t, Platz("Panel2", 349, 74, 440, 466));
  // The two mBGM strips collapsed (their place follows the rows they cover).
  Anhaengen(t, {{"mBGMPanel", Startwert::Breite, "160"}, {"mBGMPanel", Startwert::Hoehe, "22"},
                {"SonderFaellePanel", Startwert::Breite, "97"}, {"SonderFaellePanel", Startwert::Hoehe, "15"}});
  // Goes with the white colour required above: 12 pixels leave room for the tick box but not for a
  // caption.
  t.push_back({"JSmanuellCB", Startwert::Breite, "12"});
  // Computed tax and refund fields, shown in the button face like NSGA above. Eight of the ten are
  // amounts and start at "0" further down; the two AMPFG_RueckVerrGruppe fields hold a group and
  // start empty, as the table above says.
  Alle(t, {"LohnsteuerBetragEdit", "GrundlageLSTEdit", "LstSZ", "GrundlLstSZ", "AMPFG_RueckVerrGruppeEdit",
           "AMPFG_RueckVerrGruppe_SZEdit", "AMPFG_RueckVerrBetragEdit", "AMPFG_RueckVerrBetrag_SZEdit",
           "AMPFG_SVGrundlageEdit", "AMPFG_SVGrundlage_SZEdit"},
       [](std::string n) { return Farbe(n, gui::clBtnFace); });
  // Grey here is a text colour and does not mean disabled: TeilentgeltEdit and TageTeilentgeltEdit
  // are in this list, yet the test below requires both to be enabled.
  Alle(t, {"HalbPvBeitragCB", "ueberSechzigCheckBox", "SZohneAllgBeitrCheckBox", "Label85", "TeilentgeltEdit",
           "Label86", "TageTeilentgeltEdit", "SZanspruchCheckBox"},
       [](std::string n) { return Schriftfarbe(n, gui::clGray); });
  // The six ticks cannot be changed by the user, but they are not all off: KU, WF and IE are
  // ticked in the table above, while LK, SW and NB are listed as unticked just below.
  Alle(t, {"KU", "WF", "LK", "IE", "SW", "NB"}, [](std::string n) { return Aktiv(n, false); });
  // Everything a new employee starts without. KU, WF and IE must stay out of this list because the
  // table ticks them, and so must AngestellterCheckBox, since salary is the preset.
  Alle(t, {"EPAB_CB", "ERVAB_CB", "KaerntenCheckBox", "ExekutionCheckBox", "BMVGcheckBox", "weiblichCheckBox",
           "ArbeiterCheckBoxNeu", "TeilzeitCheckBox", "freierDNcheckBox", "GeringfCheckBox", "SZanspruchCheckBox",
           "UeberwiegNachtarbeitCheckBox", "grPendlPausch", "Alleinverdiener", "LK", "SW", "EF", "NB",
           "SZohneAllgBeitrCheckBox", "ueberSechzigCheckBox", "GeschaeftsFuehrerCheckBox", "DNabgemeldetCheckBox",
           "HalbPvBeitragCB"},
       [](std::string n) { return Haken(n, false); });
  // Free texts, dates and codes start as an empty string, amounts as "0"; the difference matters
  // because the texts are compared literally. The postcode is in neither list, as the table above
  // gives it its "0". mBSGRedit is empty and light yellow at once: required, but not yet filled
  // in.
  Alle(t, {"FamNameEdit", "VornameEdit", "SVNrEdit", "StrasseEdit", "OrtEdit", "TelefonEdit", "BankEdit",
           "BankKtoNrEdit", "GeburtsdatenEdit", "FamStandEdit", "BerufEdit", "SVtraegerEdit", "EintrittsDatumEdit",
           "AustrittsDatumEdit", "BemerkungenEdit", "mBSGRedit", "mERGBedit", "VonDatumEdit", "BisDatumEdit",
           "mREFVedit", "mREFUedit", "StrReserve10edit", "StrReserve011edit", "StrReserve022edit"},
       [](std::string n) { return Text(n, ""); });
  // Amounts of a new employee and of the cleared run.
  Alle(t, {"PREI_Edit", "WERK_Edit", "BPEND_Edit", "UEBMO_Edit", "BSROL_Edit", "ENTW_Edit", "FamBonusMonatlEdit",
           "KFABO_edit", "SVFreibetrEdit", "KommPlusEdit", "GehaltEdit", "StundenlohnEdit", "ZulageEdit",
           "FreibetragEdit", "NormArbeitszeitEdit", "RestUrlaubEdit", "ZeitKontoEdit", "SachbezuegeEdit",
           "FreibetrLtMitteilgEdit", "beitrGrundlVorAltZeilzEdit", "SonstSteuerfrEdit", "AuslandsTaetEdit",
           "freiwillBeitrEdit", "AufrollungEdit", "TeilentgeltEdit", "TageTeilentgeltEdit",
           "DbDzKommStFreierBetragEdit", "MehrstdSatzEdit", "MehrstdZuschlagEdit", "ZukunftssicherungEdit",
           "AuslPensDGEdit", "LandarbFreiEdit",
           "ZeitKontoStdEdit", "UrlaubsKontoTageEdit", "SVFreibetragEdit", "NormalstundenEdit", "MehrstundenEdit",
           "Ueberstunden50Edit", "Ueberstunden75Edit", "Ueberstunden100Edit", "Ueberstunden200Edit",
           "davonNachtZuschl", "UrlaubstundenEdit", "FehlstundenEdit", "LohnNormalstundenEdit",
           "LohnGehaltMehrstundenEdit", "LohnGehaltUeberstunden50Edit", "LohnGehaltUeberstunden75Edit",
           "LohnGehaltUeberstunden100Edit", "LohnGehaltUeberstunden200Edit", "LohnUrlaubstundenEdit",
           "LohnFehlstundenEdit", "BruttoEdit", "BruttoGesamtEdit", "SVBeitragsgrundlageEdit", "FABObetragEdit",
           "SVBeitragsGrundlageSonderzahlungEdit", "DNAnteilEdit", "DGAnteilEdit", "BetragDNAnteilEdit", "DN_KU_Edit",
           "DN_WF_Edit", "DN_LK_Edit", "DN_SW_Edit", "SV_DN_GesamtEdit", "DN_LK_SZ_Edit", "DN_SW_SZ_Edit",
           "SV_DN_SZ_GesamtEdit", "BetragDNAnteilSonderZEdit", "SV_AbzGesEdit", "FreibetrEdit", "BMVGbetragEdit",
           "GrundlageLSTEdit", "LohnsteuerBetragEdit", "NettoBetragEdit", "AuszahlungsbetragEdit", "KrankenschEdit",
           "SonderzahlungEdit", "VorschussEdit", "SV_Lohn_TageEdit", "ExekutionEdit", "SachbezuegeAbreEdit",
           "SpesenersatzEdit", "JahressechstelEdit", "J6_reduktionEdit", "LstFreibetragSZ", "LstSZ", "LstGesamt",
           "GrundlLstSZ", "SummeLstFreibetrSZEdit", "SummeSonderZlgEdit", "SZSVfreiEdit", "SueberschreitungEdit",
           "InnerhSechstelEdit", "InnerhSechstelSVfreiEdit", "SonstSZEdit", "SonstSZSVEdit", "SonstSZLSTEdit",
           "fiktiveBMGedit", "MVzuschlagEdit", "ServiceEntgelt_eCardEdit", "AMPFG_RueckVerrBetragEdit",
           "AMPFG_RueckVerrBetrag_SZEdit", "AMPFG_SVGrundlageEdit", "AMPFG_SVGrundlage_SZEdit",
           "BMVGUebertragungsBetragEdit", "KuLkWfMinderungEdit", "UU_BeitrGrdlUnbezUrlaubEdit",
           "SA_SZ_AltersteilzeitEdit", "SW_DiffBeitrGrundlEdit", "EH_DiffBeitrGrundlEdit", "AA_AufloesungsabgabeEdit",
           "BE_BeitragspflEinmalzahlungEdit"},
       [](std::string n) { return Text(n, "0"); });
  // Builds twelve control names by appending the suffix, from A07_CB to A15_CB and then Z01_CB,
  // Z05_CB and Z10_CB. The string conversion is needed because two char pointers cannot be added.
  for (const char* c : {"A07", "A08", "A09", "A10", "A11", "A12", "A13", "A14", "A15", "Z01", "Z05", "Z10"})
    t.push_back(Haken(std::string(c) + "_CB", false));
  // Fields the window definition hides for good, and the annual sixth as the calculation fills it.
  Alle(t, {"RestUrlaubEdit", "ZeitKontoEdit", "TempEdit", "TempEdit1", "TempEdit2"},
       [](std::string n) { return Sichtbar(n, false); });
  // Grey text on white keeps the annual sixth apart from the computed fields in the button face;
  // its text "0" is already among the amounts above.
  Anhaengen(t, {Farbe("JahressechstelEdit", gui::clWhite), Schriftfarbe("JahressechstelEdit", gui::clGray)});
  // The notification panel reset for a new employee: nothing ticked, Austria, everything else empty.
  Anhaengen(t, {Text("DN_Satzart", ""), Text("STSL", "AUT"), Text("BKFZ", "A")});
  // The ticks of the notification panel. They are listed apart from the employee's own boxes
  // because this panel is reset separately for a new employee.
  Alle(t, {"Testdaten_CB", "TAMO_CB", "ABEZ_CB", "SBZC_CB", "MALU_CB", "BUAK_CB"},
       [](std::string n) { return Haken(n, false); });
  // ADAT and NSGA also stand in the table above, there with their colours: ADAT is required and
  // NSGA computed, and both start empty.
  Alle(t, {"ADAT", "FNA1", "FNA2", "AKGR", "RDAT", "GEGC", "GEGT", "VWVC", "VWVT", "BETL", "ZUGE", "LVDA", "LBDA",
           "BETR", "BTAG", "BSTD", "BGMA", "BPLZ", "BORT", "EBSV", "AGRD", "SAGR", "KEAB", "KEBI", "UEAB", "UEBI",
           "TAGE", "E1LJ", "ERTG", "NSGA"},
       [](std::string n) { return Text(n, ""); });
  return t;
}

// The wage-types window: ten empty rows, nothing ticked, the copy without counts.
std::vector<Startwert> LohnartenStart() {
  // The four values that exist once; the loop adds nine for each of the ten rows, 94 in all. The
  // sum and the row amounts are silver.
  std::vector<Startwert> t = {Text("FreiBetrLabel", "..."), Text("Label9", "von ..."),
                              Haken("mitAnzahlCheckBox", false), Farbe("SummeLohnartenEdit", gui::clSilver)};
  // The controls are numbered from 1 without leading zeros, so the names run from CodeEdit1 to
  // CodeEdit10. The row number is appended to each name stem.
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    Anhaengen(t, {Text("CodeEdit" + n, "0"), Text("AnzahlEdit" + n, "0"), Text("TextEdit" + n, ""),
                  Text("SatzEdit" + n, "0"), Text("BetragEdit" + n, "0"), Farbe("BetragEdit" + n, gui::clSilver),
                  Haken("LstCheck" + n, false), Haken("SVCheck" + n, false), Haken("DB_KommCheck" + n, false)});
  }
  return t;
}

// Opens the employee window in both editions and checks it together with the windows it owns. The
// checks are nested: the main window's callback clicks the menu item, the PersForm handler runs
// while that window is open, and within it a further handler waits for the part-month window.
TEST_F(Startzustand, EmployeeWindowItsPanelsWagesAndCalculators) {
  for (int ausgabe : {2022, 2023}) {
    SCOPED_TRACE(ausgabe);
    // Set before Starten, because the windows take the edition's year for their captions and lists
    // while the program starts.
    SetzeAusgabeJahr(ausgabe);
    // The checks sit in a handler that runs only if the window opens. Without this flag a menu
    // item that does nothing would leave the test green.
    bool gesehen = false;
    Starten([&](THauptmenue& h) {
      // Registered before the click at the end of this callback: the window is handled within that
      // click, so a later registration would come too late.
      d.dienste.formulare.Erwarte("PersForm", [&](gui::Form& f) {
        auto& p = static_cast<TPersForm&>(f);
        gesehen = true;
        EXPECT_EQ(p.Caption(), "Dienstnehmer und Abrechnungsdaten " + std::to_string(ausgabe));
        EXPECT_EQ(p.ClientHeight(), 582);
        EXPECT_EQ(p.Width(), 990);
        // Abweichungen returns a list of differences. Comparing it with an empty list, instead of
        // testing for emptiness, makes gtest print each control that deviates.
        EXPECT_EQ(Abweichungen(p, PersFormStart(ausgabe)), std::vector<std::string>{});
        // Shown with every parent and enabled: the user reaches them once the picture over the
        // payroll column has slid away.
        for (const char* n : {"BemerkungenEdit", "AufrollungEdit", "beitrGrundlVorAltZeilzEdit", "KommPlusEdit",
                              "DbDzKommStFreierBetragEdit", "SonstSteuerfrEdit", "AuslandsTaetEdit",
                              "freiwillBeitrEdit", "ZukunftssicherungEdit", "AuslPensDGEdit", "TeilentgeltEdit",
                              "TageTeilentgeltEdit", "LandarbFreiEdit"})
          EXPECT_TRUE(p.Finde<gui::Control>(n).Showing() && p.Finde<gui::Control>(n).Enabled()) << n;
        // The wage-types window belongs to the employee window and can be read without being
        // opened.
        EXPECT_EQ(Abweichungen(p.PersFormLohnarten(), LohnartenStart()), std::vector<std::string>{});
        // The part-month window as its button opens it: the month's salary, 30 days.
        d.dienste.formulare.Erwarte("TeilGehaltForm", [](gui::Form& w) {
          EXPECT_EQ(Abweichungen(w, {Text("MonatsGehaltEdit", "0"), Text("TageEdit", "30"),
                                     Farbe("TageEdit", kSZHellgelb), Text("Tage_MonatEdit", "30"),
                                     Sichtbar("Tage_MonatEdit", false), Text("GehaltEdit", "0")}),
                    std::vector<std::string>{});
          // Closing the window ends the handler's part and lets the click that opened it return.
          w.Close();
        });
        // This click opens the part-month window, so the handler above is registered first.
        p.Finde<gui::SpeedButton>("SpeedButton30").BenutzerKlick();
        // The other calculators as created with the window (their buttons need a selection or a run).
        EXPECT_EQ(Abweichungen(p.SonderzahlungForm(),
                               {Text("BruttoLfdEdit", "0"), Farbe("BruttoLfdEdit", gui::clWindow),
                                Text("BruttoDurchschnittEdit", "0"), Farbe("BruttoDurchschnittEdit", kSZHellgelb),
                                Haken("DurchschnittCheckBox", true), Aktiv("Label1", false), Aktiv("Label2", true),
                                Text("AnzahlMonateEdit", "12"), Farbe("AnzahlMonateEdit", kSZHellgelb),
                                Text("SonderZahlungEdit", "0")}),
                  std::vector<std::string>{});
        // Only the result field is yellow in this window, as in the daily wage tax window below.
        // The other values are the presets the user starts from, such as 25 days' leave and a year
        // of 365 days.
        EXPECT_EQ(Abweichungen(p.UrlaubsAbfindungForm(),
                               {Text("UrlaubsAnspruchEdit", "25"), Text("TageJahrEdit", "365"),
                                Text("KalenderTageEdit", "180"), Text("verbrauchterUrlaubEdit", "0"),
                                Text("MonatsentgeltEdit", "0"), Text("Sonderzahlung12telEdit", "0"),
                                Text("TageEdit", "22"), Text("aliqResturlaubLabel", "0"),
                                Text("ErsatzleistungGesEdit", "0"), Farbe("ErsatzleistungGesEdit", gui::clYellow)}),
                  std::vector<std::string>{});
        EXPECT_EQ(Abweichungen(p.TagesLohnsteuerForm(),
                               {Text("BruttoBezugEdit", "0"), Text("TageEdit", "0"),
                                Haken("AlleinErzVerdCheckBox", false), Text("TagesLohnEdit", "0"),
                                Farbe("TagesLohnEdit", gui::clSilver), Text("TagesLohnsteuerEdit", "0"),
                                Farbe("TagesLohnsteuerEdit", gui::clYellow)}),
                  std::vector<std::string>{});
        // The last step of the handler, where the others call Close(): the employee window is left
        // through its own button, and the menu click below can return.
        p.Button3->BenutzerKlick();
      });
      h.Personaldaten1->BenutzerKlick();
    });
    EXPECT_TRUE(gesehen);
  }
}

// ---- The main window ----

TEST_F(Startzustand, MainWindow) {
  // The order of the two rounds matters. SetUp wrote the marker files, so the round without the
  // panel comes first; the second deletes the 2023 marker, and nothing in this test writes it
  // again.
  for (bool willkommen : {false, true}) {
    SCOPED_TRACE(willkommen);
    if (willkommen) std::filesystem::remove("keinStartAssistent2023.opt");
    Starten([&](THauptmenue& h) {
      // No edition is set in this test, so the fixture's own applies. The menu item for the
      // previous year must therefore name 2022.
      EXPECT_EQ(h.Caption(), "Tessra - Version 2023");
      // The mBGM wording appears twice, as menu item and as label. The label has a leading dot and
      // space, so the two texts are not interchangeable.
      EXPECT_EQ(Abweichungen(h, {Text("DienstgeberLabel", "DEMO"), Text("EldaModulLabel", "Version 2023.08"),
                                 Text("Label10", "· mBGM - Monatliche Beitragsgrundlagenmeldung"),
                                 Text("Beitragsnachweisung1", "mBGM - Monatliche Beitragsgrundlagenmeldung"),
                                 Sichtbar("N5", true), Sichtbar("VorJahrBearbeiten", true),
                                 Text("VorJahrBearbeiten", "Jahr 2022 bearbeiten ..."),
                                 Text("Autobackupausschalten1", "Autobackup ausschalten"), Sichtbar("Panel3", true),
                                 Farbe("Panel3", 0xF9F9F9), Sichtbar("Image1", true), Sichtbar("OstrimoImage", true),
                                 Sichtbar("StarterPanel", willkommen), Sichtbar("BerichteStarterPanel", false),
                                 Sichtbar("DSGVO_Panel", false)}),
                std::vector<std::string>{});
      // The DSGVO panel as its menu item opens it: the end of the last year no longer kept.
      h.DSGVODatenlschen1->BenutzerKlick();
      // In 2023 the proposal is the end of 2015, which leaves the seven full years 2016 to 2022
      // and the current one. The expected text is fixed and depends on the test clock's year.
      EXPECT_EQ(Abweichungen(h, {Sichtbar("DSGVO_Panel", true), Text("DateTimePicker1", "31.12.2015")}),
                std::vector<std::string>{});
    });
  }
}

// The password window at a start under a password of the user's own.
TEST_F(Startzustand, PasswordWindow) {
  // Has to be set before Starten, which saves the settings and then starts the program that asks
  // for the password.
  Zustand().Kennwort = "GeHeim";
  // The window comes up during the start, before the main window's callback is reached, so its
  // handler is registered before Starten is called.
  d.dienste.formulare.Erwarte("PasswordDlg", [](gui::Form& f) {
    EXPECT_EQ(Abweichungen(f, {Text("Password", ""), Text("BenutzerComboBox", "Tessra-Benutzer"),
                               Aktiv("BenutzerComboBox", false), Aktiv("Label2", false)}),
              std::vector<std::string>{});
    // Compared as a string, since the masking character is held as text.
    EXPECT_EQ(f.Finde<gui::Edit>("Password").PasswordChar(), "*");
    // Typed in the same mixed case as the stored password.
    f.Finde<gui::Edit>("Password").BenutzerTippt("GeHeim");
    f.Finde<gui::Button>("OKBtn").BenutzerKlick();
  });
  // Becomes true only if the start gets past the password window to the main window, so it shows
  // that the typed password was accepted.
  bool gezeigt = false;
  Starten([&](THauptmenue&) { gezeigt = true; });
  EXPECT_TRUE(gezeigt);
}

// ---- The report options window as each launcher leaves it ----

struct Bericht {
  // A pointer to a data member, not to an object: the table is built before a main window exists,
  // and each start makes a new one. The item is picked later with h.*b.menue.
  gui::MenuItem* THauptmenue::*menue;
  // The text the window must show in DruckErgebnis after the click. It also serves as the trace
  // label for a failing row.
  const char* schluessel;
  // Which period the launcher proposes. Monat expects month 5 in both fields, Jahr 1 to 12, and
  // JahrMitTagen additionally days 1 to 31. Gezeigt wants the period fields visible and the year
  // right but says nothing about the months. Keiner adds no period fields; a row that still shows
  // some of them lists them itself, as Kommunalsteuererklaerung does.
  enum Zeitraum { Monat, Jahr, JahrMitTagen, Keiner, Gezeigt } zeitraum;
  std::vector<std::string> gezeigt;  // further controls shown; every other optional one is hidden
  std::vector<Startwert> mehr = {};  // a default, so that rows without it leave no field uninitialised
};

// The controls that launchers switch on and off. Each of them is checked after each launcher, as
// shown or as hidden. A name used in a row's gezeigt must also stand here, because the loop below
// walks this list and would otherwise pass over it.
const std::vector<std::string> kWahlweise = {
    "AbfrageMonatVonEdit", "VonDLabel", "AbfrageMonatBisEdit", "Label3", "AbfrageJahrEdit", "BisDLabel",
    "DatumVorschlagenCheckBox", "vonTagEdit", "bisTagEdit", "DBedit", "DBlabel", "DZedit", "DZlabel", "DZButton",
    "KommunalstEdit", "KommunalstLabel", "DGACheckBox", "Label4", "Label5", "Label6", "Wochen", "DGAAnzMitarbCBox",
    "DGABeitrag", "Label7", "DGAabzugEdit", "DGAabzugLabel", "befreitDGA", "Label2", "KostenstelleLabel",
    "KostenstelleEdit", "KostenstellenSpeedButton", "nurEinePersNrEdit", "nurEinePersNrLabel", "CheckBox1",
    "CSVimage", "LohnzettelSatzartComboBox", "LohnzettelSatzartLabel", "ZeilenEdit", "ZeilenLabel",
    "KontierungCheckBox", "LohnartenDetailCheckBox", "ohneFreibetragCB", "ELDADateiCheckBox", "ELDATestDatenCheckBox",
    "ELDASatzartComboBox", "ELDASatzartLabel", "MitAuslandsTaetPar3CheckBox", "AuslandstaetHilfeLabel",
    "nurStandortEdit", "nurStandortLabel", "SpeedButton3", "AnzMalusArbEdit", "MalusArbEdit", "AnzMalusAngEdit",
    "MalusAngEdit", "unbezUrlEdit"};
// The seven period controls that belong together. They are added to a row's shown controls unless
// its period is Keiner.
const std::vector<std::string> kZeitraum = {"AbfrageMonatVonEdit", "VonDLabel", "AbfrageMonatBisEdit", "Label3",
                                            "AbfrageJahrEdit", "BisDLabel", "DatumVorschlagenCheckBox"};
const std::vector<std::string> kPersNr = {"nurEinePersNrEdit", "nurEinePersNrLabel"};
const std::vector<std::string> kExcel = {"CheckBox1", "CSVimage"};
const std::vector<std::string> kKostenstelle = {"KostenstelleLabel", "KostenstelleEdit", "KostenstellenSpeedButton"};

// Joins the groups in the given order and keeps duplicates, which do no harm: the result is only
// searched for names.
std::vector<std::string> Und(std::initializer_list<std::vector<std::string>> teile) {
  std::vector<std::string> r;
  for (const auto& t : teile) r.insert(r.end(), t.begin(), t.end());
  return r;
}

// The window's start values as its creation sets them (no saved options yet; the clock says 2023, so
// the 2022 edition proposes its own year; the sample employer has no address in Vienna, so no
// Vienna levy).
std::vector<Startwert> OptionenStart(int ausgabe) {
  // Two values follow the edition, the DB rate with "3,9" or "3,7" and the proposed year. Rates
  // and amounts are written with a decimal comma because the texts are compared literally.
  return {Text("KommunalstEdit", "3"), Text("DBedit", ausgabe == 2022 ? "3,9" : "3,7"), Text("DZedit", "0,42"),
          Farbe("DZedit", 0x80FFFF), Haken("DGACheckBox", false), Text("DGAAnzMitarbCBox", "1"),
          Eintraege("DGAAnzMitarbCBox", Zahlen(0, 200)), Text("Wochen", "4"), Text("DGAabzugEdit", "0"),
          Text("DGABeitrag", "2"), Text("befreitDGA", "0"), Text("AbfrageJahrEdit", std::to_string(ausgabe)),
          Farbe("AbfrageJahrEdit", 0x80FFFF), Text("vonTagEdit", "1"), Text("bisTagEdit", "31"),
          Haken("DatumVorschlagenCheckBox", true), Text("nurStandortEdit", ""), Text("ZeilenEdit", "6"),
          Text("KostenstelleEdit", ""), Haken("LohnartenDetailCheckBox", true), Haken("KontierungCheckBox", true),
          Haken("ohneFreibetragCB", false), Haken("ELDADateiCheckBox", true), Haken("CheckBox1", false),
          Haken("ELDATestDatenCheckBox", false), Haken("MitAuslandsTaetPar3CheckBox", false),
          Text("AnzMalusArbEdit", "0"), Text("MalusArbEdit", "0,00"), Text("AnzMalusAngEdit", "0"),
          Text("MalusAngEdit", "0,00"), Text("unbezUrlEdit", "0,00")};
}

// Clicks one launcher after another on the same options window. Since the window is not made anew
// in between, a control that one launcher shows or fills and the next forgets to reset appears as
// a deviation in the next row.
TEST_F(Startzustand, ReportOptionsWindowAsEachLauncherLeavesIt) {
  // 17 May 2023, nothing calculated yet: the month launchers propose May.
  const std::vector<Bericht> berichte = {
      {&THauptmenue::Lohnzettel1, "Lohn- / Gehaltsabrechnung", Bericht::Monat,
       Und({kPersNr, kExcel, {"ZeilenEdit", "ZeilenLabel"}})},
      {&THauptmenue::berweisungslisteLohnzettel1, "Überweisungsliste Lohn- / Gehaltsabrechnung", Bericht::Monat,
       Und({kPersNr, kKostenstelle, {"KontierungCheckBox", "LohnartenDetailCheckBox"}}), {Haken("CheckBox1", false)}},
      {&THauptmenue::Beitragsnachweisung1, "mBGM - Monatliche Beitragsgrundlagenmeldung", Bericht::Monat,
       Und({kPersNr, kExcel, kKostenstelle, {"ELDADateiCheckBox", "ELDATestDatenCheckBox", "ELDASatzartComboBox"}}),
       {Sichtbar("AbfrageMonatBisEdit", false), Sichtbar("Label3", false), Text("AbfrageMonatBisEdit", "5"),
        Eintraege("ELDASatzartComboBox", {"Storno mBGM", " "}), Auswahl("ELDASatzartComboBox", -1)}},
      {&THauptmenue::D1, "Lohnsteuer DB DZ Kommunalsteuer", Bericht::Monat,
       Und({kKostenstelle,
            {"KontierungCheckBox", "DGAabzugEdit", "DGAabzugLabel", "befreitDGA", "Label2", "ohneFreibetragCB",
             "DBedit", "DBlabel", "DZedit", "DZlabel", "DZButton", "KommunalstEdit", "KommunalstLabel", "DGACheckBox",
             "Label4", "Label5", "Label6", "Wochen", "DGAAnzMitarbCBox", "DGABeitrag", "Label7"}}),
       {Haken("CheckBox1", false), Haken("ohneFreibetragCB", false)}},
      {&THauptmenue::Lohnzettel2, "elektronische Übermittlung Lohnzettel", Bericht::JahrMitTagen,
       Und({kPersNr,
            {"vonTagEdit", "bisTagEdit", "MitAuslandsTaetPar3CheckBox", "AuslandstaetHilfeLabel",
             "ELDATestDatenCheckBox", "LohnzettelSatzartComboBox", "LohnzettelSatzartLabel"}}),
       {Eintraege("LohnzettelSatzartComboBox", {"Lohnzettel", "Storno Lohnzettel", "Korrektur Lohnzettel",
                                                "Fehlerindikator = LZ Finanz ohne Fehlerhinweis übernehmen"}),
        Auswahl("LohnzettelSatzartComboBox", 0), Haken("LohnzettelArt5CheckBox", false)}},
      {&THauptmenue::AdressederArbeitssttte1, "elektronische Übermittlung Adresse der Arbeitsstätte",
       Bericht::JahrMitTagen,
       Und({kPersNr, {"vonTagEdit", "bisTagEdit", "ELDATestDatenCheckBox", "LohnzettelSatzartComboBox",
                      "LohnzettelSatzartLabel"}}),
       {Eintraege("LohnzettelSatzartComboBox", {"Adresse Arbeitsstätte", "Storno Adresse Arbeitsstätte"}),
        Auswahl("LohnzettelSatzartComboBox", 0)}},
      {&THauptmenue::KommunalsteuerJahresbericht1, "Kommunalsteuererklaerung", Bericht::Keiner,
       {"AbfrageJahrEdit", "BisDLabel", "DatumVorschlagenCheckBox", "ELDADateiCheckBox", "KommunalstEdit",
        "KommunalstLabel", "DGACheckBox", "nurStandortEdit", "nurStandortLabel", "SpeedButton3"},
       {Text("ELDADateiCheckBox", "XML-Datei erstellen"), Haken("CheckBox1", false)}},
      {&THauptmenue::Betriebssummenblatt1, "Betriebssummenblatt", Bericht::Jahr,
       Und({kExcel, {"DZedit", "DZlabel", "DZButton"}}), {Text("nurEinePersNrEdit", "")}},
      {&THauptmenue::Lohnkonten1, "Lohnkonten", Bericht::Jahr, Und({kPersNr, kExcel})},
      {&THauptmenue::LohnkontenDetails1, "Lohnkonten-Details", Bericht::Jahr, kPersNr},
      {&THauptmenue::ArbeitsundLohnbesttigung1, "Arbeits- und Lohnbestätigung", Bericht::Monat, kPersNr,
       {Haken("CheckBox1", false)}},
      {&THauptmenue::UrlaubsundZeitkonto1, "Urlaubs- und Zeitkonten", Bericht::Keiner, kPersNr,
       {Text("nurEinePersNrEdit", "")}},
      {&THauptmenue::MitarbeiterZeiten1, "Dienstnehmer-Zeiten", Bericht::Gezeigt, {}},
      {&THauptmenue::MitarbeiterLohnGehaltsliste1, "Lohn-Gehaltsliste", Bericht::Keiner, {}},
      {&THauptmenue::MitarbeiterAdressen1, "Dienstnehmer-Adressen", Bericht::Keiner, {}},
      {&THauptmenue::MitarbeiterGeburtstagsliste1, "Dienstnehmer-Geburtsdaten", Bericht::Keiner, {}},
      {&THauptmenue::PersonalListe1, "Dienstnehmer-Daten gesamt", Bericht::Keiner, {}},
  };
  for (int ausgabe : {2022, 2023}) {
    SCOPED_TRACE(ausgabe);
    // Both editions run against the same table; where a value differs, it is derived from ausgabe
    // in the loop and not stored in the rows.
    SetzeAusgabeJahr(ausgabe);
    Starten([&](THauptmenue& h) {
      TDruOptForm* f = DruOptForm();
      // Inside a lambda ASSERT leaves only the lambda. That is enough here, because everything
      // that uses f follows within it.
      ASSERT_NE(f, nullptr);
      // Has to come before the first launcher is clicked, since the launchers change this very
      // window.
      EXPECT_EQ(Abweichungen(*f, OptionenStart(ausgabe)), std::vector<std::string>{});
      for (const Bericht& b : berichte) {
        SCOPED_TRACE(b.schluessel);
        (h.*b.menue)->BenutzerKlick();
        // A copy, because the period controls are added to it while the table itself is constant
        // and used again for the second edition.
        std::vector<std::string> gezeigt = b.gezeigt;
        if (b.zeitraum != Bericht::Keiner) gezeigt.insert(gezeigt.end(), kZeitraum.begin(), kZeitraum.end());
        std::vector<Startwert> t = {Text("DruckErgebnis", b.schluessel), Sichtbar("DruckErgebnis", true)};
        for (const auto& n : kWahlweise) {
          bool ja = std::find(gezeigt.begin(), gezeigt.end(), n) != gezeigt.end();
          // A row's own visibility entry in mehr takes precedence over a control that would count
          // as shown. For the mBGM row Monat brings in AbfrageMonatBisEdit, but mehr wants it
          // hidden; without this test the list would demand both and could not be met. Controls
          // expected to be hidden are added in either case.
          if (!ja || std::none_of(b.mehr.begin(), b.mehr.end(),
                                  [&n](const Startwert& w) { return w.name == n && w.was == Startwert::Sichtbar; }))
            t.push_back(Sichtbar(n, ja));
        }
        // Both months are checked even where the second field is hidden, as in the mBGM row: it
        // must still hold the proposed month.
        if (b.zeitraum == Bericht::Monat) Anhaengen(t, {Text("AbfrageMonatVonEdit", "5"), Text("AbfrageMonatBisEdit", "5")});
        if (b.zeitraum == Bericht::Jahr || b.zeitraum == Bericht::JahrMitTagen)
          Anhaengen(t, {Text("AbfrageMonatVonEdit", "1"), Text("AbfrageMonatBisEdit", "12")});
        // Comes on top of the months 1 to 12, which the condition above adds for Jahr and
        // JahrMitTagen alike.
        if (b.zeitraum == Bericht::JahrMitTagen) Anhaengen(t, {Text("vonTagEdit", "1"), Text("bisTagEdit", "31")});
        // The clock says 2023: the 2022 edition proposes its own year, the year it edits.
        if (b.zeitraum != Bericht::Keiner || b.schluessel == std::string("Kommunalsteuererklaerung"))
          t.push_back(Text("AbfrageJahrEdit", std::to_string(ausgabe)));
        // The row's special expectations come last, after everything derived from its period.
        Anhaengen(t, b.mehr);
        EXPECT_TRUE(f->Visible());
        EXPECT_EQ(Abweichungen(*f, t), std::vector<std::string>{});
      }
      // The DZ window from the "?" beside the DZ rate, and the Vienna levy grid as the declaration
      // shows it: both created at start-up.
      h.D1->BenutzerKlick();
      f->DZButton->BenutzerKlick();
      std::vector<Startwert> dz;
      // Nine rates in the order of their labels. The sixth alone differs between the editions:
      // 0,37 in 2022 and 0,36 in 2023.
      const char* saetze[] = {"0,42", "0,39", "0,38", "0,34", "0,39", ausgabe == 2022 ? "0,37" : "0,36",
                              "0,41", "0,37", "0,38"};
      // The rates stand in every second label: index 0 is Label4, index 5, the one that changes,
      // is Label14, and index 8 is Label20.
      for (int i = 0; i < 9; ++i) dz.push_back(Text("Label" + std::to_string(4 + 2 * i), std::string(saetze[i]) + " %"));
      dz.push_back(Text("StandLabel", "Stand " + std::to_string(ausgabe)));
      EXPECT_EQ(Abweichungen(DZForm(ausgabe), dz), std::vector<std::string>{});
      EXPECT_TRUE(DZForm(ausgabe).Visible());
      // The grid window opens inside the DGAFensterZeigen call further down, so its handler has to
      // be in place before that. The edition is captured by value.
      d.dienste.formulare.Erwarte("DGAdatenForm", [ausgabe](gui::Form& g) {
        std::vector<Startwert> t = {Text("Label24", std::string("Grenzwert für Dienstgeberabgabe für geringfügig Beschäftigte: € ") +
                                                        (ausgabe == 2022 ? "728,78" : "751,37"))};
        // Weeks per month from January to December, 53 in total and the same in both editions.
        const char* wochen[] = {"5", "4", "5", "4", "5", "4", "5", "4", "4", "5", "4", "4"};
        for (int m = 1; m <= 12; ++m) {
          // The fields are numbered down the columns, twelve months to each: March in column 4 is
          // 12 * 3 + 3, Edit39, and must hold wochen[2], "5". Five columns use Edit1 to Edit60. A
          // sixth column would start at Edit61.
          auto feld = [m](int spalte) { return "Edit" + std::to_string(12 * (spalte - 1) + m); };
          Anhaengen(t, {Text(feld(1), "0"), Text(feld(2), "1"), Text(feld(3), "2"), Text(feld(4), wochen[m - 1]),
                        Text(feld(5), "0")});
        }
        EXPECT_EQ(Abweichungen(g, t), std::vector<std::string>{});
        g.Close();
      });
      // The handler only closes the window without confirming anything, and the call then has to
      // report false.
      EXPECT_FALSE(f->DGAFensterZeigen());
    });
  }
}

// ---- The employer windows ----

TEST_F(Startzustand, EmployerWindows) {
  // Opens three windows in turn from the menu. Each handler is registered just before its click,
  // because the selection window comes up twice under the same name with different expectations.
  Starten([&](THauptmenue& h) {
    // Selecting: the current employer named, nothing to press until one is picked or typed.
    d.dienste.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
      // The three buttons need a choice or a typed name. Edit1 keeps the plain window colour,
      // which is what tells selecting from creating in the next step.
      EXPECT_EQ(Abweichungen(f, {Text("Label4", "DEMO"), Aktiv("Button1", false), Aktiv("Button3", false),
                                 Aktiv("Button4", false), Text("Edit1", ""), Farbe("Edit1", gui::clWindow)}),
                std::vector<std::string>{});
      f.Close();
    });
    h.Firmaauswhlen1->BenutzerKlick();
    // "neu": the same window inviting the short name in pale yellow.
    d.dienste.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
      // The yellow here has blue 183 (0xB7) and is a shade of its own, close to but not equal to
      // kSZHellgelb with 185.
      EXPECT_EQ(Abweichungen(f, {Aktiv("Button1", false), Aktiv("Button3", false), Aktiv("Button4", false),
                                 Farbe("Edit1", 0xB7FFFF)}),
                std::vector<std::string>{});
      f.Close();
    });
    h.neu1->BenutzerKlick();
    // The employer data of a fresh employer: its short name proposed, the salutations offered,
    // every other field empty and the postcode 0.
    d.dienste.formulare.Erwarte("AdresseForm", [](gui::Form& f) {
      // The data window is opened for DEMO, the employer the fixture was set up with, so its short
      // name is the proposal.
      std::vector<Startwert> t = {Text("NameEdit", "DEMO"), Text("PlzEdit", "0"),
                                  Eintraege("AnredeComboBox", {"Frau", "Herr", "Dr.", "Mag.", "DI.", "Ing.", "Firma"})};
      // The postcode is left out of this list because it starts at "0" and is checked in the row
      // above.
      Alle(t, {"StrasseEdit", "LandEdit", "OrtEdit", "Telefon1Edit", "Telefon2Edit", "Telefon3Edit", "Fax1Edit",
               "Fax2Edit", "VersTraegerCodeEdit", "NotizEdit", "BankEdit", "BlzEdit", "BankKontoEdit"},
           [](std::string n) { return Text(n, ""); });
      EXPECT_EQ(Abweichungen(f, t), std::vector<std::string>{});
      f.Close();
    });
    h.Firmendatenbearbeiten1->BenutzerKlick();
  });
}

}  // namespace
}  // namespace tessra::test
