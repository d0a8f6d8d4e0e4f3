#pragma once
// "Dienstnehmer und Abrechnungsdaten": the employees of the current employer
// and the payroll run of the chosen month. Its controls are named like the
// calculation's fields (payroll/fach/Feldnamen.h); the handlers hand them to the
// record bindings and the calculation run as one field table.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payroll/fach/Berechnungslauf.h"
#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Rueckfragen.h"
#include "payroll/fenster/PersFormLohnarten.h"
#include "payroll/fenster/SonderzahlungForm.h"
#include "payroll/fenster/TagesLohnsteuerForm.h"
#include "payroll/fenster/TeilGehaltForm.h"
#include "payroll/fenster/UrlaubsAbfindungForm.h"
#include "platform/Komponenten.h"
#include "store/PersonalSatz.h"

namespace tessra {

class TPersForm : public gui::Form {
 public:
  TPersForm();
  ~TPersForm() override;

  // Heading bar and selection.
  gui::Label *DG_Label, *AbrechnInfoLabel, *LabelNotizen, *LabelOrdner, *LandarbFrei, *xLabel;
  gui::ComboBox *PersonalNrComboBox, *MonatComboBox, *JahrComboBox, *AbrechngComboBox, *BeitragsgruppeComboBox,
      *SonderZlgComboBox;
  gui::Edit *PersNrEdit, *FamNameEdit, *SVNrEdit, *mBSGRedit, *LandarbFreiEdit, *TageMaxSV;
  gui::CheckBox *AngestellterCheckBox, *JSmanuellCB;
  gui::SpeedButton *SpeedButton4, *SpeedButton15, *SpeedButton16, *SpeedButton17, *SpeedButton18, *SpeedButton21,
      *SpeedButton22, *SpeedButton23, *SpeedButton24;
  gui::Button *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *BerechnenButon, *TageslohnButton;
  gui::BitBtn* BitBtn1;
  gui::Panel *DnEldaPanel, *mehrPanel, *ZuAbschlaegePanel, *Umlagen, *SonderFaellePanel;
  gui::StatusBar* StatusBar1;
  // The two info pictures over the empty columns at the first opening.
  gui::Panel *Panel1, *Panel2;
  gui::SpeedButton* SpeedButton19;
  // mBGM classification and its pick panels.
  gui::Panel *mBGMPanel, *HBgrPanel, *ErgaenzHilfePanel;
  gui::Edit *mERGBedit, *mVERGedit, *VonDatumEdit, *BisDatumEdit, *mREFVedit, *mREFUedit, *letzteReferenzZahlEdit;
  gui::Label *Label10, *Label220, *Label223, *Label232;
  // The notification panel.
  gui::ComboBox* ComboBox1;
  gui::Edit* DN_Satzart;
  // Side menu and its toggles.
  gui::Panel* MenuePanel;
  gui::Label *Label172, *Label191, *Label193;
  // Extra fields for the annual wage slip and the family bonus.
  gui::Panel* PendlerEuroInfo;
  gui::CheckBox* CheckBox32;
  // Manual annual sixth and the supplement aids.
  gui::Edit* JahressechstelEdit;
  gui::SpeedButton* J6manuellBerechnen;
  gui::Panel *JahresSechstelPanel, *FreibetragNachtzuschlagPanel;

  // The additional wage types of the shown run.
  TPersFormLohnarten& PersFormLohnarten() { return *lohnarten_; }
  // The calculators, created with the window; they keep their texts between openings.
  TTeilGehaltForm& TeilGehaltForm() { return *teilGehalt_; }
  TSonderzahlungForm& SonderzahlungForm() { return *sonderzahlung_; }
  TUrlaubsAbfindungForm& UrlaubsAbfindungForm() { return *urlaubsAbfindung_; }
  TTagesLohnsteuerForm& TagesLohnsteuerForm() { return *tagesLohnsteuer_; }

  // Whether the last load found a stored run of the window's key; a store or
  // a deletion of that run updates it.
  bool AbrechnungGeladen() const { return abrechnungGeladen_; }
  // Whether the employee's fields show other values than the window loaded,
  // prefilled or saved (the window's own loading does not count).
  bool DNGeaendert() const { return DNWerte() != dnStand_; }

  void FormCreate();
  void FormShow();
  // Whether the run was calculated and stored.
  bool BerechnenButonClick();
  void Button1Click();  // new employee
  // Save employee; false when a text was refused and nothing was saved.
  bool Button2Click();
  void Button5Click();  // delete employee with his runs
  void Button6Click();  // delete the shown run
  void SpeedButton15Click();  // next employee
  void SpeedButton16Click();  // previous
  void SpeedButton17Click();  // first
  void SpeedButton18Click();  // last
  void SpeedButton24Click();  // more wage types

