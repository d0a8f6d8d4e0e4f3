#include "reports/monthly/Ueberweisungsliste.h"

#include <array>

#include "reports/Kontierung.h"
#include "store/Eingabe.h"
#include "store/Real48.h"

namespace tessra {

namespace {

// The sums are kept in the records' 6-byte real, as every other amount.
void Addiere(Dezimal& summe, Dezimal wert) { summe = AusReal48(NachReal48(summe + wert)).value_or(summe + wert); }

// The totals of a group or of the whole list, in print order. The e-card service charge is
// withheld from the net pay as the advance and the garnishment are, so the payout follows from
// the lines above it.
struct Zehn {
  enum { Brutto, Sach, SV, Lst, Netto, Spesen, Vorschuss, Exekution, Freiwillig, ECard, Auszahlung, N };
  std::array<Dezimal, N> w{};
  void Add(const AbrechnungsSatz& r) {
    // The run's whole wage tax, after the family bonus, in every group.
    const Dezimal werte[N] = {r.BruttoGesamt(), r.SachbezuegeAbre(), r.SV_AbzGes(), r.LstGesamt(),
                              r.NettoBetrag(), r.Spesenersatz(), r.Vorschuss(), r.Exekution(),
                              r.Krankensch(), r.ServiceEntgelt_eCard(), r.Auszahlungsbetrag()};
    for (int i = 0; i < N; ++i) Addiere(w[size_t(i)], werte[i]);
  }
  bool Null() const {
    for (Dezimal d : w)
      if (!d.IstNull()) return false;
    return true;
  }
};

struct Gruppe {
  Zehn summen;
  std::array<Dezimal, 14> details{};
  std::array<Dezimal, 1000> lohnarten{};  // rows in the gross pay, by code
  std::array<Dezimal, 1000> unbar{};      // rows with the benefits in kind (non-cash, notional bases), by code
};

const char* const kDetailLabels[10] = {
    "   Gehalt:            ", "   Normalstunden:     ", "   Zulage:            ", "   Mehrstunden:       ",
    "   Überstunden 50 %:  ", "   Überstunden 75 %:  ", "   Überstunden 100 %: ", "   Überstunden 200 %: ",
    "   Urlaubstunden:     ", "   Fehlstunden:       "};

std::string L97(char c) { return Strich(c, 97); }
std::string Z(const char* label, Dezimal betrag) { return Feld(label, 31) + Betrag(betrag, 14); }

class Liste {
 public:
  Liste(const MonatsberichtAuftrag& a, int modus) : a_(a), modus_(modus), t_(a.berichtDatei) {}

  BerichtErgebnis Schreiben() {
    BerichtErgebnis e;
    if (AufEinenMonat(a_)) e.meldungen.push_back(MELDUNG_EIN_ABRECHNUNGSMONAT);
    AbrechnungenJeDN laeufe;
    Auswahl zeitraum = Zeitraum(a_);
    Berichtseingang ein = BerichtsdatenLesen(
        a_, [&](const uint8_t* s) { if (zeitraum.lauf(s)) laeufe.Aufnehmen(s); }, e);
    if (ein.belegt || (modus_ == 1 && ein.personal.empty())) {
      // A busy file is not an empty month, and a confirmation without its
      // employee would be a blank form: the message, and an empty report.
      if (!ein.belegt) e.meldungen.push_back(MELDUNG_KEIN_DIENSTNEHMER);
      t_.Abschliessen(e);
      return e;
    }
    Kopf();
    for (const PersonalSatz& p : ein.personal)
      for (const AbrechnungsSatz& r : laeufe.Von(p.PersNr())) Lauf(p, r);
    if (modus_ == 1) {
      Bestaetigung();
    } else {
      Ueberweisungssummen();
      Buchungsliste();
    }
    t_.Abschliessen(e);
    if (std::string m = lohnarten_.Meldung(); !m.empty()) e.meldungen.push_back(m);
    return e;
  }

 private:
  std::string Monat() const { return std::to_string(a_.von) + " / " + std::to_string(a_.jahr); }

  void Kostenstelle() {
    if (a_.kostNr == 0) return;
    t_.Zeile(L97('_'));
    t_.Zeile("F Ü R   K O S T E N S T E L L E   N R. " + std::to_string(a_.kostNr));
  }

