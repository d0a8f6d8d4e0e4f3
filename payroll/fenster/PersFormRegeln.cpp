// The employee window's input rules and field hints, its info pictures, the
// status line and the per-employee notes, document folder and advance and
// expense texts.
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "payroll/fach/AbrechnungBindung.h"
#include "payroll/fach/Feldhinweise.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/PersonalBindung.h"
#include "payroll/fenster/PersForm.h"
#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "platform/Text1252.h"
#include "platform/Uhr.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "store/Personal.h"

namespace tessra {

namespace {

namespace fs = std::filesystem;

// Leaving amount, hour, day and rate fields: only number characters stay, and
// a text that still is no number is said so (the text stays for correcting).
const char* const kBetragsfelder[] = {
    feld::SonderzahlungEdit, feld::SZSVfreiEdit, feld::SonstSZEdit, feld::SonstSZSVEdit, feld::SonstSZLSTEdit,
    feld::NormalstundenEdit, feld::MehrstundenEdit, feld::Ueberstunden50Edit, feld::Ueberstunden75Edit,
    feld::Ueberstunden100Edit, feld::Ueberstunden200Edit, feld::davonNachtZuschl, feld::UrlaubstundenEdit,
    feld::FehlstundenEdit, feld::ServiceEntgelt_eCardEdit, feld::BMVGbetragEdit, feld::MVzuschlagEdit,
    feld::BMVGUebertragungsBetragEdit, feld::AufrollungEdit, feld::TeilentgeltEdit, feld::TageTeilentgeltEdit,
    feld::beitrGrundlVorAltZeilzEdit, feld::SpesenersatzEdit, feld::VorschussEdit, feld::UrlaubsAnspruchEdit,
    feld::GehaltEdit, feld::StundenlohnEdit, feld::MehrstdSatzEdit, feld::MehrstdZuschlagEdit, feld::ZulageEdit,
    feld::SVFreibetrEdit, feld::FreibetragEdit, feld::SachbezuegeEdit, feld::DbDzKommStFreierBetragEdit,
    feld::ZukunftssicherungEdit, feld::AuslPensDGEdit, feld::LandarbFreiEdit, feld::SonstSteuerfrEdit,
    feld::freiwillBeitrEdit, feld::FreibetrLtMitteilgEdit, feld::NormArbeitszeitEdit, feld::AMPFG_SVGrundlageEdit,
    feld::AMPFG_RueckVerrBetragEdit, feld::AMPFG_RueckVerrBetrag_SZEdit, feld::AMPFG_SVGrundlage_SZEdit,
    feld::ExekutionEdit, feld::KommPlusEdit,
    // the special cases of the mBGM
    feld::UU_BeitrGrdlUnbezUrlaubEdit, feld::KuLkWfMinderungEdit, feld::SA_SZ_AltersteilzeitEdit,
    feld::SW_DiffBeitrGrundlEdit, feld::EH_DiffBeitrGrundlEdit};

std::string KeineZahl(const std::string& text, bool ganzzahl) {
  return "'" + text + "' ist kein gültiger " + (ganzzahl ? "Integerwert" : "Fließkommawert");
}

// Runs `danach` after what the slot already does.
void Anhaengen(std::function<void()>& slot, std::function<void()> danach) {
  slot = [vorher = std::move(slot), danach = std::move(danach)] {
    if (vorher) vorher();
    danach();
  };
}

// The 60th birthday from the SV number's date part (TTMMJJ; 30 and above are 19xx).
bool SechzigErreicht(const std::string& svnr, const Zeitpunkt& heute) {
  if (svnr.size() != 10) return false;
  auto tag = GanzzahlAusText(svnr.substr(4, 2)), monat = GanzzahlAusText(svnr.substr(6, 2)),
       jahr = GanzzahlAusText(svnr.substr(8, 2));
  if (!tag || !monat || !jahr) return false;
  const int geburt = ((*jahr >= 30 ? 1900 : 2000) + *jahr) * 10000 + *monat * 100 + *tag;
  return heute.jahr * 10000 + heute.monat * 100 + heute.tag >= geburt + 600000;
}

constexpr gui::Farbe kBerechnet = gui::clBtnFace, kEinzugeben = gui::clWindow;

}  // namespace

void TPersForm::StatusHinweis(const std::string& text) { StatusBar1->SetSimpleText(text); }

void TPersForm::RegelnBinden() {
  auto E = [this](const char* n) { return Steuerelement<gui::Edit>(n); };
  auto C = [this](const char* n) { return Steuerelement<gui::CheckBox>(n); };

  for (const char* n : kBetragsfelder) {
    gui::Edit* e = E(n);
    Anhaengen(e->OnExit, [e] {
      e->SetText(NurBetragszeichen(e->Text()));
      if (!ZahlAusText(e->Text())) MeldungZeigen(KeineZahl(e->Text(), false));
    });
  }
  gui::Edit* sonstSV = E(feld::SonstSZSVEdit);
  Anhaengen(sonstSV->OnExit, [sonstSV] {
    auto z = ZahlAusText(sonstSV->Text());
    if (z && !z->IstNull())
      MeldungZeigen("Achtung: dieser SV-Betrag für sonstige Sonderzahlungen ist nicht in SV-Berichten und mBGM "
                    "enthalten und wäre gesondert an die SV zu melden!");
  });
  for (const char* n : {feld::AuslandsTaetEdit, feld::KrankenschEdit}) {
    gui::Edit* e = E(n);
    e->OnChange = [e] {
      e->SetText(NurBetragszeichen(e->Text()));
      if (!ZahlAusText(e->Text())) MeldungZeigen(KeineZahl(e->Text(), false));
    };
  }
  gui::Edit* fiktiv = E(feld::fiktiveBMGedit);
  fiktiv->OnChange = [fiktiv] { fiktiv->SetText(NurBetragszeichen(fiktiv->Text())); };
  // Social-insurance days are whole days: what is shown is what is stored.
  gui::Edit* svTage = E(feld::SV_Lohn_TageEdit);
  svTage->OnChange = [this, svTage] {
    svTage->SetText(NurBetragszeichen(svTage->Text()));
    teilGehalt_->TageUebernehmen(svTage->Text());
  };
  svTage->OnExit = [svTage] {
    if (GanzzahlAusText(svTage->Text())) return;
    MeldungZeigen(KeineZahl(svTage->Text(), true));
    svTage->SetFocus();
    svTage->SelectAll();
  };

  // Digit fields.
  SVNrEdit->OnChange = [this, C] {
    if (!SVNrEdit->Text().empty()) SVNrEdit->SetText(NurZiffern(SVNrEdit->Text()));
    gui::CheckBox* sechzig = C(feld::ueberSechzigCheckBox);
    if (SechzigErreicht(SVNrEdit->Text(), Jetzt()) && !sechzig->Checked()) {
      MeldungZeigen("HINWEIS: DN Alter ab 60! Bitte überprüfen Sie die Einstellungen und klicken Sie auf "
                    "\"Speichern\"!");
      sechzig->SetChecked(true);
    }
  };
  gui::Edit* partner = E(feld::AustrittsDatumEdit);
  partner->OnChange = [partner] {
    if (!partner->Text().empty()) partner->SetText(NurZiffern(partner->Text()));
  };
  for (const char* n : {feld::GeburtsdatenEdit, feld::PLZEdit, feld::TageMaxSV, feld::UrlaubsersatzTageEdit}) {
    gui::Edit* e = E(n);
    e->OnChange = [e] { e->SetText(NurZiffern(e->Text())); };
  }
  TageMaxSV->OnExit = [this] {
    auto n = GanzzahlAusText(TageMaxSV->Text());
    if (!n) {
      MeldungZeigen(KeineZahl(TageMaxSV->Text(), true));
      return;
    }
    if (*n < 1) {
      MeldungZeigen("Anzahl Tage mindestens 1");
      TageMaxSV->SetText("1");
    } else if (*n > 30) {
      MeldungZeigen("Anzahl Tage maximal 30");
      TageMaxSV->SetText("30");
    }
  };
  gui::Edit* kinder = E(feld::AnzahlKinderEdit);
  kinder->OnExit = [kinder] {
    kinder->SetText(NurZiffern(kinder->Text()));
    if (!GanzzahlAusText(kinder->Text())) MeldungZeigen(KeineZahl(kinder->Text(), true));
  };
  for (const char* n : {feld::gehoertZuStandortEdit, feld::SVtraegerEdit}) {
    gui::Edit* e = E(n);
    e->OnExit = [e] { e->SetText(NurZiffern(e->Text())); };
  }
  // No text longer than its place in the record: the window takes no more characters than that
  // (the remarks say so themselves when they grow too long, and saving refuses a text too long).
  for (const std::vector<Textfeld>& felder : {DNTextfelder(), AbrechnungsTextfelder()})
    for (const Textfeld& t : felder) {
      if (std::string_view(t.name) == feld::BemerkungenEdit) continue;
      gui::Komponente* k = FindComponent(t.name);
      if (auto* e = dynamic_cast<gui::Edit*>(k))
        e->SetMaxLength(int(t.kapazitaet));
      else if (auto* c = dynamic_cast<gui::ComboBox*>(k))
        c->SetMaxLength(int(t.kapazitaet));
    }
  for (const char* n : {feld::KostenstelleEdit, feld::ArtDesLohnzettelsEdit}) {
    gui::Edit* e = E(n);
    e->SetMaxLength(2);
    e->OnExit = [e] {
      e->SetText(NurZiffern(e->Text()));
      if (GanzzahlAusText(e->Text()).value_or(100) > 99) e->SetText("99");
    };
  }
  gui::Edit* stellung = E(feld::SozialeStellungEdit);
  stellung->SetMaxLength(2);
  gui::CheckBox* arbeiterNeu = C(feld::ArbeiterCheckBoxNeu);
  stellung->OnExit = [stellung, arbeiterNeu] {
    stellung->SetText(NurZiffern(stellung->Text()));
    if (stellung->Text() == "3" && arbeiterNeu->Checked())
      MeldungZeigen("Hinweis: Soziale Stellung 3 = Angestellter und Checkbox \"Arbeiter\" angehakt, ist nicht "
                    "plausibel.");
    const std::string t = stellung->Text();
    if (t != "1" && t != "2" && t != "3") {
      MeldungZeigen("Hinweis: Soziale Stellung ist nicht plausibel. Wählen Sie bitte 1 = Lehrling, 2 = Arbeiter "
                    "oder 3 = Angestellte.");
      stellung->SetText("2");
      stellung->SetFocus();
      stellung->SelectAll();
    }
  };
  arbeiterNeu->OnExit = [stellung, arbeiterNeu] {
    if (stellung->Text() == "3" && arbeiterNeu->Checked())
      MeldungZeigen("Hinweis: Soziale Stellung 3 = Angestellter und Checkbox \"Arbeiter\" angehakt ist nicht "
                    "plausibel.");
  };

  // Remarks: the limit is said once while the text stays too long.
  gui::Edit* bemerkung = E(feld::BemerkungenEdit);
  bemerkung->OnChange = [this, bemerkung] {
    const bool zuLang = Zeichenzahl(bemerkung->Text()) > 100;
    if (zuLang && !bemerkungZuLang_) MeldungZeigen("Maximale Textlänge im Feld Bemerkung ist 100 Zeichen!");
    bemerkungZuLang_ = zuLang;
  };
  // A leading blank typed into a name or address field is taken out again;
  // the rest of the text stays.
  for (auto [n, text] : {std::pair{feld::FamNameEdit, "1. Zeichen im Namen darf kein Leerzeichen sein!"},
                         {feld::VornameEdit, "1. Zeichen im Namen darf kein Leerzeichen sein!"},
                         {feld::StrasseEdit, "1. Zeichen in diesem Feld darf kein Leerzeichen sein!"},
                         {feld::OrtEdit, "1. Zeichen in diesem Feld darf kein Leerzeichen sein!"}}) {
    gui::Edit* e = E(n);
    Anhaengen(e->OnChange, [e, text = std::string(text)] {
      if (!e->Focused() || e->Text().empty() || e->Text()[0] != ' ') return;
      MeldungZeigen(text);
      e->SetText(e->Text().substr(e->Text().find_first_not_of(' ') == std::string::npos
                                      ? e->Text().size()
                                      : e->Text().find_first_not_of(' ')));
    });
  }
  Anhaengen(FamNameEdit->OnChange, [this] { InfoPanel1Schliessen(); });

  // Exactly one of salary and hourly wage.
  gui::CheckBox* arbeiter = C(feld::ArbeiterCheckBox);
  arbeiter->OnClick = [this, arbeiter] { AngestellterCheckBox->SetChecked(!arbeiter->Checked()); };
  AngestellterCheckBox->OnClick = [this, arbeiter] { arbeiter->SetChecked(!AngestellterCheckBox->Checked()); };

  // Computed fields look different from the ones the user fills.
  gui::CheckBox* lst = C(feld::LstBerechnen);
  lst->OnClick = [E, lst] {
    for (const char* n : {feld::LohnsteuerBetragEdit, feld::GrundlageLSTEdit, feld::LstSZ, feld::GrundlLstSZ})
      E(n)->SetColor(lst->Checked() ? kBerechnet : kEinzugeben);
  };
  gui::CheckBox* ampfg = C(feld::AMPFGautoCheckBox);
  ampfg->OnClick = [E, ampfg] {
    for (const char* n : {feld::AMPFG_RueckVerrGruppeEdit, feld::AMPFG_RueckVerrGruppe_SZEdit,
                          feld::AMPFG_RueckVerrBetragEdit, feld::AMPFG_RueckVerrBetrag_SZEdit,
                          feld::AMPFG_SVGrundlageEdit, feld::AMPFG_SVGrundlage_SZEdit})
      E(n)->SetColor(ampfg->Checked() ? kBerechnet : kEinzugeben);
    if (!ampfg->Checked())
      MeldungZeigen("ACHTUNG: bei manueller Eingabe sind auch die Codes einzutragen: N25a = 3 %, N25b = 2 %, "
                    "N25c = 1 %, N25d = 1,2 %, N25e = 0,2 % - bzw. wenn keine ALV, Codes zu entfernen und Beträge "
                    "auf 0 zu setzen");
  };
  for (const char* n : {feld::AMPFG_RueckVerrGruppeEdit, feld::AMPFG_RueckVerrGruppe_SZEdit}) {
    gui::Edit* e = E(n);
    e->OnExit = [e] {
      e->SetText(Getrimmt(e->Text()));
      const std::string t = e->Text();
      if (t.empty() || t == "N25a" || t == "N25b" || t == "N25c" || t == "N25d" || t == "N25e") return;
      MeldungZeigen("Die Beitragsgruppe ist nicht gültig! - Geben Sie einen der folgende Werte ein (N25a N25b N25c "
                    "N25d N25e) oder entfernen Sie alle Zeichen aus dem Feld!");
      e->SetFocus();
    };
  }
}

void TPersForm::HinweiseBinden() {
  for (const auto& [name, hinweis] : Feldhinweise(AusgabeJahr())) {
    gui::Control* c = Steuerelement<gui::Control>(name);
    c->SetHint(hinweis);
    c->SetShowHint(name != feld::Ueberstunden75Edit && name != feld::ExekutionEdit);
    std::function<void()> vorher;
    if (name == feld::SVNrEdit || name == feld::ZulageEdit || name == feld::FamNameEdit)
      vorher = [this] { InfoPanel1Schliessen(); };
    if (name == feld::NormalstundenEdit) vorher = [this] { InfoPanel2Schliessen(); };
    Anhaengen(c->OnEnter, [this, vorher, text = "Hinweis: " + hinweis] {
      if (vorher) vorher();
      StatusHinweis(text);
    });
  }
  for (const auto& name : FelderOhneHinweis())
    Anhaengen(Steuerelement<gui::Control>(name)->OnEnter, [this] { StatusHinweis(""); });
  Anhaengen(Steuerelement<gui::Control>(feld::AuszahlungsbetragEdit)->OnEnter,
            [this] { StatusHinweis(kAuszahlungHinweis); });
  // The warning follows the clerk's tick of »geringf.Besch.«: a box shown as the click's press
  // gave it the focus took the click, and the box stayed empty.
  gui::CheckBox* geringf = Steuerelement<gui::CheckBox>(feld::GeringfCheckBox);
  Anhaengen(geringf->OnClick, [geringf] {
    if (geringf->Focused() && geringf->Checked()) MeldungZeigen(kGeringfuegigWarnung);
  });
  // Fields that widen while they are worked in and take their place again when left, the same for
  // every employee (»Ein-/Austritt« is wide enough as it stands).
  for (auto [name, breit] : {std::pair{feld::BemerkungenEdit, 230}, {feld::SonderZlgComboBox, 114},
                             {feld::SZSVfreiTextEdit, 110}, {feld::SonstSZTextEdit, 110}}) {
    gui::Control* c = Steuerelement<gui::Control>(name);
    Anhaengen(c->OnEnter, [c, breit] {
      c->SetWidth(breit);
      c->BringToFront();
    });
    Anhaengen(c->OnExit, [c, schmal = c->Width()] { c->SetWidth(schmal); });
  }
  Anhaengen(BeitragsgruppeComboBox->OnEnter, [this] {
    if (!(mBGMPanel->Visible() && mBGMPanel->Width() <= 200)) BeitragsgruppeComboBox->SetWidth(130);
  });
}

// The info pictures slide shut to the right in twenty steps.
void TPersForm::InfoPanelSchliessen(gui::Panel* p, int links, int breite, int schritt, int schrittLinks) {
  if (!p->Visible()) return;
  for (int i = 1; i <= 20; ++i) {
    p->SetBounds(links + schrittLinks * i, p->Top(), std::max(0, breite - schritt * i), p->Height());
    p->Repaint();
  }
  p->Hide();
}

void TPersForm::InfoPanel1Schliessen() { InfoPanelSchliessen(Panel1, 0, 341, 15, 15); }
void TPersForm::InfoPanel2Schliessen() { InfoPanelSchliessen(Panel2, 349, 441, 20, 20); }

void TPersForm::SpeedButton19Click() {
  JahrUebernehmen();
  auto m = GanzzahlAusText(MonatComboBox->Text()), j = GanzzahlAusText(JahrComboBox->Text());
  if (!m || !j) {
    MeldungZeigen("Wählen Sie bitte vorher einen Abrechnungszeitraum aus!");
    return;
  }
  BefehlAusfuehren(Befehlstabelle().ListeOhneAbrechnung, Stem(), *m, *j);
}

// The files of the shown employee carry his checked number, and only an
// employee on file has them: a new, unsaved number would hand them to
// whoever is saved under it later.
std::optional<std::string> TPersForm::DNDateiname(const std::string& vorNummer, const std::string& nachNummer) const {
  auto nr = PersNr();
  bool vorhanden = false;
  if (!nr || NummerVorhanden(Stem(), "PER", *nr, vorhanden) != Ergebnis::Erledigt) return std::nullopt;
  if (!vorhanden) {
    MeldungZeigen("Speichern Sie bitte zuerst den Dienstnehmer!");
    return std::nullopt;
  }
  return vorNummer + std::to_string(*nr) + nachNummer;
}

namespace {

// Creates the text file when it is missing; false (with a message) when it cannot be written.
bool TextdateiAnlegen(const std::string& name, const std::string& inhalt) {
  // Created exclusively: a link planted at the name is never written through.
  int fehler = DateiNeuAnlegen(name, Nach1252(inhalt));
  if (fehler == EEXIST) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
    MeldungZeigen(KeineGewoehnlicheDateiText(name));
    return false;
  }
  if (fehler != 0) {
    MeldungZeigen("Die Datei " + name + " kann nicht angelegt werden.");
    return false;
  }
  return true;
}

std::string Gekuerzt(const std::string& s, size_t n) { return s.size() > n ? s.substr(0, n) : s; }

}  // namespace