  // Shell (the rest of the window).
  void InfoPanel1Schliessen();
  void InfoPanel2Schliessen();
  void SpeedButton19Click();  // payroll data of all employees
  void LabelNotizenClick();
  void LabelOrdnerClick();
  void Label56Click();  // advance text
  void Label55Click();  // expense text
  void StatusHinweis(const std::string& text);  // "" empties the status line

  // mBGM panel.
  void MbgmAufklappen();
  void MbgmZuklappen();
  void mBSGReditExit();
  void mERGBeditExit();
  void Label221Click();  // "Tarif ?"
  void Label276Click();  // reference-value tool, first step
  void Label223Click();  // second step
  void BeitragsgruppeComboBoxExit();

  // Notification panel.
  void BitBtn1Click();  // open
  void Button9Click();  // close
  void BitBtn2Click();  // save and write the notification
  void DN_SatzartChange();

  // Toolbar, side menu and links.
  void SpeedButton7Click();   // employer data
  void SpeedButton29Click();  // contribution group: portal or tables
  void SpeedButton32Click();  // holiday and time account of this employee
  void Label191Click();       // hide the side menu
  void Label193Click();       // show it

  // Extra fields.
  void SpeedButton37Click();
  void Label269Click();  // children's data

  // Manual annual sixth and the supplement aids.
  void JSmanuellCBClick();
  void J6manuellBerechnenClick();
  void Button30Click();  // computes the annual sixth by days

  void PersonalListeFuellen();
  void NeuerDNVorbelegen();
  // What the main window does before each showing: the pick list, a new
  // employee's defaults and the employer's stem.
  void ZumZeigenVorbereiten();
  void AbrechnungsfelderLoeschen();
  void AbrechnungLaden();
  void DNLaden(int32_t persNr);
  void VersichertenmeldungZuruecksetzen();
  void VersichertenmeldungLaden();
  void VersichertenmeldungSpeichern();

  // The employee save with its checks over the fields `f` (used by the save
  // and by the calculation run); whether the employee was stored. `behalten`:
  // master values saved in place of the fields' (a value for one run only).
  bool DNPruefenUndSpeichern(Formularfelder& f, Rueckfragen& r, const StammBehalten& behalten = {});

  // The master salary and "Zulage" while the fields show a value for the
  // shown run only; nullopt when they show the master value.
  const std::optional<std::string>& StammGehalt() const { return stammGehalt_; }
  const std::optional<std::string>& StammZulage() const { return stammZulage_; }

 private:
  std::string Stem() const;
  std::optional<int32_t> PersNr() const;
  // Shows the refusal, puts the focus on its field (it keeps its text) and
  // returns false; true when there is none.
  bool TextAblehnungZeigen(const std::optional<TextAbgelehnt>& abgelehnt);
  // Whether the control of that name could take the focus.
  bool FeldFokussieren(const std::string& name);
  void Periodenwechsel(gui::ComboBox* feld);
  // A partial run not stored yet: what its month's main run holds for the month or the year.
  void TeilabrechnungVorbelegen();
  void AbrechngComboBoxChange();
  // Every partial-run number the window shows goes through here, so that a refused choice can
  // put back the number of the run on screen.
  void TeilabrechnungSetzen(const std::string& nummer);
  void PersonalNrComboBoxChange();
  void PersonalNrComboBoxKeyPress(char32_t& taste);  // Enter: the typed personnel number
  void JahrUebernehmen();                            // a typed year becomes the period
  // Before the shown employee is left (the window closed, another employee
  // loaded, a new one started): whether that may go on, having asked about
  // the user's unsaved changes.
  bool DNVerlassenFragen();
  void PersNrEditChange();
  void ErstesVorhandenes(int32_t von, int32_t bis, int schritt);
  void MbgmAufbauen();
  void MeldungAufbauen();
  void RegelnBinden();
  void HinweiseBinden();
  void WerkzeugeAufbauen();
  void MehrAufbauen();
  void HilfenAufbauen();
  void MenueUnterstreichungAus();
  void JSmanuellZuklappen();
  void MeldungsfarbenStandard();
  void MeldungsfarbenAnfang();
  void InfoPanelSchliessen(gui::Panel* p, int links, int breite, int schritt, int schrittLinks);
  // Per-employee files: the path, or nothing when no saved employee is shown.
  std::optional<std::string> DNDateiname(const std::string& vorNummer, const std::string& nachNummer) const;

