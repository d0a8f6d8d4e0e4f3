/*
 * Shows one employee and one payroll run in the same window and carries them between the controls,
 * the employee file and the payroll file. Handlers read the controls into a Formularbindung, let
 * the domain functions change that table and write it back. The key on screen is employee, month,
 * year and partial run, and it is settled before a run is loaded or calculated. dnStand_ remembers
 * the employee fields, EigeneAenderung keeps program changes out of the comparison, and
 * DNVerlassenFragen asks before edits are lost. The stamm members hold master values while a
 * control shows one for this run.
 */
#include "payroll/fenster/PersForm.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/fach/Sperrdateien.h"
#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "elda/Versichertenmeldung.h"
#include "payroll/fach/AbrechnungBindung.h"
#include "payroll/fach/AbrechnungsdateiHistorie.h"
#include "payroll/fach/Beitragssaetze.h"
#include "payroll/fach/Berechnungslauf.h"
#include "payroll/fach/Blaettern.h"
#include "payroll/fach/Feldhinweise.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/PersonalBindung.h"
#include "payroll/fenster/Formularbindung.h"
#include "payroll/fenster/PersFormRaster.h"
#include "payroll/fenster/PlattformRueckfragen.h"
#include "payroll/fenster/Rechnerhilfen.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "platform/Uhr.h"
#include "store/Abrechnungsdaten.h"
#include "store/Eingabe.h"
#include "store/Personal.h"
#include "ui/fenster/HauptmenueAblauf.h"