  void Kopf() {
    t_.Zeile(modus_ == 1 ? "ARBEITS- UND LOHNBESTÄTIGUNG" : "ÜBERWEISUNGSLISTE LOHN- / GEHALTSABRECHNUNG");
    Kostenstelle();
    t_.Zeile(L97('_'));
    if (modus_ == 1) t_.Zeile();
    t_.Zeile("Dienstgeber:          " + a_.dg.Name);
    t_.Zeile(std::string(22, ' ') + a_.dg.PLZ + " " + a_.dg.Ort + ", " + a_.dg.Strasse);
    if (modus_ == 0) t_.Zeile("Abrechnungsmonat:     " + Monat());
    t_.Zeile(L97('_'));
  }

  void Lauf(const PersonalSatz& p, const AbrechnungsSatz& r) {
    int s = r.SozialeStellung();
    Gruppe& g = gruppen_[s >= 1 && s <= 3 ? size_t(s - 1) : 3];
    gesamt_.Add(r);
    g.summen.Add(r);
    // A worker's hourly wage is no amount paid: his pay is in the hours it is the rate of.
    const Dezimal details[14] = {
        GehaltIstStundenlohn(r, &p) ? Dezimal() : r.Gehalt(), r.LohnNormalstunden(), r.Zulage(),
        r.LohnGehaltMehrstunden(), r.LohnGehaltUeberstunden50(), r.LohnGehaltUeberstunden75(),
        r.LohnGehaltUeberstunden100(), r.LohnGehaltUeberstunden200(), r.LohnUrlaubstunden(), r.LohnFehlstunden(),
        r.Brutto(), r.Sonderzahlung(), r.SZSVfrei(), r.SonstSZ()};
    for (size_t i = 0; i < 14; ++i) Addiere(g.details[i], details[i]);
    for (int i = 1; i <= 10; ++i) {
      LohnartWerte l = lohnarten_.Lesen(r, i);
      if (l.leer || l.code < 0 || l.code >= 1000) continue;
      // A row counts once: in the gross pay or, not paid out, with the benefits in kind.
      auto& nachCode = LohnartenPruefung::ArtDerZeile(r, l.code) == LohnartenPruefung::Art::Brutto ? g.lohnarten
                                                                                                 : g.unbar;
      Addiere(nachCode[size_t(l.code)], l.anzahl * l.satz);
    }
    if (modus_ == 0) {
      t_.Zeile("Personal-Nr:          " + std::to_string(r.PersNr()) +
               (r.Teilabrechnung() > 0 ? "  TEILABRECHNUNG: " + std::to_string(r.Teilabrechnung()) : ""));
      t_.Zeile("IBAN (Konto):         " + r.BankKtoNr());
      t_.Zeile("BIC (BLZ, Bank)       " + r.Bank());
      t_.Zeile("Empfänger:            " + r.FamName() + " " + r.Vorname());
      t_.Zeile(std::string(22, ' ') + r.Ort());
      // A negative amount (the control sixth's tax beyond the pay) is no transfer: the employee pays it in.
      const Dezimal auszahlung = Max(r.Auszahlungsbetrag(), Dezimal());
      t_.Zeile("Auszahlungsbetrag:               " + Betrag(auszahlung, 12));
      if (r.Auszahlungsbetrag() < Dezimal())
        t_.Zeile("Vom Dienstnehmer einzuzahlen:    " + Betrag(-r.Auszahlungsbetrag(), 12) + "  (§ 78 Abs. 3 EStG)");
      t_.Zeile(L97('='));
      t_.Zeile();
      Addiere(Getrimmt(r.BankKtoNr()).empty() ? ohneIBAN_ : mitIBAN_, auszahlung);
    } else if (r.Teilabrechnung() == 0) {
      std::string e(22, ' ');
      t_.Zeile();
      t_.Zeile("Dienstnehmer:         " + p.FamName() + " " + p.Vorname());
      t_.Zeile(e + p.Strasse());
      t_.Zeile(e + Ganz(p.PLZ(), 4) + " " + p.Ort());
      t_.Zeile();
      t_.Zeile("Personal-Nr:          " + std::to_string(p.PersNr()));
      t_.Zeile("SV-Nummer:            " + p.SVNr());
      t_.Zeile("Beschäftigtengruppe:  " + p.mBSGR());
      t_.Zeile("Tätigkeit/Beruf:      " + p.Beruf());
      t_.Zeile();
      t_.Zeile("Info Ein-Austritt:    " + p.EintrittsDatum());
      t_.Zeile(L97('='));
      t_.Zeile();
    }
  }

