/*
 * Gives the employee window's fields compile-time names and lists the ones the calculation
 * touches. Each constant's text repeats its identifier letter for letter, so the same spelling
 * serves in code and as the key of a field. The constants fall into three groups: the
 * calculation's fields, the prefixes of the wage-type rows, which need a row number before they
 * name a field, and the window's other fields. AlleFeldnamen joins the first group and the
 * expanded rows into one list, with a few exceptions in both directions. That list is kept by
 * hand, so a new constant does not appear in it by itself.
 */
#pragma once
// Names of the employee window's fields that the calculation and the record
// bindings read and write: one constant each, so a misspelt name fails to
// compile instead of reading an empty text or an unticked box.
#include <string>
#include <vector>

namespace tessra::feld {

// These are plain character pointers, and == between two of them compares addresses instead of
// text; one side has to be a std::string for a comparison by content. Spelling and case are part
// of the key, and the endings are not uniform: Edit, _Edit, edit and _edit all occur, as in
// GehaltEdit, ENTW_Edit, mBSGRedit and KFABO_edit.
inline constexpr const char* SonderzahlungEdit = "SonderzahlungEdit";
inline constexpr const char* SZSVfreiEdit = "SZSVfreiEdit";
// Holds the overtime rate according to its hint, not the hourly wage. A worker's hourly wage is
// entered in GehaltEdit.
inline constexpr const char* StundenlohnEdit = "StundenlohnEdit";
inline constexpr const char* MehrstdSatzEdit = "MehrstdSatzEdit";
// A percentage, whereas MehrstdSatzEdit beside it is an amount per hour; the two must not be
// exchanged although both describe extra hours.
inline constexpr const char* MehrstdZuschlagEdit = "MehrstdZuschlagEdit";
inline constexpr const char* NormalstundenEdit = "NormalstundenEdit";
// This field and UrlaubsKontoTageEdit take the change to an account, not its balance. Both
// accounts can be kept in hours or in days, so the Std and Tage in the names do not fix the unit.
inline constexpr const char* ZeitKontoStdEdit = "ZeitKontoStdEdit";
inline constexpr const char* UrlaubsKontoTageEdit = "UrlaubsKontoTageEdit";
inline constexpr const char* MehrstundenEdit = "MehrstundenEdit";
inline constexpr const char* Ueberstunden50Edit = "Ueberstunden50Edit";
inline constexpr const char* Ueberstunden75Edit = "Ueberstunden75Edit";
inline constexpr const char* Ueberstunden100Edit = "Ueberstunden100Edit";
inline constexpr const char* Ueberstunden200Edit = "Ueberstunden200Edit";
inline constexpr const char* UrlaubstundenEdit = "UrlaubstundenEdit";
inline constexpr const char* FehlstundenEdit = "FehlstundenEdit";
// Salary, monthly wage or, for workers, the hourly wage. Which one is meant depends on
// AngestellterCheckBox and ArbeiterCheckBox, so the number cannot be interpreted without them. The
// value may also hold for one run only, in which case the save keeps the master salary through
// StammBehalten.
inline constexpr const char* GehaltEdit = "GehaltEdit";
inline constexpr const char* LohnNormalstundenEdit = "LohnNormalstundenEdit";
inline constexpr const char* LohnGehaltMehrstundenEdit = "LohnGehaltMehrstundenEdit";
inline constexpr const char* LohnGehaltUeberstunden50Edit = "LohnGehaltUeberstunden50Edit";
inline constexpr const char* LohnGehaltUeberstunden75Edit = "LohnGehaltUeberstunden75Edit";
inline constexpr const char* LohnGehaltUeberstunden100Edit = "LohnGehaltUeberstunden100Edit";
inline constexpr const char* LohnGehaltUeberstunden200Edit = "LohnGehaltUeberstunden200Edit";
// Night-work supplements that are already contained in the overtime pay, as the hint says. Adding
// this amount to the gross pay again would count it twice.
inline constexpr const char* davonNachtZuschl = "davonNachtZuschl";
inline constexpr const char* LohnUrlaubstundenEdit = "LohnUrlaubstundenEdit";
inline constexpr const char* LohnFehlstundenEdit = "LohnFehlstundenEdit";
// Like the salary, this can carry a value for the current run only; StammBehalten then preserves
// the employee's master value when the employee is saved.
inline constexpr const char* ZulageEdit = "ZulageEdit";
// The amount of other special payments, with SonstSZSVEdit and SonstSZLSTEdit next to it for the
// insurance and tax entered by hand. The hint of SonstSZSVEdit warns that its amount is not
// contained in the insurance reports.
inline constexpr const char* SonstSZEdit = "SonstSZEdit";
inline constexpr const char* SonstSZSVEdit = "SonstSZSVEdit";
inline constexpr const char* SonstSZLSTEdit = "SonstSZLSTEdit";
inline constexpr const char* LohnsteuerBetragEdit = "LohnsteuerBetragEdit";
inline constexpr const char* SpesenersatzEdit = "SpesenersatzEdit";
inline constexpr const char* VorschussEdit = "VorschussEdit";
// The amount to be garnished. It is separate from ExekutionCheckBox, which only marks that the
// item is printed on the payslip; the run has a message for a ticked box without a valid amount
// here.
inline constexpr const char* ExekutionEdit = "ExekutionEdit";
inline constexpr const char* JahressechstelEdit = "JahressechstelEdit";
inline constexpr const char* J6_reduktionEdit = "J6_reduktionEdit";
// Leave compensation at an exit: its share of the special payment, its leave days after the exit
// (they raise the run's SV ceiling), and the leave used as the clerk last typed it.
inline constexpr const char* UrlaubsersatzSZEdit = "UrlaubsersatzSZEdit";
inline constexpr const char* UrlaubsersatzTageEdit = "UrlaubsersatzTageEdit";
// This name and UrlaubsersatzSZEdit are missing from AlleFeldnamen, although they stand among the
// calculation's fields. Of the three leave-compensation fields only UrlaubsersatzTageEdit is
// listed there.
inline constexpr const char* UrlaubVerbrauchtEdit = "UrlaubVerbrauchtEdit";
inline constexpr const char* KrankenschEdit = "KrankenschEdit";
// Several names here differ by a few letters and mean different fields. FreibetragEdit takes
// wage-tax allowances under § 68, SVFreibetrEdit takes pay that is exempt from social insurance,
// and FreibetrEdit and SVFreibetragEdit further down are separate fields again. Since each of them
// compiles, a mix-up shows only in the result.
inline constexpr const char* FreibetragEdit = "FreibetragEdit";
inline constexpr const char* SVFreibetrEdit = "SVFreibetrEdit";
inline constexpr const char* SachbezuegeEdit = "SachbezuegeEdit";
inline constexpr const char* UrlaubsAnspruchEdit = "UrlaubsAnspruchEdit";
// Despite its name this holds the amount of the commuter allowance, as its hint states, and not a
// number of working hours.
inline constexpr const char* NormArbeitszeitEdit = "NormArbeitszeitEdit";
inline constexpr const char* RestUrlaubEdit = "RestUrlaubEdit";
inline constexpr const char* ZeitKontoEdit = "ZeitKontoEdit";
inline constexpr const char* FreibetrLtMitteilgEdit = "FreibetrLtMitteilgEdit";
// The provision contribution as an amount. BMVGberechnenCheckBox selects its automatic
// calculation, while BMVGcheckBox says whether the provision scheme applies to the employee at
// all.
inline constexpr const char* BMVGbetragEdit = "BMVGbetragEdit";
inline constexpr const char* MVzuschlagEdit = "MVzuschlagEdit";
inline constexpr const char* BMVGUebertragungsBetragEdit = "BMVGUebertragungsBetragEdit";
inline constexpr const char* ServiceEntgelt_eCardEdit = "ServiceEntgelt_eCardEdit";
inline constexpr const char* LandarbFreiEdit = "LandarbFreiEdit";
inline constexpr const char* SonstSteuerfrEdit = "SonstSteuerfrEdit";
inline constexpr const char* AuslandsTaetEdit = "AuslandsTaetEdit";
inline constexpr const char* freiwillBeitrEdit = "freiwillBeitrEdit";
inline constexpr const char* AufrollungEdit = "AufrollungEdit";
inline constexpr const char* TeilentgeltEdit = "TeilentgeltEdit";
// Calendar days, not working days: a partial-pay period from Monday to the Sunday of the same week
// counts 7, not 5.
inline constexpr const char* TageTeilentgeltEdit = "TageTeilentgeltEdit";
inline constexpr const char* DbDzKommStFreierBetragEdit = "DbDzKommStFreierBetragEdit";
// The part of DbDzKommStFreierBetragEdit that remains subject to municipal tax, for instance under
// NeuFög. It is a share of that amount and not a further one.
inline constexpr const char* KommPlusEdit = "KommPlusEdit";
inline constexpr const char* ZukunftssicherungEdit = "ZukunftssicherungEdit";
inline constexpr const char* AuslPensDGEdit = "AuslPensDGEdit";
inline constexpr const char* ENTW_Edit = "ENTW_Edit";
inline constexpr const char* PREI_Edit = "PREI_Edit";
inline constexpr const char* BPEND_Edit = "BPEND_Edit";
inline constexpr const char* BSROL_Edit = "BSROL_Edit";
inline constexpr const char* WERK_Edit = "WERK_Edit";
inline constexpr const char* UEBMO_Edit = "UEBMO_Edit";
inline constexpr const char* FamBonusMonatlEdit = "FamBonusMonatlEdit";
inline constexpr const char* KFABO_edit = "KFABO_edit";
inline constexpr const char* PersNrEdit = "PersNrEdit";
// Insurance and wage-tax days, which are filled in automatically with a part-month salary.
// TageMaxSV is a different count, the days for the insurance ceiling, so the two may differ in one
// run.
inline constexpr const char* SV_Lohn_TageEdit = "SV_Lohn_TageEdit";
inline constexpr const char* PLZEdit = "PLZEdit";
inline constexpr const char* SozialeStellungEdit = "SozialeStellungEdit";
inline constexpr const char* AnzahlKinderEdit = "AnzahlKinderEdit";
inline constexpr const char* KostenstelleEdit = "KostenstelleEdit";
inline constexpr const char* gehoertZuStandortEdit = "gehoertZuStandortEdit";
inline constexpr const char* ArtDesLohnzettelsEdit = "ArtDesLohnzettelsEdit";
inline constexpr const char* InnerhSechstelEdit = "InnerhSechstelEdit";
inline constexpr const char* SueberschreitungEdit = "SueberschreitungEdit";
inline constexpr const char* InnerhSechstelSVfreiEdit = "InnerhSechstelSVfreiEdit";
inline constexpr const char* JSmanuellCB = "JSmanuellCB";
inline constexpr const char* LstFreibetragSZ = "LstFreibetragSZ";
inline constexpr const char* LstBerechnen = "LstBerechnen";
inline constexpr const char* GrundlLstSZ = "GrundlLstSZ";
inline constexpr const char* LstSZ = "LstSZ";
inline constexpr const char* LstGesamt = "LstGesamt";
inline constexpr const char* fiktiveBMGedit = "fiktiveBMGedit";
// Month, year and employee must all be selected before a run; otherwise the user gets the message
// kAuswahlFehlt.
inline constexpr const char* MonatComboBox = "MonatComboBox";
inline constexpr const char* JahrComboBox = "JahrComboBox";
// Numbers the partial runs within a month: 0 means there is no partial run, 1 is the first one.
inline constexpr const char* AbrechngComboBox = "AbrechngComboBox";
inline constexpr const char* BruttoEdit = "BruttoEdit";
inline constexpr const char* SachbezuegeAbreEdit = "SachbezuegeAbreEdit";
inline constexpr const char* SummeLstFreibetrSZEdit = "SummeLstFreibetrSZEdit";
inline constexpr const char* SummeSonderZlgEdit = "SummeSonderZlgEdit";
inline constexpr const char* mBSGRedit = "mBSGRedit";
inline constexpr const char* A10_CB = "A10_CB";
inline constexpr const char* A12_CB = "A12_CB";
inline constexpr const char* A13_CB = "A13_CB";
inline constexpr const char* A14_CB = "A14_CB";
// Selects how gross pay is formed: with this box it is the salary or monthly wage plus extra hours
// and overtime, with ArbeiterCheckBox the hourly wage times the hours. At 15,00 an hour and 160
// hours the latter gives 2.400,00, whereas 15,00 read as a salary would stay 15,00.
inline constexpr const char* AngestellterCheckBox = "AngestellterCheckBox";
inline constexpr const char* ArbeiterCheckBox = "ArbeiterCheckBox";
inline constexpr const char* mERGBedit = "mERGBedit";
inline constexpr const char* KaerntenCheckBox = "KaerntenCheckBox";
inline constexpr const char* A15_CB = "A15_CB";
inline constexpr const char* Z10_CB = "Z10_CB";
inline constexpr const char* UeberwiegNachtarbeitCheckBox = "UeberwiegNachtarbeitCheckBox";
inline constexpr const char* BE_BeitragspflEinmalzahlungEdit = "BE_BeitragspflEinmalzahlungEdit";
inline constexpr const char* BruttoGesamtEdit = "BruttoGesamtEdit";
inline constexpr const char* SVFreibetragEdit = "SVFreibetragEdit";
inline constexpr const char* freierDNcheckBox = "freierDNcheckBox";
inline constexpr const char* SZanspruchCheckBox = "SZanspruchCheckBox";
inline constexpr const char* TageMaxSV = "TageMaxSV";
inline constexpr const char* BeitragsgruppeComboBox = "BeitragsgruppeComboBox";
// A value of 0,00 means that there is no partial retirement, so zero is a statement here and not a
// missing entry.
inline constexpr const char* beitrGrundlVorAltZeilzEdit = "beitrGrundlVorAltZeilzEdit";
inline constexpr const char* BMVGcheckBox = "BMVGcheckBox";
inline constexpr const char* SA_SZ_AltersteilzeitEdit = "SA_SZ_AltersteilzeitEdit";
inline constexpr const char* BMVGberechnenCheckBox = "BMVGberechnenCheckBox";
inline constexpr const char* TempEdit1 = "TempEdit1";
inline constexpr const char* TempEdit2 = "TempEdit2";
inline constexpr const char* SVBeitragsgrundlageEdit = "SVBeitragsgrundlageEdit";
inline constexpr const char* SVBeitragsGrundlageSonderzahlungEdit = "SVBeitragsGrundlageSonderzahlungEdit";
inline constexpr const char* DNAnteilEdit = "DNAnteilEdit";
inline constexpr const char* BetragDNAnteilEdit = "BetragDNAnteilEdit";
inline constexpr const char* DN_KU_Edit = "DN_KU_Edit";
inline constexpr const char* DN_WF_Edit = "DN_WF_Edit";
inline constexpr const char* DN_LK_Edit = "DN_LK_Edit";
inline constexpr const char* DN_SW_Edit = "DN_SW_Edit";
inline constexpr const char* SV_DN_GesamtEdit = "SV_DN_GesamtEdit";
inline constexpr const char* DN_LK_SZ_Edit = "DN_LK_SZ_Edit";
inline constexpr const char* DN_SW_SZ_Edit = "DN_SW_SZ_Edit";
inline constexpr const char* SV_DN_SZ_GesamtEdit = "SV_DN_SZ_GesamtEdit";
inline constexpr const char* HalbPvBeitragCB = "HalbPvBeitragCB";
inline constexpr const char* TempEdit = "TempEdit";
inline constexpr const char* BetragDNAnteilSonderZEdit = "BetragDNAnteilSonderZEdit";
inline constexpr const char* AMPFGautoCheckBox = "AMPFGautoCheckBox";
inline constexpr const char* AMPFG_RueckVerrGruppeEdit = "AMPFG_RueckVerrGruppeEdit";
inline constexpr const char* AMPFG_RueckVerrGruppe_SZEdit = "AMPFG_RueckVerrGruppe_SZEdit";
inline constexpr const char* AMPFG_RueckVerrBetragEdit = "AMPFG_RueckVerrBetragEdit";
inline constexpr const char* AMPFG_RueckVerrBetrag_SZEdit = "AMPFG_RueckVerrBetrag_SZEdit";
inline constexpr const char* AMPFG_SVGrundlageEdit = "AMPFG_SVGrundlageEdit";
inline constexpr const char* AMPFG_SVGrundlage_SZEdit = "AMPFG_SVGrundlage_SZEdit";
inline constexpr const char* SV_AbzGesEdit = "SV_AbzGesEdit";
inline constexpr const char* FreibetrEdit = "FreibetrEdit";
inline constexpr const char* GrundlageLSTEdit = "GrundlageLSTEdit";
inline constexpr const char* ohneFreibSZCheckBox = "ohneFreibSZCheckBox";
inline constexpr const char* Alleinverdiener = "Alleinverdiener";
// Stands for the single parent's tax credit according to its hint, although the name suggests
// something else. Alleinverdiener above is the sole earner's credit.
inline constexpr const char* grPendlPausch = "grPendlPausch";
inline constexpr const char* CheckBox32 = "CheckBox32";
inline constexpr const char* FABObetragEdit = "FABObetragEdit";
inline constexpr const char* NettoBetragEdit = "NettoBetragEdit";
// The amount paid out, which is not the net pay: it is NettoBetragEdit plus or minus further
// amounts, less the service charge. Code that needs the net pay must not read this field.
inline constexpr const char* AuszahlungsbetragEdit = "AuszahlungsbetragEdit";
inline constexpr const char* KU = "KU";
inline constexpr const char* WF = "WF";
inline constexpr const char* LK = "LK";
inline constexpr const char* SW = "SW";
inline constexpr const char* IE = "IE";
inline constexpr const char* NB = "NB";
inline constexpr const char* SummeLohnartenEdit = "SummeLohnartenEdit";
inline constexpr const char* FreiBetrLabel = "FreiBetrLabel";

// The ten rows of the additional wage types: prefix + row number 1..10.
inline constexpr const char* CodeEdit = "CodeEdit";
// This and the other row names are prefixes and name no field on their own. The amount of row 3 is
// "BetragEdit3", and the tick boxes follow the same pattern, as in "SVCheck3".
inline constexpr const char* AnzahlEdit = "AnzahlEdit";
inline constexpr const char* SatzEdit = "SatzEdit";
inline constexpr const char* TextEdit = "TextEdit";
inline constexpr const char* BetragEdit = "BetragEdit";
inline constexpr const char* LstCheck = "LstCheck";
inline constexpr const char* SVCheck = "SVCheck";
inline constexpr const char* DB_KommCheck = "DB_KommCheck";
// Rows count from 1 to this number inclusive, so a loop starting at 0 would ask for a row that
// does not exist. AlleFeldnamen follows a changed value, but the window's fields have to match it.
inline constexpr int kLohnartZeilen = 10;

// The other fields of the employee window that the record bindings, the
// calculation run and the notification data file read and write (not read by
// the calculation itself, so not in AlleFeldnamen()).
inline constexpr const char* A07_CB = "A07_CB";
inline constexpr const char* A08_CB = "A08_CB";
inline constexpr const char* A09_CB = "A09_CB";
inline constexpr const char* A11_CB = "A11_CB";
inline constexpr const char* AA_AufloesungsabgabeEdit = "AA_AufloesungsabgabeEdit";
inline constexpr const char* AABG_CB = "AABG_CB";
inline constexpr const char* ABEZ_CB = "ABEZ_CB";
inline constexpr const char* AbrechnInfoLabel = "AbrechnInfoLabel";
inline constexpr const char* ADAT = "ADAT";
inline constexpr const char* AdresseLandEdit = "AdresseLandEdit";
inline constexpr const char* AGRD = "AGRD";
inline constexpr const char* AKGR = "AKGR";
// Records worker or salaried employee for the annual wage statement, whereas ArbeiterCheckBox
// decides how the gross pay is calculated. The two are separate boxes, and setting one does not
// imply the other.
inline constexpr const char* ArbeiterCheckBoxNeu = "ArbeiterCheckBoxNeu";
// Takes the partner's social-insurance number according to its hint. The employee's own exit date
// is the second half of EintrittsDatumEdit.
inline constexpr const char* AustrittsDatumEdit = "AustrittsDatumEdit";
inline constexpr const char* BankEdit = "BankEdit";
inline constexpr const char* BankKtoNrEdit = "BankKtoNrEdit";
inline constexpr const char* BemerkungenEdit = "BemerkungenEdit";
inline constexpr const char* BerufEdit = "BerufEdit";
inline constexpr const char* BETL = "BETL";
inline constexpr const char* BETR = "BETR";
inline constexpr const char* BGMA = "BGMA";
inline constexpr const char* BisDatumEdit = "BisDatumEdit";
inline constexpr const char* BKFZ = "BKFZ";
inline constexpr const char* BORT = "BORT";
inline constexpr const char* BPLZ = "BPLZ";
inline constexpr const char* BSTD = "BSTD";
inline constexpr const char* BTAG = "BTAG";
inline constexpr const char* BUAK_CB = "BUAK_CB";
inline constexpr const char* BVAB = "BVAB";
inline constexpr const char* BVEN = "BVEN";
inline constexpr const char* ComboBox1 = "ComboBox1";
inline constexpr const char* ComboBox2 = "ComboBox2";
inline constexpr const char* ComboBox3 = "ComboBox3";
inline constexpr const char* ComboBox4 = "ComboBox4";
inline constexpr const char* ComboBox5 = "ComboBox5";
inline constexpr const char* DG_Label = "DG_Label";
inline constexpr const char* DGAnteilEdit = "DGAnteilEdit";
inline constexpr const char* DN_Satzart = "DN_Satzart";
inline constexpr const char* DNabgemeldetCheckBox = "DNabgemeldetCheckBox";
inline constexpr const char* E1LJ = "E1LJ";
inline constexpr const char* EBSV = "EBSV";
inline constexpr const char* EF = "EF";
inline constexpr const char* EH_DiffBeitrGrundlEdit = "EH_DiffBeitrGrundlEdit";
// Holds entry and exit in one text, in the form TT.MM.JJJJ-TT.MM.JJJJ, so it has to be split
// before either date can be used. Although it stands in this group, it is also part of
// AlleFeldnamen.
inline constexpr const char* EintrittsDatumEdit = "EintrittsDatumEdit";
inline constexpr const char* EPAB_CB = "EPAB_CB";
inline constexpr const char* ERTG = "ERTG";
inline constexpr const char* ERVAB_CB = "ERVAB_CB";
inline constexpr const char* ExekutionCheckBox = "ExekutionCheckBox";
inline constexpr const char* FamNameEdit = "FamNameEdit";
inline constexpr const char* FamStandEdit = "FamStandEdit";
inline constexpr const char* FNA1 = "FNA1";
inline constexpr const char* FNA2 = "FNA2";
// Takes the reference number for ELDA, which must be unique for each employer and employment, and
// not the date of birth that its name suggests.
inline constexpr const char* GeburtsdatenEdit = "GeburtsdatenEdit";
inline constexpr const char* GEGC = "GEGC";
inline constexpr const char* GEGT = "GEGT";
// Marks marginal employment. A ticked box without TeilzeitCheckBox is unusual, and a note asks the
// user to consider ticking that one as well.
inline constexpr const char* GeringfCheckBox = "GeringfCheckBox";
inline constexpr const char* GeschaeftsFuehrerCheckBox = "GeschaeftsFuehrerCheckBox";
inline constexpr const char* KEAB = "KEAB";
inline constexpr const char* KEBI = "KEBI";
inline constexpr const char* KEUE_CheckBox = "KEUE_CheckBox";
// The clerk keeps the year's run out of the control sixth (an exception of § 77 Abs 4a EStG).
inline constexpr const char* ohneKontrollsechstelCB = "ohneKontrollsechstelCB";
inline constexpr const char* KuLkWfMinderungEdit = "KuLkWfMinderungEdit";
inline constexpr const char* Label9 = "Label9";
inline constexpr const char* LabelNotizen = "LabelNotizen";
inline constexpr const char* LabelOrdner = "LabelOrdner";
// A field of its own beside LandarbFreiEdit; only the name with the ending Edit is in
// AlleFeldnamen.
inline constexpr const char* LandarbFrei = "LandarbFrei";
inline constexpr const char* LBDA = "LBDA";
inline constexpr const char* LVDA = "LVDA";
inline constexpr const char* MALU_CB = "MALU_CB";
inline constexpr const char* mREFUedit = "mREFUedit";
inline constexpr const char* mREFVedit = "mREFVedit";
inline constexpr const char* mVERGedit = "mVERGedit";
inline constexpr const char* NSGA = "NSGA";
inline constexpr const char* NSGE = "NSGE";
inline constexpr const char* OrtEdit = "OrtEdit";
inline constexpr const char* PersonalNrComboBox = "PersonalNrComboBox";
inline constexpr const char* RDAT = "RDAT";
inline constexpr const char* SAGR = "SAGR";
inline constexpr const char* SBZC_CB = "SBZC_CB";
inline constexpr const char* SonderZlgComboBox = "SonderZlgComboBox";
inline constexpr const char* SonstSZTextEdit = "SonstSZTextEdit";
inline constexpr const char* StaatEdit = "StaatEdit";
inline constexpr const char* StrasseEdit = "StrasseEdit";
inline constexpr const char* StrReserve011edit = "StrReserve011edit";
inline constexpr const char* StrReserve022edit = "StrReserve022edit";
inline constexpr const char* StrReserve10edit = "StrReserve10edit";
inline constexpr const char* STSL = "STSL";
inline constexpr const char* SVNrEdit = "SVNrEdit";
inline constexpr const char* SVtraegerEdit = "SVtraegerEdit";
inline constexpr const char* SW_DiffBeitrGrundlEdit = "SW_DiffBeitrGrundlEdit";
inline constexpr const char* SZohneAllgBeitrCheckBox = "SZohneAllgBeitrCheckBox";
inline constexpr const char* SZSVfreiTextEdit = "SZSVfreiTextEdit";
inline constexpr const char* TAGE = "TAGE";
// Differs from TAGE above only in case and ending. The lookup text is case-sensitive, so the two
// are separate fields.
inline constexpr const char* TageEdit = "TageEdit";
inline constexpr const char* TAMO_CB = "TAMO_CB";
inline constexpr const char* TeilzeitCheckBox = "TeilzeitCheckBox";
inline constexpr const char* TelefonEdit = "TelefonEdit";
inline constexpr const char* Testdaten_CB = "Testdaten_CB";
inline constexpr const char* UEAB = "UEAB";
// Covers more than age: the hint names employees over 60 and also cases under NEUFÖG, for both of
// which the DB and DZ charges are dropped.
inline constexpr const char* ueberSechzigCheckBox = "ueberSechzigCheckBox";
inline constexpr const char* UEBI = "UEBI";
inline constexpr const char* UU_BeitrGrdlUnbezUrlaubEdit = "UU_BeitrGrdlUnbezUrlaubEdit";
inline constexpr const char* VonDatumEdit = "VonDatumEdit";
inline constexpr const char* VornameEdit = "VornameEdit";
inline constexpr const char* VVON_Edit = "VVON_Edit";
inline constexpr const char* VWVC = "VWVC";
inline constexpr const char* VWVT = "VWVT";
inline constexpr const char* weiblichCheckBox = "weiblichCheckBox";
inline constexpr const char* xLabel = "xLabel";
inline constexpr const char* Z01_CB = "Z01_CB";
inline constexpr const char* Z05_CB = "Z05_CB";
inline constexpr const char* ZUGE = "ZUGE";
inline constexpr const char* letzteReferenzZahlEdit = "letzteReferenzZahlEdit";

// Every name the calculation reads or writes, the rows expanded ("CodeEdit1" ... "DB_KommCheck10").
inline std::vector<std::string> AlleFeldnamen() {
  // A new field of the calculation has to be entered here as well as above, because nothing
  // derives this list from the constants. The last line adds EintrittsDatumEdit and
  // ohneKontrollsechstelCB, which are declared in the group of other fields. The row prefixes must
  // not be added here, since without a number they match no field.
  std::vector<std::string> namen = {
      SonderzahlungEdit, SZSVfreiEdit, StundenlohnEdit, MehrstdSatzEdit, MehrstdZuschlagEdit, NormalstundenEdit,
      ZeitKontoStdEdit, UrlaubsKontoTageEdit, MehrstundenEdit, Ueberstunden50Edit, Ueberstunden75Edit,
      Ueberstunden100Edit, Ueberstunden200Edit, UrlaubstundenEdit, FehlstundenEdit, GehaltEdit,
      LohnNormalstundenEdit, LohnGehaltMehrstundenEdit, LohnGehaltUeberstunden50Edit,
      LohnGehaltUeberstunden75Edit, LohnGehaltUeberstunden100Edit, LohnGehaltUeberstunden200Edit,
      davonNachtZuschl, LohnUrlaubstundenEdit, LohnFehlstundenEdit, ZulageEdit, SonstSZEdit, SonstSZSVEdit,
      SonstSZLSTEdit, LohnsteuerBetragEdit, SpesenersatzEdit, VorschussEdit, ExekutionEdit, JahressechstelEdit,
      J6_reduktionEdit, KrankenschEdit, FreibetragEdit, SVFreibetrEdit, SachbezuegeEdit, UrlaubsAnspruchEdit,
      NormArbeitszeitEdit, RestUrlaubEdit, ZeitKontoEdit, FreibetrLtMitteilgEdit, BMVGbetragEdit,
      MVzuschlagEdit, BMVGUebertragungsBetragEdit, ServiceEntgelt_eCardEdit, LandarbFreiEdit, SonstSteuerfrEdit,
      AuslandsTaetEdit, freiwillBeitrEdit, AufrollungEdit, TeilentgeltEdit, TageTeilentgeltEdit,
      DbDzKommStFreierBetragEdit, KommPlusEdit, ZukunftssicherungEdit, AuslPensDGEdit, ENTW_Edit, PREI_Edit,
      BPEND_Edit, BSROL_Edit, WERK_Edit, UEBMO_Edit, FamBonusMonatlEdit, KFABO_edit, PersNrEdit,
      SV_Lohn_TageEdit, PLZEdit, SozialeStellungEdit, AnzahlKinderEdit, KostenstelleEdit, gehoertZuStandortEdit,
      ArtDesLohnzettelsEdit, InnerhSechstelEdit, SueberschreitungEdit, InnerhSechstelSVfreiEdit, JSmanuellCB,
      LstFreibetragSZ, LstBerechnen, GrundlLstSZ, LstSZ, LstGesamt, fiktiveBMGedit, MonatComboBox, JahrComboBox,
      AbrechngComboBox, BruttoEdit, SachbezuegeAbreEdit, SummeLstFreibetrSZEdit, SummeSonderZlgEdit, mBSGRedit,
      A10_CB, A12_CB, A13_CB, A14_CB, AngestellterCheckBox, ArbeiterCheckBox, mERGBedit, KaerntenCheckBox,
      A15_CB, Z10_CB, UeberwiegNachtarbeitCheckBox, BE_BeitragspflEinmalzahlungEdit, BruttoGesamtEdit,
      SVFreibetragEdit, freierDNcheckBox, SZanspruchCheckBox, TageMaxSV, BeitragsgruppeComboBox,
      beitrGrundlVorAltZeilzEdit, BMVGcheckBox, SA_SZ_AltersteilzeitEdit, BMVGberechnenCheckBox, TempEdit1,
      TempEdit2, SVBeitragsgrundlageEdit, SVBeitragsGrundlageSonderzahlungEdit, DNAnteilEdit,
      BetragDNAnteilEdit, DN_KU_Edit, DN_WF_Edit, DN_LK_Edit, DN_SW_Edit, SV_DN_GesamtEdit, DN_LK_SZ_Edit,
      DN_SW_SZ_Edit, SV_DN_SZ_GesamtEdit, HalbPvBeitragCB, TempEdit, BetragDNAnteilSonderZEdit,
      AMPFGautoCheckBox, AMPFG_RueckVerrGruppeEdit, AMPFG_RueckVerrGruppe_SZEdit, AMPFG_RueckVerrBetragEdit,
      AMPFG_RueckVerrBetrag_SZEdit, AMPFG_SVGrundlageEdit, AMPFG_SVGrundlage_SZEdit, SV_AbzGesEdit,
      FreibetrEdit, GrundlageLSTEdit, ohneFreibSZCheckBox, Alleinverdiener, grPendlPausch, CheckBox32,
      FABObetragEdit, NettoBetragEdit, AuszahlungsbetragEdit, KU, WF, LK, SW, IE, NB, SummeLohnartenEdit,
      FreiBetrLabel, EintrittsDatumEdit, ohneKontrollsechstelCB, UrlaubsersatzTageEdit,
  };
  // Appends 8 prefixes times 10 rows, 80 names, grouped by prefix: CodeEdit1 to CodeEdit10 come
  // first, then AnzahlEdit1. The number has to become a std::string before it is added, because
  // adding a plain int to the character pointer would shift the pointer instead of appending
  // digits.
  for (const char* zeile : {CodeEdit, AnzahlEdit, SatzEdit, TextEdit, BetragEdit, LstCheck, SVCheck, DB_KommCheck})
    for (int i = 1; i <= kLohnartZeilen; ++i) namen.push_back(zeile + std::to_string(i));
  // Each call builds a new list that belongs to the caller, so a caller that needs it repeatedly
  // does better to keep it.
  return namen;
}

}  // namespace tessra::feld