namespace tessra {

namespace {

using namespace gui::layout;

// Top of payroll row k for an edit or tick box; B gives the top of the label beside it. Moving a
// field to another row means changing k in both calls.
constexpr int Z(int k) { return persform::Oben(k); }
constexpr int B(int k) { return persform::TextOben(k); }
constexpr int H = persform::kZeilenhoehe;

// Heading bar, the employee column (x 0 to 342), the payroll column (x 349 to
// 789) and, right of the shown width, the overlay panels that other handlers
// move into view. Fields that only hold values are invisible.
const Zeile PersFormLayout[] = {
    // kind, name, parent, left, top, width, height, caption / text, hint, tab, more
    {Label, "Label1", "", 4, 6, 60, 14, "Dienstgeber:"},
    {Label, feld::DG_Label, "", 66, 6, 120, 14, "", "", -1, {.schrift = {.stil = Fett}}},
    {Label, "Label2", "", 4, 36, 70, 14, "Dienstnehmer", "", -1, {.schrift = {.stil = Fett}}},
    {ComboBox, feld::PersonalNrComboBox, "", 80, 32, 258, 21, "", "Dienstnehmer auswählen", 0, {.merkmale = Sortiert}},
    {Label, "Label3", "", 352, 36, 110, 14, "Abrechnungsdaten", "", -1, {.schrift = {.stil = Fett}}},
    {Label, "Label4", "", 470, 36, 56, 14, "Monat/Jahr"},
    {ComboBox, feld::MonatComboBox, "", 528, 32, 44, 21, "", "", 1},
    {ComboBox, feld::JahrComboBox, "", 574, 32, 58, 21, "", "", 2},
    {SpeedButton, "SpeedButton4", "", 634, 32, 22, 21, "", "aktueller Monat"},
    {SpeedButton, "SpeedButton19", "", 40, 0, 40, 29, "", "Existenz von Abrechnungsdaten für alle DN checken"},
    {Label, "Label5", "", 664, 36, 40, 14, "Teilabr."},
    {ComboBox, feld::AbrechngComboBox, "", 706, 32, 44, 21, "0", "", 3},
    {Label, "LabelPersNr", "", 4, 62, 70, 14, "Personal Nr."},
    {Edit, feld::PersNrEdit, "", 80, 60, 44, 19, "", "Die Personalnummer wird automatisch vergeben", -1, {.merkmale = NurLesen, .farbe = gui::clSilver}},
    {SpeedButton, "SpeedButton17", "", 128, 60, 21, 19, "", "erste Personal Nr."},
    {SpeedButton, "SpeedButton16", "", 150, 60, 21, 19, "", "vorherige Personal Nr."},
    {SpeedButton, "SpeedButton15", "", 172, 60, 21, 19, "", "nächste Personal Nr."},
    {SpeedButton, "SpeedButton18", "", 194, 60, 21, 19, "", "letzte Personal Nr."},
    {SpeedButton, "SpeedButton21", "", 222, 60, 30, 19, "", "neuen Dienstnehmer anlegen"},
    {SpeedButton, "SpeedButton22", "", 254, 60, 30, 19, "", "Dienstnehmer speichern"},
    {SpeedButton, "SpeedButton23", "", 286, 60, 30, 19, "", "den Dienstnehmer mit Abrechnungsdaten LÖSCHEN"},
    {Label, "LabelSVNr", "", 4, 81, 70, 14, "SV-Nummer"},
    {Edit, feld::SVNrEdit, "", 80, 79, 86, 19, "", "", 10},
    {Label, "LabelGeb", "", 172, 81, 70, 14, "Elda Ref.Nr."},
    {Edit, feld::GeburtsdatenEdit, "", 244, 79, 94, 19, "", "", 11},
    {Label, "LabelFamName", "", 4, 100, 70, 14, "Familienname"},
    {Edit, feld::FamNameEdit, "", 80, 98, 258, 19, "", "", 12},
    {Label, "LabelVorname", "", 4, 119, 70, 14, "Vorname"},
    {Edit, feld::VornameEdit, "", 80, 117, 258, 19, "", "", 13},
    {Label, "LabelStrasse", "", 4, 138, 70, 14, "Straße"},
    {Edit, feld::StrasseEdit, "", 80, 136, 258, 19, "", "", 14},
    {Label, "LabelOrt", "", 4, 157, 70, 14, "Land/PLZ/Ort"},
    {Edit, feld::AdresseLandEdit, "", 80, 155, 24, 19, "", "", 15},
    {Edit, feld::PLZEdit, "", 106, 155, 44, 19, "", "", 16},
    {Edit, feld::OrtEdit, "", 152, 155, 186, 19, "", "", 17},
    {Label, "LabelTelefon", "", 4, 176, 70, 14, "Telefon"},
    {Edit, feld::TelefonEdit, "", 80, 174, 258, 19, "", "", 18},
    {Label, "LabelBank", "", 4, 195, 70, 14, "Bank/BIC"},
    {Edit, feld::BankEdit, "", 80, 193, 80, 19, "", "", 19},
    {Label, "LabelIBAN", "", 166, 195, 30, 14, "IBAN"},
    {Edit, feld::BankKtoNrEdit, "", 196, 193, 142, 19, "", "", 20},
    {Label, "LabelFamStand", "", 4, 214, 70, 14, "Familienstand"},
    {Edit, feld::FamStandEdit, "", 80, 212, 38, 19, "", "", 21},
    {Label, "LabelSozStellung", "", 122, 214, 62, 14, "Soz.Stellung"},
    {Edit, feld::SozialeStellungEdit, "", 186, 212, 24, 19, "", "", 22},
    {Label, "LabelKinder", "", 230, 214, 34, 14, "Kinder"},
    {Edit, feld::AnzahlKinderEdit, "", 264, 212, 24, 19, "", "", 23},
    {Label, "LabelEintritt", "", 4, 233, 70, 14, "Ein-/Austritt"},
    {Edit, feld::EintrittsDatumEdit, "", 80, 231, 258, 19, "", "", 24},
    {Label, "LabelPartner", "", 4, 252, 70, 14, "SV-Nr. Partner"},
    {Edit, feld::AustrittsDatumEdit, "", 80, 250, 86, 19, "", "", 25},
    {Label, "LabelStaat", "", 172, 252, 26, 14, "Staat"},
    {Edit, feld::StaatEdit, "", 200, 250, 26, 19, "", "", 26},
    {Label, "LabelSVtraeger", "", 232, 252, 22, 14, "SVT"},
    {Edit, feld::SVtraegerEdit, "", 256, 250, 64, 19, "", "", 27},
    {Label, "LabelBeruf", "", 4, 271, 70, 14, "Beruf"},
    {Edit, feld::BerufEdit, "", 80, 269, 258, 19, "", "", 28},
    {Label, "Label10", "", 4, 290, 62, 14, "Beitr.Gruppe", "Beitragsgruppen-Tabelle öffnen", -1, {.schrift = {.stil = Unterstrichen, .farbe = gui::clRed}, .zeiger = gui::Mauszeiger::Hand}},
    {ComboBox, feld::BeitragsgruppeComboBox, "", 68, 288, 72, 19, "", "", 29},
    {Label, "LabelUrlaub", "", 4, 309, 70, 14, "Urlaubsanspr."},
    {Edit, feld::UrlaubsAnspruchEdit, "", 80, 307, 40, 19, "", "", 33},
    {Edit, feld::RestUrlaubEdit, "", 124, 307, 40, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::ZeitKontoEdit, "", 168, 307, 40, 19, "", "", -1, {.merkmale = Unsichtbar}},
    {CheckBox, feld::AngestellterCheckBox, "", 134, 307, 62, 19, "Gehalt", "", 34},
    {CheckBox, feld::ArbeiterCheckBox, "", 200, 307, 138, 19, "Std-Lohn (Zeitlohn)", "", 35},
    {Label, "LabelGehalt", "", 4, 328, 70, 14, "Gehalt/StdL."},
    {Edit, feld::GehaltEdit, "", 84, 326, 58, 19, "", "", 36},
    {Label, "LabelStundenlohn", "", 162, 328, 60, 14, "Überst.Satz"},
    {Edit, feld::StundenlohnEdit, "", 226, 326, 60, 19, "", "", 37},
    {Label, "LabelMehrstd", "", 4, 347, 70, 14, "Mehrstd-Satz"},
    {Edit, feld::MehrstdSatzEdit, "", 84, 345, 58, 19, "", "", 38},
    {Label, "LabelMehrstdZ", "", 162, 347, 60, 14, "Zuschlag %"},
    {Edit, feld::MehrstdZuschlagEdit, "", 226, 345, 60, 19, "", "", 39},
    {Label, "LabelZulage", "", 4, 366, 70, 14, "Zulage"},
    {Edit, feld::ZulageEdit, "", 84, 364, 58, 19, "", "", 40},
    {Label, "LabelSachbezug", "", 162, 366, 60, 14, "Sachbezug"},
    {Edit, feld::SachbezuegeEdit, "", 226, 364, 60, 19, "", "", 41},
    {Label, "LabelFreibetrag", "", 4, 385, 70, 14, "Freibetrag"},
    {Edit, feld::FreibetragEdit, "", 84, 383, 58, 19, "", "", 42},
    {Label, "LabelSVFreibetr", "", 162, 385, 60, 14, "SV-Freibetr."},
    {Edit, feld::SVFreibetrEdit, "", 226, 383, 60, 19, "", "", 43},
    {Label, "LabelPendler", "", 4, 404, 77, 14, "Pendlerpausch."},
    {Edit, feld::NormArbeitszeitEdit, "", 84, 402, 58, 19, "", "", 44},
    {Label, "LabelFrbMitt", "", 162, 404, 60, 14, "Freib.Mitteil."},
    {Edit, feld::FreibetrLtMitteilgEdit, "", 226, 402, 60, 19, "", "", 45},
    {Label, "LabelStandort", "", 4, 423, 42, 14, "Standort"},
    {Edit, feld::gehoertZuStandortEdit, "", 48, 421, 24, 19, "", "", 46},
    {Label, "LabelKostenstelle", "", 89, 423, 46, 14, "Kostenst."},
    {Edit, feld::KostenstelleEdit, "", 137, 421, 24, 19, "", "", 47},
    {Label, "LabelArtLZ", "", 178, 423, 30, 14, "Art LZ"},
    {Edit, feld::ArtDesLohnzettelsEdit, "", 210, 421, 24, 19, "01", "", 48},
    {Label, feld::LabelNotizen, "", 252, 423, 38, 14, "Notizen", "", -1, {.schrift = {.stil = Unterstrichen, .farbe = gui::clGray}, .zeiger = gui::Mauszeiger::Hand}},
    {Label, feld::LabelOrdner, "", 296, 423, 36, 14, "Ordner", "", -1, {.schrift = {.stil = Unterstrichen, .farbe = gui::clGray}, .zeiger = gui::Mauszeiger::Hand}},
    {CheckBox, feld::weiblichCheckBox, "", 4, 440, 82, 18, "weiblich", "", 50},
    {CheckBox, feld::TeilzeitCheckBox, "", 88, 440, 82, 18, "Teilzeit", "", 51},
    {CheckBox, feld::GeringfCheckBox, "", 242, 288, 96, 19, "geringf.Besch.", "", 52},
    {CheckBox, feld::freierDNcheckBox, "", 172, 440, 82, 18, "freier DN", "", 53},
    {CheckBox, feld::ArbeiterCheckBoxNeu, "", 172, 288, 68, 19, "Arbeiter", "", 54},
    {CheckBox, feld::BMVGcheckBox, "", 256, 440, 82, 18, "BMVG", "", 55},
    {CheckBox, feld::ExekutionCheckBox, "", 4, 459, 82, 18, "Exekution", "", 56},
    {CheckBox, feld::DNabgemeldetCheckBox, "", 88, 459, 82, 18, "abgem.", "", 57},
    {CheckBox, feld::GeschaeftsFuehrerCheckBox, "", 172, 459, 82, 18, "GF", "", 58},
    {CheckBox, feld::Alleinverdiener, "", 256, 459, 82, 18, "AVAB", "", 59},
    {CheckBox, feld::grPendlPausch, "", 4, 478, 82, 18, "AEAB", "", 60},
    {CheckBox, feld::KaerntenCheckBox, "", 88, 478, 82, 18, "Kärnten", "", 61},
    {CheckBox, feld::UeberwiegNachtarbeitCheckBox, "", 172, 478, 82, 18, "Nachtarb.", "", 62},
    {CheckBox, feld::SZanspruchCheckBox, "", 256, 478, 82, 18, "SZ-Anspr.", "", 63},
    {CheckBox, feld::SZohneAllgBeitrCheckBox, "", 4, 497, 82, 18, "SZ o.aB", "", 64},
    {CheckBox, feld::ueberSechzigCheckBox, "", 88, 497, 82, 18, "DN > 60 J.", "", 65},
    {CheckBox, feld::HalbPvBeitragCB, "", 172, 497, 82, 18, "halber PV", "", 66},
    {Button, "Button1", "", 4, 516, 60, 22, "Neu", "neuen Dienstnehmer anlegen"},
    {Button, "Button2", "", 68, 516, 70, 22, "Speichern", "Dienstnehmer speichern"},
    {Button, "Button5", "", 142, 516, 60, 22, "Löschen", "den Dienstnehmer mit Abrechnungsdaten LÖSCHEN"},
    {BitBtn, "BitBtn1", "", 206, 516, 132, 22, "An-/Abmelden ...", "Dienstnehmer an- abmelden ..."},
    // The payroll column in three columns of label and field (x 349, 497 and 645), row by row
    // (PersFormRaster.h); the tab order goes down each column in turn.
    {Label, "LabelNormalstundenEdit", "", 349, B(0), 64, 14, "Normalstd."},
    {Edit, feld::NormalstundenEdit, "", 415, Z(0), 36, H, "", "", 100},
    {Edit, feld::LohnNormalstundenEdit, "", 453, Z(0), 40, H, "", "", 101},
    {Label, "LabelMehrstundenEdit", "", 349, B(1), 64, 14, "Mehrstd."},
    {Edit, feld::MehrstundenEdit, "", 415, Z(1), 36, H, "", "", 102},
    {Edit, feld::LohnGehaltMehrstundenEdit, "", 453, Z(1), 40, H, "", "", 103},
    {Label, "LabelUeberstunden50Edit", "", 349, B(2), 64, 14, "Überst. 50%"},
    {Edit, feld::Ueberstunden50Edit, "", 415, Z(2), 36, H, "", "", 104},
    {Edit, feld::LohnGehaltUeberstunden50Edit, "", 453, Z(2), 40, H, "", "", 105},
    {Label, "LabelUeberstunden75Edit", "", 349, B(3), 64, 14, "Überst. 75%"},
    {Edit, feld::Ueberstunden75Edit, "", 415, Z(3), 36, H, "", "", 106},
    {Edit, feld::LohnGehaltUeberstunden75Edit, "", 453, Z(3), 40, H, "", "", 107},
    {Label, "LabelUeberstunden100Edit", "", 349, B(4), 64, 14, "Überst.100%"},
    {Edit, feld::Ueberstunden100Edit, "", 415, Z(4), 36, H, "", "", 108},
    {Edit, feld::LohnGehaltUeberstunden100Edit, "", 453, Z(4), 40, H, "", "", 109},
    {Label, "LabelUeberstunden200Edit", "", 349, B(5), 64, 14, "Überst.200%"},
    {Edit, feld::Ueberstunden200Edit, "", 415, Z(5), 36, H, "", "", 110},
    {Edit, feld::LohnGehaltUeberstunden200Edit, "", 453, Z(5), 40, H, "", "", 111},
    {Label, "LabelUrlaubstundenEdit", "", 349, B(6), 64, 14, "Urlaubsstd."},
    {Edit, feld::UrlaubstundenEdit, "", 415, Z(6), 36, H, "", "", 112},
    {Edit, feld::LohnUrlaubstundenEdit, "", 453, Z(6), 40, H, "", "", 113},
    {Label, "LabelFehlstundenEdit", "", 349, B(7), 64, 14, "Fehlstd."},
    {Edit, feld::FehlstundenEdit, "", 415, Z(7), 36, H, "", "", 114},
    {Edit, feld::LohnFehlstundenEdit, "", 453, Z(7), 40, H, "", "", 115},
    {Label, "Label80", "", 349, B(8), 76, 14, "davon Zuschl.§68", "bereits enthaltene steuerfreie Überstunden-Zuschläge NACHTARBEIT gem. § 68", -1, {.merkmale = HinweisZeigen, .schrift = {.groesse = 7, .stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
    {Edit, feld::davonNachtZuschl, "", 425, Z(8), 68, H, "", "", 116},
    {Label, "LabelZeitKontoStdEdit", "", 349, B(9), 74, 14, "Zeitkonto Std."},
    {Edit, feld::ZeitKontoStdEdit, "", 425, Z(9), 68, H, "", "", 117},
    {Label, "LabelUrlaubsKontoTageEdit", "", 349, B(10), 74, 14, "Urlaubskonto"},
    {Edit, feld::UrlaubsKontoTageEdit, "", 425, Z(10), 68, H, "", "", 118},
    {Label, "LabelKrankenschEdit", "", 349, B(11), 74, 14, "freiw. Beitr."},
    {Edit, feld::KrankenschEdit, "", 425, Z(11), 68, H, "", "", 119},
    {Label, "LabelSachbezuegeAbreEdit", "", 349, B(12), 74, 14, "Sachbezug"},
    {Edit, feld::SachbezuegeAbreEdit, "", 425, Z(12), 68, H, "", "", 120},
    {Label, "Label55", "", 349, B(13), 74, 14, "Spesen §26,§3", "Steuerfr. § 26, § 3 (Diäten-Km)", -1, {.schrift = {.stil = Unterstrichen}, .zeiger = gui::Mauszeiger::Hand}},
    {Edit, feld::SpesenersatzEdit, "", 425, Z(13), 68, H, "", "", 121},
    {Label, "Label56", "", 349, B(14), 74, 14, "Vorschuss", "Vorschuss (freier Text)", -1, {.schrift = {.stil = Unterstrichen}, .zeiger = gui::Mauszeiger::Hand}},
    {Edit, feld::VorschussEdit, "", 425, Z(14), 68, H, "", "", 122},
    {Label, "LabelExekutionEdit", "", 349, B(15), 74, 14, "Exekution"},
    {Edit, feld::ExekutionEdit, "", 425, Z(15), 68, H, "", "", 123},
    {Label, "LabelServiceEntgelt_eCardEdit", "", 349, B(16), 74, 14, "e-card Entgelt"},
    {Edit, feld::ServiceEntgelt_eCardEdit, "", 425, Z(16), 68, H, "", "", 124},
    {Label, "LabelFABObetragEdit", "", 349, B(17), 74, 14, "FABO Plus"},
    {Edit, feld::FABObetragEdit, "", 425, Z(17), 68, H, "", "", 125},
    {Label, "LabelJahressechstelEdit", "", 349, B(18), 74, 14, "Jahressechst."},
    {Edit, feld::JahressechstelEdit, "", 425, Z(18), 54, H, "", "Jahressechstel wird autom berechnet", 126, {.merkmale = OhneRand, .schrift = {.farbe = gui::clGray}, .farbe = gui::clWhite}},
    {CheckBox, feld::JSmanuellCB, "", 481, Z(18), 12, H, "J 1/6 manuell", "Jahressechstel manuell berechnen", 127},
    {Label, feld::xLabel, "", 573, Z(18) + 2, 14, 14, " x ", "Hinweis ausblenden", -1, {.merkmale = Unsichtbar | Deckend, .farbe = gui::clSilver, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelInnerhSechstelEdit", "", 349, B(19), 74, 14, "innerh. 1/6"},
    {Edit, feld::InnerhSechstelEdit, "", 425, Z(19), 68, H, "", "", 128},
    {Label, "LabelInnerhSechstelSVfreiEdit", "", 349, B(20), 74, 14, "innerh. SVfrei"},
    {Edit, feld::InnerhSechstelSVfreiEdit, "", 425, Z(20), 68, H, "", "", 129},
    {Label, "LabelSueberschreitungEdit", "", 349, B(21), 74, 14, "Überschreit."},
    {Edit, feld::SueberschreitungEdit, "", 425, Z(21), 68, H, "", "", 130},
    // The employee's tax-free amounts, which the run takes into its allowance.
    {Label, "LabelSonstSteuerfrEdit", "", 349, B(22), 74, 14, "sonst. steuerfr."},
    {Edit, feld::SonstSteuerfrEdit, "", 425, Z(22), 68, H, "", "", 131},
    {Label, "LabelAuslandsTaetEdit", "", 349, B(23), 74, 14, "Auslandstätigk."},
    {Edit, feld::AuslandsTaetEdit, "", 425, Z(23), 68, H, "", "", 132},
    {Label, "LabelfreiwillBeitrEdit", "", 349, B(24), 74, 14, "freiw. Beiträge"},
    {Edit, feld::freiwillBeitrEdit, "", 425, Z(24), 68, H, "", "", 133},
    {Label, feld::LandarbFrei, "", 349, B(25), 74, 14, "Landarb. frei"},
    {Edit, feld::LandarbFreiEdit, "", 425, Z(25), 68, H, "", "", 134},
    {Label, "LabelBruttoEdit", "", 497, B(0), 74, 14, "Brutto"},
    {Edit, feld::BruttoEdit, "", 573, Z(0), 68, H, "", "", 135},
    {ComboBox, feld::SonderZlgComboBox, "", 497, Z(1), 104, H, "Sonderzahlung", "", 136},
    {Edit, feld::SonderzahlungEdit, "", 603, Z(1), 54, H, "", "", 137},
    {Edit, feld::SZSVfreiTextEdit, "", 497, Z(2), 74, H, "SZ SV frei", "", 138},
    {Edit, feld::SZSVfreiEdit, "", 573, Z(2), 68, H, "", "", 139},
    {Edit, feld::SonstSZTextEdit, "", 497, Z(3), 74, H, "Sonstige SZ", "", 140},
    {Edit, feld::SonstSZEdit, "", 573, Z(3), 68, H, "", "", 141},
    {Label, "LabelSonstSZSVEdit", "", 497, B(4), 74, 14, "sonst.SZ SV"},
    {Edit, feld::SonstSZSVEdit, "", 573, Z(4), 68, H, "", "", 142},
    {Label, "LabelSonstSZLSTEdit", "", 497, B(5), 74, 14, "sonst.SZ LSt"},
    {Edit, feld::SonstSZLSTEdit, "", 573, Z(5), 68, H, "", "", 143},
    {Label, "LabelSummeSonderZlgEdit", "", 497, B(6), 74, 14, "SZ bisher"},
    {Edit, feld::SummeSonderZlgEdit, "", 573, Z(6), 68, H, "", "", 144},
    {Label, "LabelBruttoGesamtEdit", "", 497, B(7), 74, 14, "Brutto gesamt"},
    {Edit, feld::BruttoGesamtEdit, "", 573, Z(7), 68, H, "", "", 145},
    // Beside the month's SV days the leave days of a leave compensation at the exit: they extend
    // the insurance, and each raises the run's SV ceiling by the daily one.
    {Label, "LabelSV_Lohn_TageEdit", "", 497, B(8), 46, 14, "SV-Tage"},
    {Edit, feld::SV_Lohn_TageEdit, "", 545, Z(8), 30, H, "", "", 146},
    {Label, "LabelUrlaubsersatzTageEdit", "", 579, B(8), 24, 14, "UEL"},
    {Edit, feld::UrlaubsersatzTageEdit, "", 605, Z(8), 36, H, "0", "", 146, {.maxLaenge = 3}},
    {Label, "LabelSVBeitragsgrundlageEdit", "", 497, B(9), 74, 14, "SV-Grundlage"},
    {Edit, feld::SVBeitragsgrundlageEdit, "", 573, Z(9), 68, H, "", "", 147},
    {Label, "LabelSVBeitragsGrundlageSonderzahlungEdit", "", 497, B(10), 74, 14, "SV-Grundl. SZ"},
    {Edit, feld::SVBeitragsGrundlageSonderzahlungEdit, "", 573, Z(10), 68, H, "", "", 148},
    {Label, "LabelSVFreibetragEdit", "", 497, B(11), 74, 14, "SV-Freibetrag"},
    {Edit, feld::SVFreibetragEdit, "", 573, Z(11), 68, H, "", "", 149},
    {Label, "LabelfiktiveBMGedit", "", 497, B(12), 74, 14, "fiktive BMG"},
    {Edit, feld::fiktiveBMGedit, "", 573, Z(12), 68, H, "", "", 150},
    {Label, "LabelBetragDNAnteilEdit", "", 497, B(13), 74, 14, "DN-Anteil lfd."},
    {Edit, feld::BetragDNAnteilEdit, "", 573, Z(13), 68, H, "", "", 151},
    // The levies two to a row.
    {Label, "LabelDN_KU_Edit", "", 497, B(14), 16, 14, feld::KU},
    {Edit, feld::DN_KU_Edit, "", 515, Z(14), 52, H, "", "", 152},
    {Label, "LabelDN_WF_Edit", "", 571, B(14), 18, 14, feld::WF},
    {Edit, feld::DN_WF_Edit, "", 591, Z(14), 50, H, "", "", 153},
    {Label, "LabelDN_LK_Edit", "", 497, B(15), 16, 14, feld::LK},
    {Edit, feld::DN_LK_Edit, "", 515, Z(15), 52, H, "", "", 154},
    {Label, "LabelDN_SW_Edit", "", 571, B(15), 18, 14, feld::SW},
    {Edit, feld::DN_SW_Edit, "", 591, Z(15), 50, H, "", "", 155},
    {Label, "LabelSV_DN_GesamtEdit", "", 497, B(16), 74, 14, "SV DN lfd."},
    {Edit, feld::SV_DN_GesamtEdit, "", 573, Z(16), 68, H, "", "", 156},
    {Label, "LabelBetragDNAnteilSonderZEdit", "", 497, B(17), 74, 14, "DN-Anteil SZ"},
    {Edit, feld::BetragDNAnteilSonderZEdit, "", 573, Z(17), 68, H, "", "", 157},
    {Label, "LabelDN_LK_SZ_Edit", "", 497, B(18), 30, 14, "LK SZ"},
    {Edit, feld::DN_LK_SZ_Edit, "", 529, Z(18), 38, H, "", "", 158},
    {Label, "LabelDN_SW_SZ_Edit", "", 571, B(18), 34, 14, "SW SZ"},
    {Edit, feld::DN_SW_SZ_Edit, "", 607, Z(18), 34, H, "", "", 159},
    {Label, "LabelSV_DN_SZ_GesamtEdit", "", 497, B(19), 74, 14, "SV DN SZ"},
    {Edit, feld::SV_DN_SZ_GesamtEdit, "", 573, Z(19), 68, H, "", "", 160},
    {Label, "LabelSV_AbzGesEdit", "", 497, B(20), 74, 14, "SV gesamt"},
    {Edit, feld::SV_AbzGesEdit, "", 573, Z(20), 68, H, "", "", 161},
    // The employee's bases of social insurance and of the employer's taxes, his annual
    // amount and the remark printed on the payslip and the payroll account.
    {Label, "Label85", "", 497, B(21) + 1, 36, 13, "Teilentg.", "", -1, {.schrift = {.groesse = 7}}},
    {Edit, feld::TeilentgeltEdit, "", 534, Z(21), 48, H, "", "", 162},
    {Label, "Label86", "", 585, B(21) + 1, 20, 13, "Tage", "", -1, {.schrift = {.groesse = 7}}},
    {Edit, feld::TageTeilentgeltEdit, "", 606, Z(21), 35, H, "", "", 163},
    {Label, "LabelbeitrGrundlVorAltZeilzEdit", "", 497, B(22), 74, 14, "Grdl. vor ATZ"},
    {Edit, feld::beitrGrundlVorAltZeilzEdit, "", 573, Z(22), 68, H, "", "", 164},
    {Label, "LabelDbDzKommStFreierBetragEdit", "", 497, B(23), 74, 14, "DB/DZ/KSt frei"},
    {Edit, feld::DbDzKommStFreierBetragEdit, "", 573, Z(23), 68, H, "", "", 165},
    {Label, "LabelKommPlusEdit", "", 497, B(24), 74, 14, "KommSt plus"},
    {Edit, feld::KommPlusEdit, "", 573, Z(24), 68, H, "", "", 166},
    {Label, "LabelAufrollungEdit", "", 497, B(25), 74, 14, "Aufrollung"},
    {Edit, feld::AufrollungEdit, "", 573, Z(25), 68, H, "", "", 167},
    {Label, "LabelBemerkungenEdit", "", 497, B(26), 40, 14, "Bemerk."},
    {Edit, feld::BemerkungenEdit, "", 539, Z(26), 95, H, "", "", 168},
    {Label, "LabelMVzuschlagEdit", "", 645, B(0), 74, 14, "MV-Zuschlag"},
    {Edit, feld::MVzuschlagEdit, "", 721, Z(0), 48, H, "", "", 169},
    {Label, "LabelBMVGbetragEdit", "", 677, B(1), 40, 14, "BMVG"},
    {Edit, feld::BMVGbetragEdit, "", 721, Z(1), 68, H, "", "", 171},
    {Label, "LabelBMVGUebertragungsBetragEdit", "", 645, B(2), 74, 14, "BMVG Übertr."},
    {Edit, feld::BMVGUebertragungsBetragEdit, "", 721, Z(2), 68, H, "", "", 172},
    {Label, "LabelFreibetrEdit", "", 645, B(3), 74, 14, "Freibetrag"},
    {Edit, feld::FreibetrEdit, "", 721, Z(3), 68, H, "", "", 173},
    {Label, "LabelGrundlageLSTEdit", "", 645, B(4), 74, 14, "LSt-Grundlage"},
    {Edit, feld::GrundlageLSTEdit, "", 721, Z(4), 68, H, "", "", 174, {.farbe = gui::clBtnFace}},
    {Label, "LabelLohnsteuerBetragEdit", "", 645, B(5), 74, 14, "LSt laufend"},
    {Edit, feld::LohnsteuerBetragEdit, "", 721, Z(5), 68, H, "", "", 175, {.farbe = gui::clBtnFace}},
    {Label, "LabelLstFreibetragSZ", "", 645, B(6), 74, 14, "LSt-Freib. SZ"},
    {Edit, feld::LstFreibetragSZ, "", 721, Z(6), 68, H, "", "", 176},
    {Label, "LabelSummeLstFreibetrSZEdit", "", 645, B(7), 74, 14, "LSt-Frb. bisher"},
    {Edit, feld::SummeLstFreibetrSZEdit, "", 721, Z(7), 68, H, "", "", 177},
    {Label, "LabelGrundlLstSZ", "", 645, B(8), 74, 14, "LSt-Grdl. SZ"},
    {Edit, feld::GrundlLstSZ, "", 721, Z(8), 68, H, "", "", 178, {.farbe = gui::clBtnFace}},
    {Label, "LabelLstSZ", "", 645, B(9), 74, 14, "LSt SZ"},
    {Edit, feld::LstSZ, "", 721, Z(9), 68, H, "", "", 179, {.farbe = gui::clBtnFace}},
    {Label, "LabelLstGesamt", "", 645, B(10), 74, 14, "LSt gesamt"},
    {Edit, feld::LstGesamt, "", 721, Z(10), 68, H, "", "", 180},
    {Label, "LabelNettoBetragEdit", "", 645, B(11), 74, 14, "Netto"},
    {Edit, feld::NettoBetragEdit, "", 721, Z(11), 68, H, "", "", 181},
    {Label, "LabelAuszahlungsbetragEdit", "", 645, B(12), 74, 14, "Auszahlung"},
    {Edit, feld::AuszahlungsbetragEdit, "", 721, Z(12), 68, H, "", "", 182},
    {Label, "Label106", "", 645, B(13), 144, 14, "Code       Grundlage    Beitrag         "},
    {Edit, feld::AMPFG_RueckVerrGruppeEdit, "", 645, Z(14), 30, H, "", "Code", 183, {.farbe = gui::clBtnFace}},
    {Edit, feld::AMPFG_SVGrundlageEdit, "", 677, Z(14), 56, H, "", "", 184, {.farbe = gui::clBtnFace}},
    {Edit, feld::AMPFG_RueckVerrBetragEdit, "", 735, Z(14), 54, H, "", "", 185, {.farbe = gui::clBtnFace}},
    {Edit, feld::AMPFG_RueckVerrGruppe_SZEdit, "", 645, Z(15), 30, H, "", "Code", 186, {.farbe = gui::clBtnFace}},
    {Edit, feld::AMPFG_SVGrundlage_SZEdit, "", 677, Z(15), 56, H, "", "", 187, {.farbe = gui::clBtnFace}},
    {Edit, feld::AMPFG_RueckVerrBetrag_SZEdit, "", 735, Z(15), 54, H, "", "", 188, {.farbe = gui::clBtnFace}},
    // What the run computes itself, each with its tick "auto".
    {Label, "Label107", "", 645, Z(16), 92, 24, "Beitragssenkung niedrige Einkommen", "", -1, {.merkmale = FesteGroesse | Umbruch, .schrift = {.groesse = 7}}},
    {CheckBox, feld::AMPFGautoCheckBox, "", 741, Z(16), 48, H, "auto", "", 189, {.merkmale = Angehakt}},
    {Label, "Label48", "", 645, Z(16) + 25, 92, 24, "Lohnsteuer autom. berechnen", "", -1, {.merkmale = FesteGroesse | Umbruch, .schrift = {.groesse = 7}}},
    {CheckBox, feld::LstBerechnen, "", 741, Z(16) + 25, 20, H, "", "Sie können die Lohnsteuer autom. berechnen lassen oder manuell eingeben", 190, {.merkmale = Angehakt}},
    {Label, "LabelBMVGberechnen", "", 645, B(19) + 1, 92, 13, "MV-Beitrag", "", -1, {.schrift = {.groesse = 7}}},
    {CheckBox, feld::BMVGberechnenCheckBox, "", 741, Z(19), 48, H, "auto", "", 191},
    {CheckBox, feld::ohneFreibSZCheckBox, "", 645, Z(20), 72, H, "o.Frb.SZ", "", 192},

    // The employer's contributions for the employee, shown on his wage slips.
    {Label, "LabelZukunftssicherungEdit", "", 645, B(21), 74, 14, "Zukunftssich."},
    {Edit, feld::ZukunftssicherungEdit, "", 721, Z(21), 68, H, "", "", 193},
    {Label, "LabelAuslPensDGEdit", "", 645, B(22), 74, 14, "ausl. Pension"},
    {Edit, feld::AuslPensDGEdit, "", 721, Z(22), 68, H, "", "", 194},
    // The December run's exception from the control sixth (§ 77 Abs. 4a EStG).
    {CheckBox, feld::ohneKontrollsechstelCB, "", 645, Z(23), 144, H, "ohne Kontrollsechstel", "Im Dezember ohne Kontrollsechstel rechnen (§ 77 Abs. 4a EStG): im Jahr Elternkarenz, Kranken- oder Wochengeld, Präsenz- oder Zivildienst", 195},
    {Label, feld::AbrechnInfoLabel, "", 645, Z(24), 144, 2 * H, "Abrechnungs-Info", "", -1, {.merkmale = FesteGroesse | Umbruch, .schrift = {.groesse = 7}}},
    {SpeedButton, "SpeedButton24", "", 645, Z(26), 106, H, "mehr Lohnarten ...", "Fenster zur Erfassung weiterer Lohnarten öffnen ..."},
    {Button, "BerechnenButon", "", 349, 518, 80, 22, "Berechnen", "Abrechnung berechnen und speichern", 196},
    {Button, "Button6", "", 431, 518, 100, 22, "Abrechn. löschen", "Abrechnung löschen", 197},
    {Button, "TageslohnButton", "", 533, 518, 88, 22, "Lst. Tageslohn", "Lohnsteuer für Tageslohn berechnen", 198, {.merkmale = Gesperrt}},
    {Button, "Button4", "", 623, 518, 106, 22, "Urlaubsabfindung", "Ersatzleistungen für Urlaubsentgelt berechnen", 199},
    {Button, "Button3", "", 731, 518, 58, 22, "Ende", "Fenster schließen", 200, {.merkmale = Abbruch}},
    {Edit, feld::TageMaxSV, "", 1000, 8, 60, 18, "30", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::TempEdit, "", 1070, 8, 60, 18, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::TempEdit1, "", 1140, 8, 60, 18, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::TempEdit2, "", 1210, 8, 60, 18, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::DNAnteilEdit, "", 1280, 8, 60, 18, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::DGAnteilEdit, "", 1350, 8, 60, 18, "", "", -1, {.merkmale = Unsichtbar}},
    {Panel, "Umlagen", "", 1000, 40, 290, 24, "", "Umlagen werden durch die neue Beschäftigtengruppe und Ergänzungen bestimmt", -1, {.merkmale = Unsichtbar}},
    {CheckBox, feld::KU, "Umlagen", 2, 3, 38, 18, feld::KU},
    {CheckBox, feld::WF, "Umlagen", 42, 3, 38, 18, feld::WF},
    {CheckBox, feld::LK, "Umlagen", 82, 3, 38, 18, feld::LK},
    {CheckBox, feld::SW, "Umlagen", 122, 3, 38, 18, feld::SW},
    {CheckBox, feld::EF, "Umlagen", 162, 3, 38, 18, feld::EF},
    {CheckBox, feld::IE, "Umlagen", 202, 3, 38, 18, feld::IE},
    {CheckBox, feld::NB, "Umlagen", 242, 3, 38, 18, feld::NB},
    // Values the window keeps without showing them: the annual sixth's reduction that the
    // payment-in-lieu calculator fills, and the reserve texts of the employee record.
    {Panel, "WertePanel", "", 1000, 214, 300, 70, "", "", -1, {.merkmale = Unsichtbar}},
    {Label, "LabelJ6_reduktionEdit", "WertePanel", 2, 6, 70, 14, "J/6 Reduktion", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::J6_reduktionEdit, "WertePanel", 74, 4, 74, 18, "", "", -1, {.merkmale = Unsichtbar}},
    // The leave compensation's share of the special payment, and the leave used as last typed.
    {Edit, feld::UrlaubsersatzSZEdit, "WertePanel", 2, 48, 74, 18, "", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::UrlaubVerbrauchtEdit, "WertePanel", 80, 48, 74, 18, "", "", -1, {.merkmale = Unsichtbar}},
    {Label, "LabelStrReserve10edit", "WertePanel", 152, 6, 70, 14, "Reserve 1"},
    {Edit, feld::StrReserve10edit, "WertePanel", 224, 4, 74, 18},
    {Label, "LabelStrReserve011edit", "WertePanel", 2, 28, 70, 14, "Reserve 2"},
    {Edit, feld::StrReserve011edit, "WertePanel", 74, 26, 74, 18},
    {Label, "LabelStrReserve022edit", "WertePanel", 152, 28, 70, 14, "Reserve 3"},
    {Edit, feld::StrReserve022edit, "WertePanel", 224, 26, 74, 18},
    // Pictures of the empty columns, over them until the user starts work.
    {Panel, "Panel1", "", 1, 247, 341, 293, "", "Klicken, um die Felder freizugeben", -1, {.farbe = 15921906, .rand = gui::PanelRand::Keiner}},
    {Image, "Image20", "Panel1", 0, 0, 341, 293},
    {Label, "LabelBild1", "Panel1", 20, 130, 300, 14, "weitere Stammdaten: zum Bearbeiten hier klicken", "", -1, {.merkmale = FesteGroesse, .schrift = {.farbe = gui::clGray}, .textausrichtung = gui::Textausrichtung::Mitte}},
    {Panel, "Panel2", "", 349, 74, 440, 466, "", "Klicken, um die Felder freizugeben", -1, {.farbe = 15921906, .rand = gui::PanelRand::Keiner}},
    {Image, "Image21", "Panel2", 1, 1, 438, 464},
    {Label, "LabelBild2", "Panel2", 20, 220, 400, 14, "Abrechnungsdaten: Monat und Jahr wählen oder hier klicken", "", -1, {.merkmale = FesteGroesse, .schrift = {.farbe = gui::clGray}, .textausrichtung = gui::Textausrichtung::Mitte}},
    {StatusBar, "StatusBar1", "", 0, 563, 990, 19, "", "", -1, {.align = gui::Ausrichtung::Unten}},

};

// Lists filled when the window is created.
const std::vector<std::string> kBeitragsgruppen = {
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
    "Y1t", "Z22", "Z23u",};
const std::vector<std::string> kSonderzahlungen = {"Urlaubsgeld", "Weihnachtsgeld", "Url.& Weihnachtsgeld"};
// The notification panel's lists ComboBox1 to ComboBox5.
const std::vector<std::string> kMeldungslisten[5] = {
    {
    "", "M3 Anmeldung", "M4 Abmeldung", "M6 Änderungsmeldung", "M8 Richtigstellung Anmeldung",
    "M9 Richtigstellung Abmeldung", "S3 Storno Anmeldung", "S4 Storno Abmeldung",},
    {
    "", "01 - EFZG", "02 - Angestelltengesetz", "03 - Gutsangestelltengesetz", "04 - Vertragsbedienstetengesetz",
    "05 - Journalistengesetz", "06 - Schauspielergesetz", "07 - Landarbeitsgesetz", "08 - Hausbesorgergesetz",
    "09 - Hausgehilfen- und Hausang.", "10 - Heimarbeitsgesetz", "11 - Berufsausbildungsgesetz",
    "12 - freier Dienstvertrag", "13 - Unterrichtspraktikum", "14 - Rechtspraktikantengesetz",
    "15 - Zahnärztlicher Lehrgang", "16 - Universitätsorganisationsg.", "17 - Wehrgesetz (WehrG)",
    "18 - Zivildienstgesetz", "19 - Studienr. Veterinärmedizin", "20 - § 9 ASVG",
    "21 - Bauarbeiter Urlaubs- und Abfertigungsg.", "22 - Sozialhilfeempfänger", "99 - andere Gesetze",},
    {
    "", "0 - nicht verwandt", "1 - verheir./eing.Partnerschaft", "2 - verwandt",},
    {
    "", "01 - Arbeiter", "02 - Angestellter", "03 - Arbeiterlehrling", "04 - Angestelltenlehrling", "05 - Beamte",
    "06 - Asylwerber", "07 - Zivildiener", "08 - Umschüler, Rehabilitanden – Arbeiter",
    "09 - Umschüler, Rehabilitanden – Angestellter", "10 - Mindestsicherung",
    "11 - Sonstige Personen ohne KV-Schutz",},
    {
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
    "00 - sonstiger Grund mit Ende des Beschäftigungsverhältnisses",}};

}  // namespace

namespace {
// The pointer is null until the constructor has reached its end and again after the window is
// destroyed, which is why PersFormZeigen tests it.
TPersForm*& Instanz() {
  static TPersForm* p = nullptr;
  return p;
}

// Looks the group up without supplements, so a group counts as known once it has rates by itself.
// The save hands this to DNDatenAusFormular as its gruppeBekannt.
bool GruppeBekannt(std::string_view g) {
  return BeitragsSaetzeSuchen(LaufendeAusgabewerte(), g, "", false).has_value();
}

// The run's access to the stores and the lock files of the current employer.
class PersFormLaufdienste : public Laufdienste {
 public:
  // historie_ is built from the member stem_, because the parameter has been moved from by then.
  // This relies on stem_ being declared before historie_, since members are initialised in
  // declaration order. The form, the field table and the message object are held by reference and
  // must outlive this object.
  PersFormLaufdienste(TPersForm& form, Formularfelder& f, Rueckfragen& r, std::string stem)
      : form_(form), f_(f), r_(r), stem_(std::move(stem)), historie_(stem_, "ABR") {}
  void DNDatenAusFormular() override {}  // the employee save converts the fields itself
  // The locks belong to the member sperren_, so they stay set after this call returns and
  // SperrenFreigeben can release the same ones.
  bool SperrenSetzen() override { return sperren_.SetzenOderMelden(stem_, {"SAB", "SPE"}, SperrTextDaten); }
  void SperrenFreigeben() override { sperren_.Freigeben(); }
  bool AbrechnungVorhanden(const AbrechnungsSchluessel& k) override {
    // The prefix is needed: without it the name would resolve to this member function, and the
    // call would not compile.
    return tessra::AbrechnungVorhanden(stem_, "ABR", k.PersNr, k.Monat, k.Jahr, k.Teilabrechnung);
  }
  bool DNPruefenUndSpeichern(const StammBehalten& behalten) override {
    // Passes on the same field table the run works with, so the number given to a new employee and
    // the changes made by the save's rules reach the run and are written to the controls with its
    // results.
    return form_.DNPruefenUndSpeichern(f_, r_, behalten);
  }
  // svNr must come trimmed, because here only the stored number is trimmed before the comparison.
  // The employee himself is left out by his number. An employee file that cannot be read gives an
  // empty list, as does a search without a match.
  std::vector<std::string> EinAustritteGleicherSVNr(const std::string& svNr, int persNr) override {
    std::vector<std::string> r;
    if (auto alle = PersonalSaetzeLesen(stem_, "PER"))
      for (const PersonalSatz& p : *alle)
        if (p.PersNr() != persNr && Getrimmt(p.SVNr()) == svNr) r.push_back(p.EintrittsDatum());
    return r;
  }
  Ergebnis AbrechnungSpeichern(const AbrechnungsSatz& s) override {
    return tessra::AbrechnungSpeichern(stem_, "ABR", s, true);
  }
  AbrechnungsHistorie& Historie() override { return historie_; }
  std::optional<std::string> AbrechnungsdateiUnvollstaendig() override {
    Satzdatei d(Dateiname(stem_, "ABR"), AbrechnungsSatz::GROESSE, Satzdatei::Art::Lesen);
    if (!d.Unvollstaendig()) return std::nullopt;
    return UnvollstaendigText(d.Name());
  }
  void UpdateSeiteOeffnen() override { DateiAusfuehren(Hersteller().web + "/Updates.htm"); }

 private:
  TPersForm& form_;
  Formularfelder& f_;
  Rueckfragen& r_;
  std::string stem_;
  AbrechnungsdateiHistorie historie_;
  Sperren sperren_;
};

}  // namespace

TPersForm* PersForm() { return Instanz(); }

// Builds the window in a fixed order: controls first, then the cached pointers, the further
// panels, the rules and hints, and last the handlers. A control can be looked up only after the
// step that creates it, so a new one has to be in a layout before its Steuerelement call. The
// window registers itself as the instance at the very end.
TPersForm::TPersForm() : Form("PersForm") {
  SetCaption("Dienstnehmer und Abrechnungsdaten");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetFont({.Name = "Arial", .Size = 8});
  SetColor(15921906);
  SetClientSize(990, 582);
  Aufbauen(*this, PersFormLayout);
  DG_Label = Steuerelement<gui::Label>(feld::DG_Label);
  AbrechnInfoLabel = Steuerelement<gui::Label>(feld::AbrechnInfoLabel);
  LabelNotizen = Steuerelement<gui::Label>(feld::LabelNotizen);
  LabelOrdner = Steuerelement<gui::Label>(feld::LabelOrdner);
  LandarbFrei = Steuerelement<gui::Label>(feld::LandarbFrei);
  xLabel = Steuerelement<gui::Label>(feld::xLabel);
  PersonalNrComboBox = Steuerelement<gui::ComboBox>(feld::PersonalNrComboBox);
  MonatComboBox = Steuerelement<gui::ComboBox>(feld::MonatComboBox);
  JahrComboBox = Steuerelement<gui::ComboBox>(feld::JahrComboBox);
  AbrechngComboBox = Steuerelement<gui::ComboBox>(feld::AbrechngComboBox);
  BeitragsgruppeComboBox = Steuerelement<gui::ComboBox>(feld::BeitragsgruppeComboBox);
  SonderZlgComboBox = Steuerelement<gui::ComboBox>(feld::SonderZlgComboBox);
  PersNrEdit = Steuerelement<gui::Edit>(feld::PersNrEdit);
  FamNameEdit = Steuerelement<gui::Edit>(feld::FamNameEdit);
  SVNrEdit = Steuerelement<gui::Edit>(feld::SVNrEdit);
  LandarbFreiEdit = Steuerelement<gui::Edit>(feld::LandarbFreiEdit);
  TageMaxSV = Steuerelement<gui::Edit>(feld::TageMaxSV);
  AngestellterCheckBox = Steuerelement<gui::CheckBox>(feld::AngestellterCheckBox);
  JSmanuellCB = Steuerelement<gui::CheckBox>(feld::JSmanuellCB);
  SpeedButton4 = Steuerelement<gui::SpeedButton>("SpeedButton4");
  SpeedButton15 = Steuerelement<gui::SpeedButton>("SpeedButton15");
  SpeedButton16 = Steuerelement<gui::SpeedButton>("SpeedButton16");
  SpeedButton17 = Steuerelement<gui::SpeedButton>("SpeedButton17");
  SpeedButton18 = Steuerelement<gui::SpeedButton>("SpeedButton18");
  SpeedButton21 = Steuerelement<gui::SpeedButton>("SpeedButton21");
  SpeedButton22 = Steuerelement<gui::SpeedButton>("SpeedButton22");
  SpeedButton23 = Steuerelement<gui::SpeedButton>("SpeedButton23");
  SpeedButton24 = Steuerelement<gui::SpeedButton>("SpeedButton24");
  // Picture buttons show icons of the desktop's theme; their hints name the commands.
  for (auto [knopf, symbol] : {std::pair{SpeedButton17, "thema:go-first"}, {SpeedButton16, "thema:go-previous"},
                               {SpeedButton15, "thema:go-next"}, {SpeedButton18, "thema:go-last"},
                               {SpeedButton21, "thema:document-new"}, {SpeedButton22, "thema:document-save"},
                               {SpeedButton23, "thema:edit-delete"}, {SpeedButton4, "thema:x-office-calendar"}})
    knopf->SetGlyph(symbol);
  Button1 = Steuerelement<gui::Button>("Button1");
  Button2 = Steuerelement<gui::Button>("Button2");
  Button3 = Steuerelement<gui::Button>("Button3");
  Button4 = Steuerelement<gui::Button>("Button4");
  Button5 = Steuerelement<gui::Button>("Button5");
  Button6 = Steuerelement<gui::Button>("Button6");
  BerechnenButon = Steuerelement<gui::Button>("BerechnenButon");
  TageslohnButton = Steuerelement<gui::Button>("TageslohnButton");
  BitBtn1 = Steuerelement<gui::BitBtn>("BitBtn1");
  Umlagen = Steuerelement<gui::Panel>("Umlagen");
  StatusBar1 = Steuerelement<gui::StatusBar>("StatusBar1");
  StatusBar1->SetSimplePanel(true);
  Panel1 = Steuerelement<gui::Panel>("Panel1");
  Panel2 = Steuerelement<gui::Panel>("Panel2");
  SpeedButton19 = Steuerelement<gui::SpeedButton>("SpeedButton19");
  HilfenAufbauen();
  MbgmAufbauen();
  MeldungAufbauen();
  WerkzeugeAufbauen();
  MehrAufbauen();
  RegelnBinden();
  HinweiseBinden();
  Panel1->BringToFront();  // the pictures lie over everything they show
  Panel2->BringToFront();
  // The three casts find out which kind of control a field has; DNWerte later picks by the pointer
  // that is not null. This has to follow the panels above, because mBSGRedit and CheckBox32, for
  // instance, are not part of PersFormLayout. The position in dnFelder_ is also the position in
  // dnStand_.
  for (const std::string& n : DNFeldnamen()) {
    auto* c = Steuerelement<gui::Control>(n);
    dnFelder_.push_back({n, dynamic_cast<gui::Edit*>(c), dynamic_cast<gui::CheckBox*>(c),
                         dynamic_cast<gui::ComboBox*>(c)});
  }

  lohnarten_ = gui::Erzeuge<TPersFormLohnarten>();
  // Evaluated when it is called, so the other window gets the key now on screen and not the one
  // from construction.
  lohnarten_->AktuellerSchluessel = [this] {
    return TPersFormLohnarten::Schluessel{Stem(), PersNrEdit->Text(), MonatComboBox->Text(), JahrComboBox->Text(),
                                          AbrechngComboBox->Text()};
  };

  BerechnenButon->OnClick = [this] { BerechnenButonClick(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  Button5->OnClick = [this] { Button5Click(); };
  Button6->OnClick = [this] { Button6Click(); };
  Button3->OnClick = [this] { Close(); };
  SpeedButton21->OnClick = [this] { Button1Click(); };
  SpeedButton22->OnClick = [this] { Button2Click(); };
  SpeedButton23->OnClick = [this] { Button5Click(); };
  SpeedButton15->OnClick = [this] { SpeedButton15Click(); };
  SpeedButton16->OnClick = [this] { SpeedButton16Click(); };
  SpeedButton17->OnClick = [this] { SpeedButton17Click(); };
  SpeedButton18->OnClick = [this] { SpeedButton18Click(); };
  SpeedButton24->OnClick = [this] { SpeedButton24Click(); };
  MonatComboBox->OnChange = [this] { Periodenwechsel(MonatComboBox); };
  // A year picked from the list is the period at once; a typed one when the
  // box is left or Enter is pressed, so that it can be typed digit by digit.
  JahrComboBox->OnSelect = [this] {
    jahrGetippt_ = false;
    Periodenwechsel(JahrComboBox);
  };
  // The typed year is only marked here. Taking it over at once would let Periodenwechsel clamp the
  // first digit "2" to a whole year while the user is still typing.
  JahrComboBox->OnChange = [this] { jahrGetippt_ = true; };
  JahrComboBox->OnExit = [this] { JahrUebernehmen(); };
  JahrComboBox->OnKeyPress = [this](char32_t& taste) {
    if (taste != '\r') return;
    taste = 0;
    JahrUebernehmen();
  };
  // The null pointer stands for this button; Periodenwechsel then takes month and year from the
  // clock.
  SpeedButton4->OnClick = [this] { Periodenwechsel(nullptr); };
  AbrechngComboBox->OnChange = [this] { AbrechngComboBoxChange(); };
  PersonalNrComboBox->OnChange = [this] { PersonalNrComboBoxChange(); };
  PersonalNrComboBox->OnKeyPress = [this](char32_t& taste) { PersonalNrComboBoxKeyPress(taste); };
  PersNrEdit->OnChange = [this] { PersNrEditChange(); };
  SpeedButton19->OnClick = [this] { SpeedButton19Click(); };
  Steuerelement<gui::Image>("Image20")->OnClick = [this] { InfoPanel1Schliessen(); };
  Steuerelement<gui::Image>("Image21")->OnClick = [this] { InfoPanel2Schliessen(); };
  Panel1->OnClick = [this] { InfoPanel1Schliessen(); };
  Panel2->OnClick = [this] { InfoPanel2Schliessen(); };
  Steuerelement<gui::Label>("LabelBild1")->OnClick = [this] { InfoPanel1Schliessen(); };
  Steuerelement<gui::Label>("LabelBild2")->OnClick = [this] { InfoPanel2Schliessen(); };
  LabelNotizen->OnClick = [this] { LabelNotizenClick(); };
  LabelOrdner->OnClick = [this] { LabelOrdnerClick(); };
  Steuerelement<gui::Label>("Label56")->OnClick = [this] { Label56Click(); };
  Steuerelement<gui::Label>("Label55")->OnClick = [this] { Label55Click(); };
  OnCloseQuery = [this](bool& darf) { darf = DNVerlassenFragen(); };
  OnClose = [this](gui::Schliessaktion&) {
    if (DnEldaPanel->Visible()) Button9Click();
  };
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  Instanz() = this;
}

TPersForm::~TPersForm() {
  // A window that is no longer the registered one leaves the pointer alone, so destroying an older
  // window keeps the newer one reachable.
  if (Instanz() == this) Instanz() = nullptr;
}

// Read from the program state at each call, so file names follow the employer chosen at that
// moment.
std::string TPersForm::Stem() const { return Zustand().DGKurzname; }

// Empty or unreadable text, 0 and a negative number all give nullopt; the callers then leave the
// files alone.
std::optional<int32_t> TPersForm::PersNr() const {
  auto n = GanzzahlAusText(PersNrEdit->Text());
  if (n && *n > 0) return n;
  return std::nullopt;
}

// Fills the lists before it sets texts and defaults. The year list ends at 2030, while
// Periodenwechsel takes typed years up to 2100. DNStandMerken comes last, so that the defaults do
// not count as the user's changes.
void TPersForm::FormCreate() {
  TageslohnButton->SetEnabled(false);
  std::vector<std::string> monate, jahre, teile;
  for (int m = 1; m <= 12; ++m) monate.push_back(std::to_string(m));
  for (int j = AusgabeJahr(); j <= 2030; ++j) jahre.push_back(std::to_string(j));
  for (int t = 0; t <= 31; ++t) teile.push_back(std::to_string(t));
  MonatComboBox->SetItems(monate);
  JahrComboBox->SetItems(jahre);
  MonatComboBox->SetText("");
  JahrComboBox->SetText("");
  AbrechngComboBox->SetItems(teile);
  TeilabrechnungSetzen("0");
  BeitragsgruppeComboBox->SetItems(kBeitragsgruppen);
  SonderZlgComboBox->SetItems(kSonderzahlungen);
  SonderZlgComboBox->SetText("Sonderzahlung");
  PersonalListeFuellen();
  AngestellterCheckBox->SetChecked(true);
  NeuerDNVorbelegen();
  // List k belongs to the control ComboBox(k + 1): kMeldungslisten[0] fills ComboBox1. Each list
  // begins with an empty entry, so index 0 shows no choice.
  for (int k = 0; k < 5; ++k) {
    auto* c = Steuerelement<gui::ComboBox>("ComboBox" + std::to_string(k + 1));
    c->SetItems(kMeldungslisten[k]);
    c->SetItemIndex(0);
  }
  DNStandMerken();
}

// Takes over into dnStand_ just the values that changed while the guard lived. If the user has
// typed a new street and the program then clears a tick, the tick's remembered value follows, but
// the street still differs from its own, so the question about unsaved changes remains due.
// Calling DNStandMerken instead would swallow the street. Both lists follow dnFelder_, so their
// positions match.
TPersForm::EigeneAenderung::~EigeneAenderung() {
  std::vector<std::string> nachher = f_.DNWerte();
  for (size_t i = 0; i < nachher.size(); ++i)
    if (nachher[i] != vorher_[i]) f_.dnStand_[i] = nachher[i];
}

// While a value for one run is on screen, the comparison sees the waiting master value instead, so
// a calculator's result is not taken for a change of the employee.
std::string TPersForm::Stammtext(const std::string& name, const std::string& text) const {
  if (name == feld::GehaltEdit && stammGehalt_) return *stammGehalt_;
  if (name == feld::ZulageEdit && stammZulage_) return *stammZulage_;
  return text;
}

// Gives one text for each entry of dnFelder_, in its order; ticks become "1" or "0" so that
// everything compares as text. CheckBox32 yields its waiting master tick where there is one, as
// Stammtext does for the two amounts.
std::vector<std::string> TPersForm::DNWerte() const {
  std::vector<std::string> r;
  r.reserve(dnFelder_.size());
  for (const DNFeld& d : dnFelder_)
    r.push_back(d.haken   ? ((d.haken == CheckBox32 && stammPendlereuro_ ? *stammPendlereuro_ : d.haken->Checked())
                                 ? "1"
                                 : "0")
                : d.liste ? d.liste->Text()
                          : Stammtext(d.name, d.edit->Text()));
  return r;
}

// The same list from a field table, for the moment after a save when the table is ahead of the
// controls. Both versions must treat a field alike; a difference would make an unchanged employee
// look edited.
std::vector<std::string> TPersForm::DNWerte(const Formularfelder& f) const {
  std::vector<std::string> r;
  r.reserve(dnFelder_.size());
  for (const DNFeld& d : dnFelder_)
    r.push_back(d.haken ? ((d.haken == CheckBox32 && stammPendlereuro_ ? *stammPendlereuro_ : f.Haken(d.name))
                               ? "1"
                               : "0")
                        : Stammtext(d.name, f.Text(d.name)));
  return r;
}

// The first master value wins. With a master salary of 2000 and a first result of 1500, a second
// calculation to 1200 passes 1500 as stammText, but stamm still holds 2000 and the hint names it.
void TPersForm::NurFuerDiesenLauf(const char* name, std::optional<std::string>& stamm, const std::string& stammText) {
  gui::Edit* e = Steuerelement<gui::Edit>(name);
  if (!stamm) stamm = stammText;
  // Visibly not the master value: light yellow, and the hint says what it is.
  e->SetColor(kSZHellgelb);
  e->SetHint("Nur für diese Abrechnung; der Stammwert des Dienstnehmers (" + *stamm + ") bleibt");
}

// Puts the waiting master values back into their controls and ends the state of a value for one
// run. It has to run before another employee, period or partial run is loaded; afterwards it would
// write the previous master values over what was just loaded.
void TPersForm::StammwerteZurueck() {
  if (stammPendlereuro_) {
    // Copied first, because the call below ends the waiting that the value is read from.
    const bool stamm = *stammPendlereuro_;
    PendlereuroNurFuerDiesenLauf(std::nullopt);
    CheckBox32->SetChecked(stamm);
  }
  for (auto [name, stamm] : {std::pair{feld::GehaltEdit, &stammGehalt_}, {feld::ZulageEdit, &stammZulage_}}) {
    if (!*stamm) continue;
    gui::Edit* e = Steuerelement<gui::Edit>(name);
    // The text is copied and the waiting ended before SetText, because the edit's change handler
    // runs inside that call and then already finds no waiting value.
    std::string text = **stamm;
    stamm->reset();
    e->SetText(text);
    e->SetColor(gui::clWindow);
    // NurFuerDiesenLauf has replaced the hint, so the field's regular one is looked up again by
    // name.
    for (const auto& [n, hinweis] : Feldhinweise(AusgabeJahr()))
      if (n == name) e->SetHint(hinweis);
  }
}

// The calculator is expected to write its result into the named edit. If it leaves the text alone,
// for instance because it was cancelled, nothing is marked. The text from before the call is
// handed on as the master value, which counts only when none is waiting yet.
void TPersForm::RechnerFuerDiesenLauf(const char* name, std::optional<std::string>& stamm,
                                      const std::function<void()>& rechner) {
  gui::Edit* e = Steuerelement<gui::Edit>(name);
  const std::string vorher = e->Text();
  rechner();
  if (e->Text() != vorher) NurFuerDiesenLauf(name, stamm, vorher);
}

// Closing the window, loading another employee or starting a new one asks
// before the user's changes to the shown employee are lost; the employee stays
// shown when they are to be saved and the save does not go through.
bool TPersForm::DNVerlassenFragen() {
  // true lets the caller replace or close the employee. Without edits there is no question.
  if (!DNGeaendert()) return true;
  switch (FrageJaNeinAbbrechen("Änderungen am Dienstnehmer speichern?")) {
    case Antwort::Ja:
      Button2Click();
      // Button2Click also returns true when the lock was busy or the record was refused, so the
      // outcome is judged by whether unsaved changes remain.
      return !DNGeaendert();
    case Antwort::Nein:
      // The declined edits become the remembered state, so the same edits do not raise the
      // question a second time while the caller goes on.
      DNStandMerken();
      return true;
    default:
      return false;
  }
}

void TPersForm::FormShow() {
  // The resets below touch employee fields such as JSmanuellCB; the guard keeps them from counting
  // as the user's edits, so that opening and closing the window asks nothing.
  EigeneAenderung eigen(*this);
  ErgaenzHilfePanel->Hide();
  ZuAbschlaegePanel->Hide();
  // The pictures keep their visibility: once closed they stay closed.
  Panel1->SetBounds(1, 247, 341, 293);
  Panel2->SetBounds(349, 74, 440, 466);
  VersichertenmeldungZuruecksetzen();
  auto* menue = FindComponent("MenuePanel");
  auto* menuePanel = dynamic_cast<gui::Control*>(menue);
  // The wide form needs a MenuePanel that exists and is visible; a missing one counts as hidden
  // and gives 810.
  SetClientSize(menuePanel && menuePanel->Visible() ? 990 : 810, 582);
  SetCaption("Dienstnehmer und Abrechnungsdaten " + std::to_string(AusgabeJahr()));
  Steuerelement<gui::SpeedButton>("SpeedButton10")->SetHint("mBGM - Monatliche Beitragsgrundlagenmeldung");
  JSmanuellCB->SetChecked(false);
  JSmanuellCB->SetWidth(12);
  JSmanuellCB->SetColor(gui::clWhite);
  xLabel->Hide();
  MbgmZuklappen();
  mBGMPanel->Show();
  Steuerelement<gui::Label>("Label233")->OnClick();  // the special cases as their strip
  SonderFaellePanel->Show();
  for (const char* n : {feld::HalbPvBeitragCB, feld::ueberSechzigCheckBox, feld::SZohneAllgBeitrCheckBox, "Label85",
                        feld::TeilentgeltEdit, "Label86", feld::TageTeilentgeltEdit, feld::SZanspruchCheckBox})
    Steuerelement<gui::Control>(n)->SetFontColor(gui::clGray);
  Umlagen->Hide();
  for (const char* n : {feld::KU, feld::WF, feld::LK, feld::IE, feld::SW, feld::NB})
    Steuerelement<gui::CheckBox>(n)->SetEnabled(false);
  Umlagen->SetHint("Umlagen werden durch die neue Beschäftigtengruppe und Ergänzungen bestimmt");
  Steuerelement<gui::Edit>(feld::AMPFG_RueckVerrGruppeEdit)->SetHint("Code");
  Steuerelement<gui::Edit>(feld::AMPFG_RueckVerrGruppe_SZEdit)->SetHint("Code");
  Steuerelement<gui::Label>("Label106")->SetCaption("Code       Grundlage    Beitrag         ");
}

// An employee file that cannot be read leaves a list with just the empty item. The selection goes
// back to that item, so nobody appears chosen after a refill.
void TPersForm::PersonalListeFuellen() {
  std::vector<std::string> items{""};  // the list sorts them; the empty item stays first
  if (auto alle = PersonalNamenLesen(Stem(), "PER"))
    for (const auto& [nr, name] : *alle) items.push_back(PersonalListenEintrag(nr, name));
  PersonalNrComboBox->SetItems(items);
  PersonalNrComboBox->SetItemIndex(0);
}

// Waiting master values and old payroll fields go first, the defaults are written after them, and
// only then is the state remembered, so an untouched new form closes without a question. neueNr_
// marks the number as provisional: the save uses it to recognise a new employee, whose number may
// be taken by then.
void TPersForm::NeuerDNVorbelegen() {
  StammwerteZurueck();
  AbrechnungsfelderLoeschen();
  int32_t nr = 1;
  // No employee file (a folder the user may only read, without the employer's files) holds
  // nobody: number 1, and no word about a file in use.
  std::error_code f;
  // The overload with an error code does not throw for a path that cannot be examined; that counts
  // as no file, and nr keeps its 1.
  if (std::filesystem::exists(Dateiname(Stem(), "PER"), f)) NaechsteNummer(Stem(), "PER", nr);
  // Made only now, because a binding takes its picture of the controls when it is constructed and
  // has to see the cleared fields.
  Formularbindung b(*this);
  tessra::NeuerDNVorbelegen(b.Felder(), nr);
  b.Schreiben();
  DNStandMerken();
  neueNr_ = nr;
}

// Clears the payroll fields of this window and of the one for further pay types, each through its
// own table. The guard sees to it that a cleared field which also belongs to the employee does not
// look like an edit.
void TPersForm::AbrechnungsfelderLoeschen() {
  EigeneAenderung eigen(*this);
  Formularbindung f(*this), z(*lohnarten_);
  tessra::AbrechnungsfelderLoeschen(f.Felder(), z.Felder());
  f.Schreiben();
  z.Schreiben();
}

// Shows the stored run for the key on screen or prepares one that is not stored yet. Callers clear
// the payroll fields first, because a main run that is not found fills nothing and would leave the
// previous amounts standing. Employee fields that the stored run changes are program changes, not
// edits.
void TPersForm::AbrechnungLaden() {
  EigeneAenderung eigen(*this);
  // Read before the run is shown: the stored run may bring a tick of its own, and the master tick
  // could not be told from it afterwards.
  const bool stammPendlereuro = stammPendlereuro_.value_or(CheckBox32->Checked());
  bool gefunden = false;
  AbrechnungsSatz s;
  if (!MonatComboBox->Text().empty() && !JahrComboBox->Text().empty() && !PersNrEdit->Text().empty() &&
      !AbrechngComboBox->Text().empty()) {
    auto nr = GanzzahlAusText(PersNrEdit->Text()), m = GanzzahlAusText(MonatComboBox->Text()),
         j = GanzzahlAusText(JahrComboBox->Text()), t = GanzzahlAusText(AbrechngComboBox->Text());
    // A part of the key that is no number counts as not found, without a look into the payroll
    // file.
    gefunden = nr && m && j && t && AbrechnungLesen(Stem(), "ABR", *nr, *m, *j, *t, s);
  }
  abrechnungGeladen_ = gefunden;
  if (gefunden) {
    Formularbindung f(*this), z(*lohnarten_);
    Formularfelder teil;
    tessra::AbrechnungInFormular(s, f.Felder(), z.Felder(), &teil);
    // The days go to teilGehalt_ through a table of their own and not through the two bindings.
    teilGehalt_->TageUebernehmen(teil.Text(feld::TageEdit));
    f.Schreiben();
    z.Schreiben();
    // What the stored run paid of the salary and "Zulage", where it is not the
    // master value: a calculation of the run again pays the same.
    for (auto [name, stamm, betrag] : {std::tuple{feld::GehaltEdit, &stammGehalt_, s.Gehalt()},
                                       {feld::ZulageEdit, &stammZulage_, s.Zulage()}}) {
      gui::Edit* e = Steuerelement<gui::Edit>(name);
      auto jetzt = ZahlAusText(e->Text());
      // Compared as numbers, so another way of writing the same amount makes no difference.
      // Unreadable text counts as different and is replaced by the stored amount.
      if (jetzt && *jetzt == betrag) continue;
      // Kept before SetText replaces it: with a master value of 2000 and a stored run of 1500 the
      // field shows 1500 while 2000 waits.
      const std::string vorher = e->Text();
      e->SetText(betrag.Text(2));
      NurFuerDiesenLauf(name, *stamm, vorher);
    }
  } else {
    TeilabrechnungVorbelegen();
  }
  // If the stored run has turned the tick, the master tick waits beside it until StammwerteZurueck
  // restores it.
  if (CheckBox32->Checked() != stammPendlereuro) PendlereuroNurFuerDiesenLauf(stammPendlereuro);
  PersonalNrComboBox->SetText("");
}

// A partial run not stored yet shows what its month's main run holds for the month or the year.
void TPersForm::TeilabrechnungVorbelegen() {
  auto nr = GanzzahlAusText(PersNrEdit->Text()), m = GanzzahlAusText(MonatComboBox->Text()),
       j = GanzzahlAusText(JahrComboBox->Text()), t = GanzzahlAusText(AbrechngComboBox->Text());
  AbrechnungsSatz haupt;
  // Run 0 is the source itself, so only a partial run from 1 upwards goes on. Without a stored
  // main run the fields stay as they were cleared.
  if (!nr || !m || !j || !t || *t < 1 || !AbrechnungLesen(Stem(), "ABR", *nr, *m, *j, 0, haupt)) return;
  Formularbindung f(*this);
  tessra::TeilabrechnungVomHauptlauf(haupt, f.Felder());
  f.Schreiben();
}

// The kind goes with the rest of the panel, so that the next employee's
// notification never has the last one's kind.
void TPersForm::VersichertenmeldungZuruecksetzen() {
  Formularbindung f(*this);
  tessra::VersichertenmeldungZuruecksetzen(f.Felder());
  f.Schreiben();
  DN_Satzart->SetText("");
  MeldungsfarbenAnfang();
}

void TPersForm::VersichertenmeldungLaden() {
  auto nr = PersNr();
  if (!nr) return;
  Formularbindung f(*this);
  PlattformRueckfragen r;
  tessra::VersichertenmeldungLaden(Stem(), *nr, f.Felder(), r);
  f.Schreiben();
}

void TPersForm::VersichertenmeldungSpeichern() {
  auto nr = PersNr();
  if (!nr) return;  // no file name from a number that is none
  PlattformRueckfragen r;
  // The table is read for storing only, and nothing comes back into the controls.
  tessra::VersichertenmeldungSpeichern(Stem(), *nr, FelderLesen(*this), r);
}

// Replaces the employee on screen. Old content goes before the new is read: the notification
// panel, the waiting master values and the payroll fields are reset ahead of their loads. It does
// not ask about unsaved edits, so a caller has to go through DNVerlassenFragen first.
// DNStandMerken at the end makes the loaded state the one that later edits are compared with.
void TPersForm::DNLaden(int32_t nr) {
  // A year still being typed becomes the period first, since AbrechnungLaden reads the year from
  // its box.
  JahrUebernehmen();
  VersichertenmeldungZuruecksetzen();
  bool vorhanden = false;
  // A failed read and a missing number both end here, before the employee's own fields are
  // touched.
  if (NummerVorhanden(Stem(), "PER", nr, vorhanden) != Ergebnis::Erledigt || !vorhanden) return;
  Button4->SetEnabled(true);
  // The button for the daily wage tax starts disabled for each employee loaded; a calculation can
  // enable it again through its result.
  TageslohnButton->SetEnabled(false);
  // He is on file, so the save must overwrite his record. A number left over from a new employee
  // could make the save treat him as new.
  neueNr_ = 0;
  // Setting the number runs PersNrEditChange, which clears the allowance ticks and sets the
  // partial run to 0. It has to come before DNInFormular, because it would wipe the ticks filled
  // in there.
  PersNrEdit->SetText(std::to_string(nr));
  PersonalSatz s;
  StammwerteZurueck();
  if (SatzLesen(Stem(), "PER", nr, s)) {
    Formularbindung f(*this);
    DNInFormular(s, f.Felder());
    f.Schreiben();
  }
  AbrechnungsfelderLoeschen();
  AbrechnungLaden();
  VersichertenmeldungLaden();
  DNStandMerken();
}

// Works on the table f, which the caller writes to the controls afterwards. An empty family name,
// a refused group or a failed store gives false; wrong insurance numbers are reported but do not
// stop the save. No lock is set here, so both callers set theirs before: Button2Click itself, the
// calculation through Laufdienste.
bool TPersForm::DNPruefenUndSpeichern(Formularfelder& f, Rueckfragen& r, const StammBehalten& behalten) {
  if (f.Text(feld::FamNameEdit).empty()) {
    r.Meldung(kOhneFamilienname);
    return false;
  }
  const bool dnOk = SVNummerPruefen(f.Text(feld::SVNrEdit));
  const bool partnerOk = SVNummerPruefen(f.Text(feld::AustrittsDatumEdit));
  {
    // A short-lived payroll object over an empty history, made for this one step on the number
    // fields. The step has to precede the conversion, which reads the same table.
    HistorieImSpeicher keine;
    Lohnabrechnung(LaufendeAusgabewerte(), f, keine, r).LeereZahlenfelderNull();
  }
  // The employee's own stored record supplies the bytes the window does not show.
  PersonalSatz basis;
  // Without a usable number basis stays a newly constructed record.
  if (auto nr = GanzzahlAusText(f.Text(feld::PersNrEdit)); nr && *nr > 0) SatzLesen(Stem(), "PER", *nr, basis);
  DNAusFormular e = DNDatenAusFormular(f, basis, GruppeBekannt, r);
  // A value for one run only leaves the master value as it is; the window
  // shows it as this run's.
  for (auto [name, stammText, warte] : {std::tuple{feld::GehaltEdit, &behalten.gehalt, &stammGehalt_},
                                        {feld::ZulageEdit, &behalten.zulage, &stammZulage_}}) {
    // With 1500 in the field and a master text of 2000 the record gets 2000, the field keeps 1500,
    // and the field is marked as this run's value. Without a master text the record keeps what the
    // conversion took from the field.
    if (!*stammText) continue;
    auto stamm = ZahlAusText(**stammText), jetzt = ZahlAusText(f.Text(name));
    // An unreadable master text is passed over, and the field's own amount is stored.
    if (!stamm) continue;
    if (name == feld::GehaltEdit)
      e.satz.SetzeGehalt(*stamm);
    else
      e.satz.SetzeZulage(*stamm);
    if (!*warte && !(jetzt && *jetzt == *stamm)) NurFuerDiesenLauf(name, *warte, **stammText);
  }
  // The tick in the table may be meant for one run, so the value to store is set over the one the
  // conversion put into the record.
  const bool pendlereuro = PendlereuroZuSpeichern(f);
  e.satz.SetzePendlereuroMonatlich(pendlereuro);
  if (e.landarbFreiZurueckgesetzt) {
    LandarbFreiEdit->SetColor(gui::clYellow);
    LandarbFrei->SetFontColor(gui::clRed);
    LandarbFrei->SetCaption("nur bis 2015");
  }
  // Leaves before anything is written and puts the cursor on the group, ready to be typed over;
  // the conversion has already shown the message.
  if (e.gruppeAbgelehnt) {
    mBSGRedit->SetFocus();
    mBSGRedit->SelectAll();
    return false;
  }
  // A new employee whose number someone else took meanwhile is saved under the next free one.
  const bool neu = neueNr_ != 0 && e.satz.PersNr() == neueNr_;
  // Only a number that is still the suggested one goes through SatzNeuSpeichern, which may change
  // the number inside e.satz. Any other number is stored as the employee's existing record.
  const bool gespeichert =
      (neu ? SatzNeuSpeichern(Stem(), "PER", e.satz) : SatzSpeichern(Stem(), "PER", e.satz)) == Ergebnis::Erledigt;
  if (gespeichert && neu) {
    // From now on he is on file, and the next save has to overwrite this record. Number and
    // reference are copied into the table because both may have changed with the store.
    neueNr_ = 0;
    f.SetzeText(feld::PersNrEdit, std::to_string(e.satz.PersNr()));
    f.SetzeText(feld::GeburtsdatenEdit, e.satz.Geburtsdaten());
  }
  // A table tick that differs from the stored one belongs to this run, so the stored tick waits as
  // the master value; equal ticks end the waiting. This must precede the DNWerte call below, which
  // reads the waiting tick.
  if (gespeichert)
    PendlereuroNurFuerDiesenLauf(f.Haken(feld::CheckBox32) != pendlereuro ? std::optional<bool>(pendlereuro)
                                                                          : std::nullopt);
  if (gespeichert) dnStand_ = DNWerte(f);  // what the window shows once the fields are written back
  PersonalListeFuellen();
  f.SetzeText(feld::PersonalNrComboBox, "");
  // Reported after the store, so the message does not hold up the write, and it also appears when
  // the store failed.
  if (!dnOk) r.Meldung(kSVNrDNFalsch);
  if (!partnerOk) r.Meldung(kSVNrPartnerFalsch);
  return gespeichert;
}

// Collects the fields of both windows, lets AbrechnungsLauf calculate and store, and writes both
// tables back whether it returns or throws. The return value tells whether the run was stored.
bool TPersForm::BerechnenButonClick() {
  JahrUebernehmen();
  // The ceiling's days are a whole month's unless the run's entry or exit makes them fewer.
  TageMaxSV->SetText("30");
  // The tables are pictures of the controls, so the year and TageMaxSV have to be settled above
  // this line.
  Formularbindung f(*this), z(*lohnarten_);
  PlattformRueckfragen r;
  PersFormLaufdienste d(*this, f.Felder(), r, Stem());
  Laufergebnis e;
  // The master values: the ones waiting beside a value for this run only, else
  // the remembered ones of an employee on file; a new employee's are the fields'.
  Stammbetraege stamm;
  // Three sources follow, each overriding the one before: the field, the remembered value of an
  // employee on file, and the waiting master value. If the user has typed 2100 over a stored 2000,
  // stamm gets 2000 while the table holds 2100. A new employee has no stored value and keeps the
  // field's.
  stamm.gehalt = Steuerelement<gui::Edit>(feld::GehaltEdit)->Text();
  stamm.zulage = Steuerelement<gui::Edit>(feld::ZulageEdit)->Text();
  // Name and remembered value are linked by position; the second bound covers a dnStand_ shorter
  // than the field list.
  if (neueNr_ == 0)
    for (size_t i = 0; i < dnFelder_.size() && i < dnStand_.size(); ++i) {
      if (dnFelder_[i].name == feld::GehaltEdit) stamm.gehalt = dnStand_[i];
      if (dnFelder_[i].name == feld::ZulageEdit) stamm.zulage = dnStand_[i];
    }
  if (stammGehalt_) stamm.gehalt = *stammGehalt_;
  if (stammZulage_) stamm.zulage = *stammZulage_;
  // The flags tell the run that the field already shows a value for one run, which the amounts
  // alone do not say.
  stamm.gehaltNurLauf = stammGehalt_.has_value();
  stamm.zulageNurLauf = stammZulage_.has_value();
  // Resets imLauf_ on each way out, including the rethrow below. It is still set while the tables
  // are written back, so the change handlers started by that see a run in progress.
  struct ImLauf {
    bool& an;
    ~ImLauf() { an = false; }
  } imLauf{imLauf_ = true};
  try {
    e = AbrechnungsLauf(f.Felder(), z.Felder(),
                        {LaufendeAusgabewerte(), Jetzt().jahr, teilGehalt_->TageEdit->Text(), Hersteller().web, stamm},
                        d, r);
  } catch (...) {
    // What the run had changed before the exception is shown all the same; then the error goes on
    // to the caller.
    f.Schreiben();
    z.Schreiben();
    throw;
  }
  f.Schreiben();
  z.Schreiben();
  if (e.berichtsMonat) Zustand().BerichtsMonatVorschlag = *e.berichtsMonat;
  if (e.tageslohnFreigeben) TageslohnButton->SetEnabled(true);
  // Set but not cleared here: if this store fails, a run loaded before is still known as loaded.
  if (e.gespeichert) abrechnungGeladen_ = true;
  // A refused text: its field, to correct it.
  if (!e.textFeld || !FeldFokussieren(*e.textFeld)) PersonalNrComboBox->SetFocus();
  return e.gespeichert;
}

// The question about unsaved edits comes first, then the form is emptied and numbered. The help
// text is optional and stands last, so returning early there takes nothing away from the new
// employee.
void TPersForm::Button1Click() {
  if (!DNVerlassenFragen()) return;
  VersichertenmeldungZuruecksetzen();
  NeuerDNVorbelegen();
  PersonalNrComboBox->SetText("");
  SVNrEdit->SetFocus();
  if (Zustand().NeueDNHinweisZeigen) {
    Zustand().HilfeDateiName = "HinweiseNeueDN.txt";
    // Without the notes shown there is no hint to ask about.
    const auto& hilfe = Befehlstabelle().HilfeAnzeigen;
    // The test for a missing command stands first, because the command must not be called when
    // none has been registered.
    if (BefehlFehlt(bool(hilfe)) || !hilfe("INFO: Neue Dienstnehmer", 20, 20)) return;
    if (!FrageJaNein("Soll dieser Hinweis wieder angezeigt werden?")) {
      Zustand().NeueDNHinweisZeigen = false;
      MeldungZeigen("Der Hinweis wird erst beim nächsten Start von Tessra wieder angezeigt.");
    }
  }
}

// false covers a name without a control and a control that cannot take the focus at the moment;
// the calculation then goes to the pick box instead.
bool TPersForm::FeldFokussieren(const std::string& name) {
  auto* feld = dynamic_cast<gui::Control*>(FindComponent(name));
  if (!feld || !feld->CanFocus()) return false;
  feld->SetFocus();
  return true;
}

// true means that nothing was refused and the caller may go on.
bool TPersForm::TextAblehnungZeigen(const std::optional<TextAbgelehnt>& abgelehnt) {
  if (!abgelehnt) return true;
  MeldungZeigen(abgelehnt->meldung);
  FeldFokussieren(abgelehnt->feld);
  return false;
}

// Returns false for a refused text and true otherwise, even when the lock was busy or the record
// was refused later; DNVerlassenFragen therefore looks at DNGeaendert. The notification data is
// stored first, then the employee under the lock.
bool TPersForm::Button2Click() {
  // Every text of the employee and of his notification data first: a refused
  // one saves neither.
  {
    Formularfelder felder = FelderLesen(*this);
    auto abgelehnt = DNTextePruefen(felder);
    // The second check runs only when the first has found nothing, so the user gets one message at
    // a time.
    if (!abgelehnt) abgelehnt = VersichertenmeldungTextePruefen(felder);
    if (!TextAblehnungZeigen(abgelehnt)) return false;
  }
  VersichertenmeldungSpeichern();
  Formularbindung f(*this);
  // The numbers first: a text that is none ends the save before the lock.
  for (size_t i = 0; i + 5 < LaufZahlenfelder.size(); ++i) f.Felder().Zahl(LaufZahlenfelder[i]);
  Sperren sperre;
  // Only "SPE" is needed, because this save leaves the payroll file alone; deleting and
  // calculating also take "SAB".
  if (!sperre.SetzenOderMelden(Stem(), {"SPE"}, SperrTextDaten)) return true;
  PlattformRueckfragen r;
  DNPruefenUndSpeichern(f.Felder(), r, Behalten());
  sperre.Freigeben();
  // Written back after a refused save as well, so the window shows what the rules changed, such as
  // a reference filled with the personnel number.
  f.Schreiben();
  return true;
}

// Deletes in stages: locks, a count, the question, a count of the runs, then the runs and finally
// the employee. In the counting calls the last argument is false, in the deleting ones true, and
// the number found comes back through anzahl or laeufe.
void TPersForm::Button5Click() {
  auto nr = PersNr();
  if (!nr) return;
  const std::string n = std::to_string(*nr);
  // Deleting runs changes the payroll file: both locks, and only ours are removed.
  Sperren sperren;
  if (!sperren.SetzenOderMelden(Stem(), {"SAB", "SPE"}, SperrTextDaten)) return;
  int anzahl = 0;
  SatzLoeschen(Stem(), "PER", *nr, true, anzahl, false);
  // A number that is not on file, such as the one suggested for a new employee, ends here without
  // a question.
  if (anzahl == 0) return;
  if (!FrageJaNein("Personal Nr. " + n + " wirklich löschen?")) return;
  int laeufe = 0;
  // Runs that could not be counted (the payroll file held past the wait, the user told) are not
  // taken for none: the employee stays with them. No payroll file at all holds none.
  std::error_code f;
  // The file is looked for only after the count has failed. Without a payroll file that failure is
  // no obstacle, and laeufe keeps its 0.
  if (AbrechnungenDNLoeschen(Stem(), "ABR", *nr, false, laeufe, false) != Ergebnis::Erledigt &&
      std::filesystem::exists(Dateiname(Stem(), "ABR"), f))
    return;
  bool geloescht = false;
  if (laeufe == 0) {
    // Both conditions are needed: a call that succeeds with anzahl 0 has found nobody to delete.
    geloescht = SatzLoeschen(Stem(), "PER", *nr, true, anzahl, true) == Ergebnis::Erledigt && anzahl > 0;
  } else if (FrageJaNein("Für den Dienstnehmer mit Personal Nr. " + n + " existieren " + std::to_string(laeufe) +
                         " Abrechnungsdatensätze! Wenn Sie den Dienstnehmer löschen, werden auch die Abrechnungsdaten "
                         "aller Jahre gelöscht und sind nicht mehr verfügbar! Wollen Sie den Dienstnehmer wirklich "
                         "löschen?")) {
    // The runs go first. If they cannot be deleted, the employee stays with them; the reverse
    // order could leave runs whose employee no longer exists.
    if (AbrechnungenDNLoeschen(Stem(), "ABR", *nr, true, laeufe, true) == Ergebnis::Erledigt)
      geloescht = SatzLoeschen(Stem(), "PER", *nr, true, anzahl, true) == Ergebnis::Erledigt && anzahl > 0;
  }
  if (!geloescht) return;
  // Reached only when the record is gone, so a declined or failed deletion keeps the employee's
  // other files.
  DNDateienEntfernen(Stem(), *nr);
  PersonalListeFuellen();
  PersonalNrComboBox->SetText("");
  // The run on screen was deleted with its employee, so it must no longer count as loaded.
  abrechnungGeladen_ = false;
  NeuerDNVorbelegen();
}

void TPersForm::Button6Click() {
  // The key is checked as text and then as numbers before the locks are set, so an incomplete
  // entry never locks the files.
  if (PersNrEdit->Text().empty() || MonatComboBox->Text().empty() || JahrComboBox->Text().empty()) {
    MeldungZeigen("Es ist keine Abrechnung ausgewählt!");
    return;
  }
  auto nr = GanzzahlAusText(PersNrEdit->Text()), m = GanzzahlAusText(MonatComboBox->Text()),
       j = GanzzahlAusText(JahrComboBox->Text()), t = GanzzahlAusText(AbrechngComboBox->Text());
  if (!nr || !m || !j || !t) {
    MeldungZeigen("Es ist keine Abrechnung ausgewählt!");
    return;
  }
  Sperren sperren;
  if (!sperren.SetzenOderMelden(Stem(), {"SAB", "SPE"}, SperrTextDaten)) return;
  int anzahl = 0;
  // With the seventh argument false this counts; 0 means that the run on screen has not been
  // stored, and there is nothing to ask.
  AbrechnungLoeschen(Stem(), "ABR", *nr, *m, *j, *t, false, anzahl, true);
  if (anzahl == 0) return;
  if (!FrageJaNein("Abrechnung mit PersNr: " + PersNrEdit->Text() + " Monat: " + MonatComboBox->Text() +
                   " Jahr: " + JahrComboBox->Text() + " Teilabrechnung: " + AbrechngComboBox->Text() +
                   " wirklich löschen?"))
    return;
  if (AbrechnungLoeschen(Stem(), "ABR", *nr, *m, *j, *t, true, anzahl, true) == Ergebnis::Erledigt && anzahl > 0) {
    abrechnungGeladen_ = false;  // the next calculation of this key is a new run
    AbrechnungsfelderLoeschen();
  }
}

// The key shown is settled first (month, year, partial run 0), then exactly
// that run is loaded, so that a calculation stores under the key on screen.
void TPersForm::Periodenwechsel(gui::ComboBox* feld) {
  // feld tells what set off the change, null standing for the button with the current month. A
  // month change leaves a year still being typed to JahrUebernehmen; a picked year and the button
  // settle it.
  if (feld != MonatComboBox) jahrGetippt_ = false;
  InfoPanel1Schliessen();
  InfoPanel2Schliessen();
  gui::Edit* ecard = Steuerelement<gui::Edit>(feld::ServiceEntgelt_eCardEdit);
  // A month change takes back the yellow that the November reminder may have left.
  if (feld == MonatComboBox) ecard->SetColor(gui::clWhite);
  // A year alone is no period, so January is filled in; the load below needs both.
  if (feld == JahrComboBox && MonatComboBox->Text().empty()) MonatComboBox->SetText("1");
  TageMaxSV->SetText("30");
  const int ausgabe = AusgabeJahr();
  if (feld == MonatComboBox) {
    // "7" stays 7; "13" is out of range, an empty box gives 0, and both become 1.
    int m = GanzzahlAusText(NurZiffern(MonatComboBox->Text())).value_or(0);
    MonatComboBox->SetText(std::to_string(m < 1 || m > 12 ? 1 : m));
  } else if (feld == JahrComboBox) {
    std::string z = NurZiffern(JahrComboBox->Text());
    // More than six digits are not converted: 2101 stands for too large and is clamped to 2100.
    // "24" ends at the lower bound ausgabe. std::clamp requires that ausgabe is not above 2100.
    int j = z.size() > 6 ? 2101 : GanzzahlAusText(z).value_or(0);
    JahrComboBox->SetText(std::to_string(std::clamp(j, ausgabe, 2100)));
  } else {
    Zeitpunkt heute = Jetzt();
    // If the clock is still before the year ausgabe, January of that year is the earliest period
    // that can be chosen.
    if (heute.jahr < ausgabe) {
      JahrComboBox->SetText(std::to_string(ausgabe));
      MonatComboBox->SetText("1");
    } else {
      JahrComboBox->SetText(std::to_string(heute.jahr));
      MonatComboBox->SetText(std::to_string(heute.monat));
    }
  }
  // From here month and year are settled. The partial run goes to 0 before the load, which reads
  // it from its box, and the fields are emptied before they are filled.
  TeilabrechnungSetzen("0");
  StammwerteZurueck();
  AbrechnungsfelderLoeschen();
  AbrechnungLaden();
  PersonalNrComboBox->SetText("");
  Button4->SetEnabled(true);
  TageslohnButton->SetEnabled(false);
  // Tested after the load, so a stored November run that already holds the fee gives no reminder.
  // NurZiffern turns "0,00" into "000", in which no other digit is found; an empty field and a
  // written zero therefore both count as missing.
  if (feld == MonatComboBox && MonatComboBox->Text() == "11" &&
      NurZiffern(ecard->Text()).find_first_not_of('0') == std::string::npos) {
    MeldungZeigen("Hinweis: Mit der Abrechnung November ist das Service-Entgelt für die e-card zu verrechnen "
                  "(ausgen. geringf. Beschäftigte u.a.)");
    ecard->SetColor(gui::clYellow);
  }
}

// The number is remembered beside the box, because the user can type into the box and
// AbrechngComboBoxChange needs the last accepted number to go back to.
void TPersForm::TeilabrechnungSetzen(const std::string& nummer) {
  teilabrechnung_ = nummer;
  AbrechngComboBox->SetText(nummer);
}

// Only the main run 0 and the partial run 1 exist. Another number is refused with what to do
// instead: loading run 1 in its place would let the next "Berechnen" overwrite the payment it
// holds. The run on screen stays as it is.
void TPersForm::AbrechngComboBoxChange() {
  // "01" is read as 1 and shown as "1" below; an empty box and "2" are both refused.
  auto n = GanzzahlAusText(NurZiffern(AbrechngComboBox->Text()));
  if (!n || *n > 1) {
    AbrechngComboBox->SetText(teilabrechnung_);
    MeldungZeigen(kNurEineTeilabrechnung);
    return;
  }
  TeilabrechnungSetzen(std::to_string(*n));
  StammwerteZurueck();
  AbrechnungsfelderLoeschen();
  AbrechnungLaden();
  PersonalNrComboBox->SetText("");
}

void TPersForm::PersonalNrComboBoxChange() {
  // Set while the pick is cleared below, so a change event from that clearing does not start the
  // question again.
  if (auswahlVerwerfen_) return;
  // Text typed without "| Nr. " gives no number and loads nobody; the handler for Enter takes care
  // of it.
  auto nr = NummerAusListentext(PersonalNrComboBox->Text());
  if (nr && !DNVerlassenFragen()) {
    // The shown employee stays with his run as it is: the box only forgets the pick.
    auswahlVerwerfen_ = true;
    PersonalNrComboBox->SetText("");
    auswahlVerwerfen_ = false;
    return;
  }
  TageMaxSV->SetText("30");
  TeilabrechnungSetzen("0");
  if (nr) DNLaden(*nr);
}

// Enter after a personnel number typed into the pick box loads that employee
// (an entry of the list was loaded when it was chosen).
void TPersForm::PersonalNrComboBoxKeyPress(char32_t& taste) {
  if (taste != '\r') return;
  // Clearing the key keeps Enter from being processed any further.
  taste = 0;
  const std::string text = Getrimmt(PersonalNrComboBox->Text());
  if (text.empty()) return;
  const std::optional<int32_t> ausListe = NummerAusListentext(text);
  std::optional<int32_t> nr = ausListe;
  // Digits alone count as a personnel number. A name or a mixed text gives none, so vorhanden
  // stays false and the message below appears.
  if (!nr && text.find_first_not_of("0123456789") == std::string::npos) nr = GanzzahlAusText(text);
  bool vorhanden = false;
  if (nr && NummerVorhanden(Stem(), "PER", *nr, vorhanden) != Ergebnis::Erledigt) return;  // the store said why
  if (!vorhanden) {
    MeldungZeigen("Kein Dienstnehmer mit dieser PersonalNr vorhanden!");
    return;
  }
  // vorhanden can be true only when there was a number, so nr holds a value here.
  if (!ausListe && DNVerlassenFragen()) DNLaden(*nr);
}

void TPersForm::JahrUebernehmen() {
  // Does nothing without a typed year, so a handler that depends on the period can call it first
  // without reloading the run.
  if (!jahrGetippt_) return;
  jahrGetippt_ = false;
  Periodenwechsel(JahrComboBox);
}

// Resets what belonged to the previous number and refreshes the marks for folder and notes. It
// also runs when the program sets the number, not just for the user.
void TPersForm::PersNrEditChange() {
  for (const char* c : ZuAbschlaegeCodes) Steuerelement<gui::CheckBox>(std::string(c) + "_CB")->SetChecked(false);
  TeilabrechnungSetzen("0");
  JSmanuellCB->SetWidth(12);
  JSmanuellCB->SetColor(gui::clWhite);
  JSmanuellCB->SetChecked(false);
  xLabel->Hide();
  TageMaxSV->SetText("30");
  const std::string n = PersNrEdit->Text();
  std::error_code fehler;
  // With a stem X and the number 12 these are the folder X_PersNr_12 and the file
  // X_PersNr_12_Notizen.TXT. The error code keeps an unreachable path from throwing; it counts as
  // absent, and the label stays grey.
  const bool ordner = std::filesystem::is_directory(Stem() + "_PersNr_" + n, fehler);
  const bool notizen = std::filesystem::exists(Stem() + "_PersNr_" + n + "_Notizen.TXT", fehler);
  LabelOrdner->SetFontColor(ordner ? gui::Farbe(128) : gui::clGray);
  LabelNotizen->SetFontColor(notizen ? gui::Farbe(128) : gui::clGray);
}

// Loads the first existing number from `von` towards `bis` (inclusive).
void TPersForm::ErstesVorhandenes(int32_t von, int32_t bis, int schritt) {
  // One reading of the file serves the whole search, instead of one access for each number tried.
  // No value means that the file could not be read, which is not the same as an empty list.
  auto alle = PersonalNamenLesen(Stem(), "PER");
  if (!alle) {
    MeldungZeigen(MELDUNG_DATEI_BELEGT);
    return;
  }
  std::vector<int32_t> nummern;
  nummern.reserve(alle->size());
  for (const auto& [nr, name] : *alle) nummern.push_back(nr);
  auto nr = ErsteVorhandeneNummer(von, bis, schritt, std::move(nummern));
  // The question is asked only when there is an employee to go to, so a search without a result
  // does not trouble the user about edits.
  if (nr && DNVerlassenFragen()) DNLaden(*nr);
}

void TPersForm::SpeedButton17Click() {
  int32_t n = 0;
  // n is the next free number, so the search needs to go no higher than n - 1, and n <= 1 means
  // that nobody is stored. The other three buttons make the same test.
  if (NaechsteNummer(Stem(), "PER", n) != Ergebnis::Erledigt || n <= 1) return;
  ErstesVorhandenes(1, n - 1, 1);
}

void TPersForm::SpeedButton16Click() {
  int32_t n = 0;
  if (NaechsteNummer(Stem(), "PER", n) != Ergebnis::Erledigt || n <= 1) return;
  auto c = GanzzahlAusText(PersNrEdit->Text());
  // Number 1 has nobody before it. With 7 on screen the search runs from 6 down to 1 and takes the
  // first that exists, so gaps are skipped.
  if (!c || *c - 1 <= 0) return;
  ErstesVorhandenes(*c - 1, 1, -1);
}

void TPersForm::SpeedButton15Click() {
  int32_t n = 0;
  if (NaechsteNummer(Stem(), "PER", n) != Ergebnis::Erledigt || n <= 1) return;
  auto c = GanzzahlAusText(PersNrEdit->Text());
  // With n = 10 and 8 on screen the search covers just 9, and with 9 it stops here. A new employee
  // shows n itself and has nobody after him either.
  if (!c || *c + 1 >= n) return;
  ErstesVorhandenes(*c + 1, n - 1, 1);
}

void TPersForm::SpeedButton18Click() {
  int32_t n = 0;
  if (NaechsteNummer(Stem(), "PER", n) != Ergebnis::Erledigt || n <= 1) return;
  // n - 1 is tried directly without a search; DNLaden returns by itself if that number is not on
  // file.
  if (DNVerlassenFragen()) DNLaden(n - 1);
}

void TPersForm::SpeedButton24Click() {
  // The other window takes its key from the boxes, so a typed year has to be settled before it
  // opens.
  JahrUebernehmen();
  if (Getrimmt(FamNameEdit->Text()).empty() || Getrimmt(MonatComboBox->Text()).empty() ||
      Getrimmt(JahrComboBox->Text()).empty()) {
    MeldungZeigen("Wählen Sie bitte vorher einen Dienstnehmer und Zeitraum aus!");
    return;
  }
  lohnarten_->ShowModal();
}

}  // namespace tessra

namespace tessra {

// Runs before each showing, because the window object is kept while the employer and his employee
// file may change in between. List, suggested number and heading are therefore read afresh.
void TPersForm::ZumZeigenVorbereiten() {
  PersonalListeFuellen();
  NeuerDNVorbelegen();
  DG_Label->SetCaption(Zustand().DGKurzname);
}

// The window is created elsewhere, and without it the call does nothing. ShowModal returns when
// the window has been closed; the payroll fields are cleared after that, so the hidden window
// keeps no amounts of the last run.
void PersFormZeigen() {
  TPersForm* f = PersForm();
  if (!f) return;
  f->ZumZeigenVorbereiten();
  f->ShowModal();
  f->AbrechnungsfelderLoeschen();
}

}  // namespace tessra