void TPersForm::LabelNotizenClick() {
  auto name = DNDateiname(Gekuerzt(Stem() + "_PersNr_", 21), "_Notizen.TXT");
  if (!name) return;
  LabelNotizen->SetFontColor(gui::Farbe(128));
  if (!TextdateiAnlegen(*name, "Meine Notizen zu Personal-Nr. " + std::to_string(*PersNr()) + " Firma: " + Stem() +
                                   ": \r\n"))
    return;
  DateiAusfuehren("varnTEdit.exe", {*name});
}

void TPersForm::LabelOrdnerClick() {
  auto name = DNDateiname(Gekuerzt(Stem() + "_PersNr_", 21), "");
  if (!name) return;
  LabelOrdner->SetFontColor(gui::Farbe(128));
  std::error_code f;
  if (!OrdnerAnlegen(*name, f)) {
    MeldungZeigen(OrdnerFehlerText(*name, f));
    return;
  }
  DateiAusfuehren("explorer.exe", {*name});
  if (Dienste().zwischenablage) Dienste().zwischenablage->SetzeText(fs::absolute(*name, f).string());
}

void TPersForm::Label56Click() {
  auto name = DNDateiname(Gekuerzt(Stem() + "_", 14), "_Vorschuss.TXT");
  if (name && TextdateiAnlegen(*name, "Vorschuss: ")) DateiAusfuehren(*name);
}