  // The employee's fields, their values as last loaded, prefilled or saved,
  // and their values now.
  struct DNFeld {
    std::string name;
    gui::Edit* edit = nullptr;
    gui::CheckBox* haken = nullptr;
    gui::ComboBox* liste = nullptr;
  };
  std::vector<std::string> DNWerte() const;
  std::vector<std::string> DNWerte(const Formularfelder& f) const;
  void DNStandMerken() { dnStand_ = DNWerte(); }
  // While the window fills its own fields (a run loaded, the fields cleared,
  // the window shown), what it changes in the employee's fields is no change
  // of the user's: it becomes part of the remembered values.
  class EigeneAenderung {
   public:
    explicit EigeneAenderung(TPersForm& f) : f_(f), vorher_(f.DNWerte()) {}
    ~EigeneAenderung();
    EigeneAenderung(const EigeneAenderung&) = delete;
    EigeneAenderung& operator=(const EigeneAenderung&) = delete;

   private:
    TPersForm& f_;
    std::vector<std::string> vorher_;
  };
  std::vector<DNFeld> dnFelder_;
  std::vector<std::string> dnStand_;
  // The salary and "Zulage" fields may show a value for the shown run only (one
  // a calculator wrote, the stored run's, one typed for a partial run): the
  // employee's master value waits here and comes back with the next period,
  // run or employee. The window's remembered values hold the master value.
  std::optional<std::string> stammGehalt_, stammZulage_;
  void NurFuerDiesenLauf(const char* feld, std::optional<std::string>& stamm, const std::string& stammText);
  void StammwerteZurueck();
  // The master value of a field of the two: the waiting one, else the field's.
  std::string Stammtext(const std::string& name, const std::string& text) const;
  // Runs a calculator; what it writes into the field is for this run only.
  void RechnerFuerDiesenLauf(const char* feld, std::optional<std::string>& stamm, const std::function<void()>& rechner);
  StammBehalten Behalten() const { return {stammGehalt_, stammZulage_}; }
  // "monatlich berücksichtigen" of the commuter euro may show this run's choice (the stored run's,
  // the month's main run's, one calculated unticked): the employee's own waits here and comes back
  // with the next period, run or employee. The window's remembered values hold the employee's.
  std::optional<bool> stammPendlereuro_;
  std::string pendlereuroHinweis_;  // the tick's own hint
  gui::Farbe pendlereuroFarbe_ = gui::clWhite;
  bool imLauf_ = false;  // "Berechnen" is running: the employee is saved for a run
  // The employee's choice: the waiting one, else the remembered one.
  bool PendlereuroStamm() const;
  // Shows the tick as this run's (stamm: the employee's choice), or as the employee's (nullopt).
  void PendlereuroNurFuerDiesenLauf(std::optional<bool> stamm);
  // What a save keeps as the employee's choice while the fields `f` show `jetzt`.
  bool PendlereuroZuSpeichern(const Formularfelder& f) const;
  // The number "Neu" proposed while that employee is not saved yet (0: the one shown is on file).
  int32_t neueNr_ = 0;
  bool jahrGetippt_ = false;  // the year box holds typed text not yet taken as the period
  bool auswahlVerwerfen_ = false;  // the pick box is emptied after a refused pick

  std::unique_ptr<TPersFormLohnarten> lohnarten_;
  bool abrechnungGeladen_ = false;
  std::string teilabrechnung_ = "0";  // the partial-run number of the run on screen
  std::unique_ptr<TTeilGehaltForm> teilGehalt_;  // its day field holds the month's SV days
  std::unique_ptr<TSonderzahlungForm> sonderzahlung_;
  std::unique_ptr<TUrlaubsAbfindungForm> urlaubsAbfindung_;
  std::unique_ptr<TTagesLohnsteuerForm> tagesLohnsteuer_;
  bool bemerkungZuLang_ = false;        // the remark's limit was said
};

// A partial-run number above 1 chosen: the month has its main run and one partial run.
inline constexpr const char* kNurEineTeilabrechnung =
    "Ein Monat hat eine Hauptabrechnung (0) und eine Teilabrechnung (1), eine Teilabrechnung 2 oder weitere gibt es "
    "nicht. Einen weiteren Betrag für diesen Monat zahlen Sie mit der Teilabrechnung 1: Wählen Sie 1, tragen Sie dort "
    "den schon gezahlten und den weiteren Betrag zusammen ein und klicken Sie auf \"Berechnen\" (Tessra fragt, ob es "
    "die Teilabrechnung 1 überschreiben soll). Auszuzahlen ist dann der Unterschied zum schon ausgezahlten Betrag. Die "
    "angezeigte Abrechnung bleibt, wie sie ist.";

// Removes the notes, advance and expense texts of a deleted employee (and his
// document folder when empty; one with documents is renamed aside).
void DNDateienEntfernen(const std::string& stem, int32_t persNr);

// The one employee window, created at start-up (nullptr before).
TPersForm* PersForm();
// "Dienstnehmer und &Abrechnung": the pick list and a new employee's defaults,
// the employer's stem, the window shown modally, its payroll fields cleared after.
void PersFormZeigen();

}  // namespace tessra