  void Ueberweisungssummen() {
    t_.Zeile("Summe ohne IBAN  :               " + Betrag(ohneIBAN_, 12));
    t_.Zeile("Summe mit IBAN:                  " + Betrag(mitIBAN_, 12));
    t_.Zeile("Gesamt:                          " + Betrag(mitIBAN_ + ohneIBAN_, 12));
    t_.Zeile(L97('='));
    t_.Zeile("Bitte beachten Sie auch weitere Zahlungen wie z.B. die Überweisungsliste");
    t_.Zeile("im Bericht \"Lohnsteuer DB DZ Kommunalsteuer\".");
    t_.Zeile();
  }

  // The ten totals with their labels; `nachSV` follows the social-insurance
  // amount, `konto` gives the account text after each amount.
  void Summenzeilen(const Zehn& z, const std::string& nachSV, const std::function<std::string(int)>& konto,
                    const Gruppe* details) {
    auto zeile = [&](int i, const char* label) { t_.Zeile(Z(label, z.w[size_t(i)]) + konto(i)); };
    zeile(Zehn::Brutto, "Bruttobezüge:");
    if (details) Details(*details);
    zeile(Zehn::Sach, "Sachbezüge:");
    if (details) Lohnartenzeilen(details->unbar);
    t_.Zeile(Z("Sozialversicherung:", z.w[Zehn::SV]) + nachSV + konto(Zehn::SV));
    t_.Zeile(L97('-'));
    zeile(Zehn::Lst, "Lohnsteuer:");
    zeile(Zehn::Netto, "Nettobezüge:");
    zeile(Zehn::Spesen, "Spesenersatz:");
    t_.Zeile(L97('-'));
    zeile(Zehn::Vorschuss, "Vorschuss:");
    zeile(Zehn::Exekution, "Exekution:");
    zeile(Zehn::Freiwillig, "Einbehaltene.freiw.Beiträge:");
    // Only where a run of the list withholds it (in November and at an entry).
    if (!gesamt_.w[Zehn::ECard].IstNull()) zeile(Zehn::ECard, "Service-Entgelt e-card:");
    zeile(Zehn::Auszahlung, "Auszahlung:");
    t_.Zeile(L97('='));
  }

  void Lohnartenzeilen(const std::array<Dezimal, 1000>& nachCode) {
    for (size_t c = 0; c < nachCode.size(); ++c)
      if (!nachCode[c].IstNull()) t_.Zeile("   Lohnart Code " + Ganz(int64_t(c), 3) + ":  " + Betrag(nachCode[c], 14));
  }

  void Details(const Gruppe& g) {
    t_.Zeile(" * Lohnarten im Detail:");
    for (size_t i = 0; i < 10; ++i) t_.Zeile(kDetailLabels[i] + Betrag(g.details[i], 14));
    Lohnartenzeilen(g.lohnarten);
    t_.Zeile("   Summe lfd. Bezüge: " + Betrag(g.details[10], 14));
    t_.Zeile("   Sonderzahlungen:   " + Betrag(g.details[11], 14));
    t_.Zeile("   SZ SV frei:        " + Betrag(g.details[12], 14));
    t_.Zeile("   sonstige SZ:       " + Betrag(g.details[13], 14));
  }

  void Buchungsliste() {
    t_.Seitenvorschub();
    t_.Zeile("BUCHUNGSLISTE LOHN- / GEHALTSABRECHNUNG");
    Kostenstelle();
    t_.Zeile(L97('_'));
    DienstgeberZeilen(t_, a_.dg);
    t_.Zeile("Abrechnungsmonat: " + Monat());
    t_.Zeile(L97('_'));
    static const char* titel[4] = {"L E H R L I N G E  Soziale Stellung = 1", "A R B E I T E R  Soziale Stellung = 2",
                                   "A N G E S T E L L T E  Soziale Stellung = 3",
                                   "N I C H T  Z U G E O R D N E T E  Soziale Stellung"};
    auto ohneKonto = [](int) { return std::string(); };
    for (size_t i = 0; i < 4; ++i) {
      const Gruppe& g = gruppen_[i];
      if (i == 3 && g.summen.Null()) continue;
      if (i > 0) {
        t_.Zeile();
        t_.Zeile(L97('_'));
      }
      t_.Zeile(titel[i]);
      t_.Zeile(L97('_'));
      Summenzeilen(g.summen, " (Dienstnehmeranteil)", ohneKonto, a_.lohnartenDetail ? &g : nullptr);
    }
    Gesamt();
  }