void TPersForm::Label55Click() {
  auto name = DNDateiname(Gekuerzt(Stem() + "_", 14), "_Spesen.TXT");
  if (name && TextdateiAnlegen(*name, "Spesenersatz: ")) DateiAusfuehren(*name);
}

// The employee's notes, advance and expense texts go with him; his document
// folder too when empty, otherwise it is kept under a name no new employee gets.
void DNDateienEntfernen(const std::string& stem, int32_t nr) {
  std::error_code f;
  const std::string n = std::to_string(nr), lang = Gekuerzt(stem + "_PersNr_", 21), kurz = Gekuerzt(stem + "_", 14);
  for (const std::string& datei : {lang + n + "_Notizen.TXT", kurz + n + "_Vorschuss.TXT", kurz + n + "_Spesen.TXT"})
    fs::remove(datei, f);
  const std::string ordner = lang + n;
  if (!fs::is_directory(ordner, f)) return;
  if (fs::is_empty(ordner, f)) {
    fs::remove(ordner, f);
    return;
  }
  const Zeitpunkt t = Jetzt();
  char stempel[32];
  std::snprintf(stempel, sizeof stempel, "_geloescht_%04d%02d%02d%02d%02d%02d", t.jahr, t.monat, t.tag, t.stunde,
                t.minute, t.sekunde);
  fs::rename(ordner, ordner + stempel, f);
}

}  // namespace tessra