  void Gesamt() {
    KontierungsOrte orte{std::filesystem::path(a_.stem).parent_path(), a_.programmOrdner};
    if (orte.datenordner.empty()) orte.datenordner = ".";
    bool vorhanden = KontierungsprogrammVorhanden(orte.datenordner);
    // The account texts by row: debit from column 77, credit from column 84.
    // The e-card charge goes to the service-charge account the mBGM's proposal books the SV's claim on.
    static const char* standard[] = {"6000", "3695", "3690", "7370", "2400", "3xxx", "2xxx", "3670", "6570"};
    static const char* schluessel[] = {"edit9", "edit10", "edit11", "edit12", "edit13", "edit14", "edit15", "edit16", "edit20"};
    auto konto = [&](int k) {
      return vorhanden ? KontierungsKonto(orte.programmordner, schluessel[k]) : std::string(standard[k]);
    };
    const std::string soll(31, ' '), haben(36, ' '), dn = " (Dienstnehmeranteil)               / ";
    auto text = [&](int zeile) -> std::string {
      switch (zeile) {
        case Zehn::Brutto: return soll + konto(0) + " / ";
        case Zehn::SV: return konto(1);
        case Zehn::Lst: return dn + konto(2);
        case Zehn::Spesen: return soll + konto(3) + " / ";
        case Zehn::Vorschuss: return haben + "/ " + konto(4);
        case Zehn::Exekution: return haben + "/ " + konto(5);
        case Zehn::Freiwillig: return haben + "/ " + konto(6);
        case Zehn::ECard: return haben + "/ " + konto(8);
        case Zehn::Auszahlung: return haben + "/ " + konto(7);
        default: return "";
      }
    };
    t_.Zeile();
    t_.Zeile(L97('_'));
    t_.Zeile("G E S A M T");
    t_.Zeile(std::string(76, ' ') + "Kontierungsvorschlag");
    t_.Zeile(L97('_'));
    Summenzeilen(gesamt_, dn, text, nullptr);
    if (!a_.kontierung) return;
    t_.Zeile();
    t_.Zeile("Kontierungsvorschlag - Konten: ");
    t_.Zeile(Strich('-', 53));
    if (vorhanden) {
      for (const std::string& z : KontenlisteKopieren(orte.datenordner, "K_LG.TXT")) t_.Zeile(z);
    } else {
      for (const char* z : {"  2400 Lohn- und Gehaltsvorschüsse", "  2xxx Forderungen", "  3xxx Verbindlichkeiten",
                            "  3690 Einbehaltene Lohnsteuer", "  3695 Dienstnehmeranteil SV"})
        t_.Zeile(z);
      if (!gesamt_.w[Zehn::ECard].IstNull()) t_.Zeile("  6570 Service-Entgelt e-card");
      for (const char* z : {"  3670 Verbindlichkeiten Lohn- und Gehaltsverrechnung", "  6000 Löhne, 6200 Gehälter",
                            "  7370 Kilometergeld"})
        t_.Zeile(z);
    }
    t_.Zeile(Strich('-', 53));
    t_.Zeile();
  }

  void Bestaetigung() {
    t_.Zeile("Abrechnungsmonat:     " + Monat());
    t_.Zeile(L97('_'));
    Summenzeilen(gesamt_, "", [](int) { return std::string(); }, nullptr);
    Leerzeilen(t_, 11);
    t_.Zeile(L97('_'));
    t_.Zeile("  Datum                                              Stempel und Unterschrift des DIENSTGEBERS");
    t_.Zeile();
  }

  MonatsberichtAuftrag a_;
  int modus_;
  Berichtstext t_;
  LohnartenPruefung lohnarten_;
  std::array<Gruppe, 4> gruppen_{};
  Zehn gesamt_;
  Dezimal mitIBAN_, ohneIBAN_;
};

}  // namespace

BerichtErgebnis BerichtUeberweisungsliste(MonatsberichtAuftrag a, int modus) { return Liste(a, modus).Schreiben(); }

}  // namespace tessra
