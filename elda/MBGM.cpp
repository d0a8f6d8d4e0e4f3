#include "elda/MBGM.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "elda/EldaSatz.h"
#include "elda/MBGMBasen.h"
#include "platform/Text1252.h"
#include "reports/Berichtstext.h"
#include "reports/Kontierung.h"
#include "store/Datumstexte.h"
#include "store/Eingabe.h"
#include "store/Feldformate.h"
#include "store/Personal.h"
#include "store/Satzdatei.h"

namespace tessra {
namespace {

// One tariff of the employee in the month: every run of it reported together.
struct Tarifblock {
  std::vector<const AbrechnungsSatz*> laeufe;  // in file order
  MBGMBeschaeftigung art;
  std::string mBSGR, mERGB;
  int32_t vvon = 0, vonDatum = 0, bisDatum = 0;
  bool keue = false;
  std::vector<MBGMBasis> basen;
};

// Runs of one tariff: the same employment group and supplements and, for a casual or short
// employment, the same days. A regular employment has one block per tariff in the month.
bool GleicherTarif(const Tarifblock& b, const AbrechnungsSatz& a) {
  return b.art == MBGMBeschaeftigungsArt(a.VonDatum(), a.BisDatum()) && Getrimmt(b.mBSGR) == Getrimmt(a.mBSGR()) &&
         Getrimmt(b.mERGB) == Getrimmt(a.mERGB()) &&
         (b.art == MBGMBeschaeftigung::Regulaer || (b.vonDatum == a.VonDatum() && b.bisDatum == a.BisDatum()));
}

// The month's runs of an employee as tariff blocks, in the order their first run stands in the file.
std::vector<Tarifblock> Tarifbloecke(const std::vector<const AbrechnungsSatz*>& laeufe, bool freierDN,
                                     const MBGMWerte& werte) {
  std::vector<Tarifblock> bloecke;
  for (const AbrechnungsSatz* a : laeufe) {
    auto it = std::find_if(bloecke.begin(), bloecke.end(), [&](const Tarifblock& b) { return GleicherTarif(b, *a); });
    if (it == bloecke.end()) {
      Tarifblock b;
      b.art = MBGMBeschaeftigungsArt(a->VonDatum(), a->BisDatum());
      b.mBSGR = a->mBSGR();
      b.mERGB = a->mERGB();
      b.vonDatum = a->VonDatum();
      b.bisDatum = a->BisDatum();
      bloecke.push_back(std::move(b));
      it = bloecke.end() - 1;
    }
    it->laeufe.push_back(a);
    // The earliest start of the runs, and whether any holds a termination or leave compensation.
    if (a->VVON() > 0 && (it->vvon <= 0 || a->VVON() < it->vvon)) it->vvon = a->VVON();
    it->keue = it->keue || a->KEUE();
  }
  for (Tarifblock& b : bloecke) b.basen = MBGMBasen(MBGMMonatswerte(b.laeufe), freierDN, b.art, werte);
  return bloecke;
}

struct Meldung {
  const PersonalSatz* dn;
  std::string satzart;  // "G1" ... "R5"
  Dezimal summe;        // of the rounded position amounts
  std::vector<Tarifblock> bloecke;
};

// The readable listing, in step with the file.
class Liste {
 public:
  Liste(Berichtstext& text, bool excel) : text_(text), excel_(excel) {}
  void Zeile(std::string_view z) { text_.Zeile(z); }
  void Zeilen(const std::vector<std::string>& zeilen) {
    for (const std::string& z : zeilen) text_.Zeile(z);
  }
  void Trenner(const std::string& vorn) { Zeile(vorn + std::string(99 - Zeichenzahl(vorn), '-')); }
  void Abschnitt(const std::string& vorn) {
    Zeile("");
    Trenner(vorn);
  }
  std::string Betrag(Dezimal wert, int breite) const { return BetragSpalte(wert, breite, 2, excel_); }

 private:
  Berichtstext& text_;
  bool excel_;
};

std::string Zahl2(int32_t wert) { return Auffuellen(NurZiffern(std::to_string(wert)), 2, false, '0'); }
std::string Bezeichnung58(const std::string& text) { return Auffuellen(text, 58, true, ' '); }

std::string ZeitZiffern(const Zeitpunkt& u) { return DatumOhneNullen(u) + ZeitOhneNullen(u); }

// Writes the package into the ELDA file and the listing in step, so both carry the same running
// numbers and amounts.
class Ausgabe {
 public:
  Ausgabe(const MBGMOptionen& o, const Zeitpunkt& jetzt, const std::vector<Meldung>& meldungen)
      : o_(o), jetzt_(jetzt), meldungen_(meldungen), datei_(EldaArtFuer(EldaDateiArt::MBGM, o.ausgabe->jahr), o.dienstgeber),
        text_(o.berichtDatei), liste_(text_, o.exportFuerExcel) {
    // The file grows to megabytes for a large employer: room for it at once.
    size_t datei = 2000;
    for (const Meldung& m : meldungen_) {
      total_ += o_.storno ? -m.summe : m.summe;
      datei += 330;
      for (const Tarifblock& b : m.bloecke) {
        datei += 50;
        for (const MBGMBasis& basis : b.basen) datei += 40 + 45 * basis.positionen.size();
      }
    }
    datei_.Reservieren(datei);
  }

  void Schreiben() {
    const DienstgeberKopf& dg = o_.dienstgeber;
    datei_.Vorsatz({o_.testdaten, o_.startDatumTTMMJJJJ.empty() ? DatumTTMMJJJJ(jetzt_) : o_.startDatumTTMMJJJJ,
                    Zahl2(jetzt_.stunde) + Zahl2(jetzt_.minute) + Zahl2(jetzt_.sekunde), o_.versionsDatum});
    liste_.Zeile(MBGM_BERICHT);
    liste_.Zeile("Firma " + dg.Name + " Mandant " + o_.kurzname + " Monat " + std::to_string(o_.monat) + "-" +
                 std::to_string(o_.jahr));
    if (o_.kostenstelle > 0) {
      liste_.Zeile(std::string(80, '_'));
      liste_.Zeile("F Ü R   K O S T E N S T E L L E   N R. " + std::to_string(o_.kostenstelle));
      liste_.Zeile("NUR FÜR KALKULATORISCHE ZWECKE - NICHT ZUR ÜBERMITTLUNG AN DIE SV.");
      liste_.Zeile("");
    } else {
      liste_.Zeile("Dieser Bericht ist auch zur elektronischen Übermittlung an die SV verfügbar");
    }
    liste_.Abschnitt("mBGM-Paket");
    Paket("PS");
    for (const Meldung& m : meldungen_) Meldungssatz(m);
    liste_.Abschnitt("mBGM-Paket-ENDE");
    Paket("PE");
    datei_.Nachsatz();
  }

  EldaDatei& Datei() { return datei_; }
  // Ends the listing with the account proposal and puts it in place of the work file.
  void ListeAbschliessen(const std::vector<std::string>& kontierung, BerichtErgebnis& erg) {
    liste_.Zeilen(kontierung);
    text_.Abschliessen(erg);
  }

 private:
  void Paket(const char* art) {
    const DienstgeberKopf& dg = o_.dienstgeber;
    std::string refp = o_.kurzname + ZeitZiffern(jetzt_);
    std::string mpke = o_.kurzname + "_mBGM" + ZeitZiffern(jetzt_);
    const char* gsvz = total_ < Dezimal(0) ? "-" : "+";
    datei_.Kontext("");
    datei_.Satzkopf(art);
    datei_.Text(refp, 40, "Paketreferenzwert");
    datei_.Text(dg.BeitragskontoNr, 10, "Beitragskontonummer");
    datei_.Text(dg.Name, 70, "Name des Dienstgebers");
    datei_.Text(mpke, 30, "Paketkennung");
    datei_.Literal("N");
    datei_.Text(dg.Telefon, 50, "Telefon des Dienstgebers");
    datei_.Text(dg.EMail, 60, "E-Mail des Dienstgebers");
    datei_.Zahl(o_.monat, 2);
    datei_.Zahl(o_.jahr, 4);
    datei_.Literal(gsvz);
    datei_.Betrag(total_, 11, 2, false, "GSUM");
    datei_.Zahl(int64_t(meldungen_.size()), 6);

    liste_.Zeile("REFP Paketreferenzwert:       " + refp);
    liste_.Zeile("BKNR Beitragskontonummer:     " + dg.BeitragskontoNr);
    liste_.Zeile("DGNA Dienstgebername:         " + dg.Name);
    liste_.Zeile("MPKE Paketkennung:            " + mpke);
    liste_.Zeile("JAGB Jährliche Abrechn.gfg:   N");
    liste_.Zeile("DTEL Dienstgeber Telefonnr.:  " + dg.Telefon);
    liste_.Zeile("MAIL DG Mailadresse:          " + dg.EMail);
    liste_.Zeile("BZRM Beitragszeitraum MMJJJJ  " + Zahl2(o_.monat) + Auffuellen(std::to_string(o_.jahr), 4, false, '0'));
    liste_.Zeile(std::string("GSVZ Vorzeich Ges. Beiträge   ") + gsvz);
    if (std::string_view(art) == "PE") Summen();
    liste_.Zeile("GSUM Gesamtsumme d.Beiträge   " + liste_.Betrag(total_, 31));
    if (std::string_view(art) == "PE") liste_.Zeile(std::string(61, '='));
    liste_.Zeile("ANZM Anzahl der mBGM im Paket " + std::to_string(meldungen_.size()));
  }

  void Summen() {
    liste_.Zeile(std::string(61, '-'));
    liste_.Zeile("SUMMEN:");
    liste_.Zeile(std::string(61, '-'));
    liste_.Zeile("Dienstnehmeranteil            " + liste_.Betrag(dnAnteil_, 31));
    liste_.Zeile("Dienstgeberanteil             " + liste_.Betrag(total_ - dnAnteil_ - vorsorge_ - service_, 31));
    liste_.Zeile("DG MV-Beiträge                " + liste_.Betrag(vorsorge_, 31));
    liste_.Zeile("DN Serviceentgelte            " + liste_.Betrag(service_, 31));
    liste_.Zeile(std::string(61, '-'));
  }

  void Meldungssatz(const Meldung& m) {
    const PersonalSatz& dn = *m.dn;
    const std::string refw = ReferenzwertBilden(dn.FamName(), dn.PersNr(), false, jetzt_);
    const std::string refu = o_.storno ? dn.mREFU() : "";
    datei_.Kontext("Dienstnehmer " + std::to_string(dn.PersNr()) + " " + dn.FamName());
    datei_.Satzkopf(m.satzart);
    datei_.Text(refw, 40, "Referenzwert");
    datei_.Text(refu, 40, "Referenzwert der ursprünglichen Meldung");
    datei_.Text(dn.mREFV(), 40, "Referenzwert der VSNR-Anforderung");
    datei_.Text(dn.SVNr(), 10, "Versicherungsnummer");
    datei_.Text(dn.FamName(), 70, "Familienname");
    datei_.Text(dn.Vorname(), 70, "Vorname");
    datei_.Betrag(m.summe, 11, 2, true, "VSUM");
    datei_.Text(dn.mVERG(), 1, "Verrechnungsgrundlage");
    datei_.Literal(std::string(24, ' '));

    liste_.Abschnitt("---mBGM");
    liste_.Zeile("SART Satzart                   " + m.satzart);
    liste_.Zeile("SANR laufende Satznummer       " + std::to_string(datei_.LaufendeNummer()));
    liste_.Zeile("REFW Referenzwert der Meldung  " + refw);
    liste_.Zeile("REFU Refwert ursprüngl.Meldung " + refu);
    liste_.Zeile("REFV Refwert VSNR Anforderung  " + dn.mREFV());
    liste_.Zeile("VSNR Versicherungsnummer       " + Auffuellen(dn.SVNr(), 10, false, '0'));
    liste_.Zeile("FANA Familienname/Nachname     " + Auffuellen(dn.FamName(), 70, true, ' '));
    liste_.Zeile("VONA Vorname                   " + Auffuellen(dn.Vorname(), 70, true, ' '));
    liste_.Zeile("VSUM Summe der Beiträge        " + liste_.Betrag(m.summe, 31));
    liste_.Zeile("VERG Verrechnungsgrundlage     " + Auffuellen(dn.mVERG(), 1, true, ' '));
    liste_.Zeile("INF1 1. Informationsfeld für den Dienstgeber 12 a/n");
    liste_.Zeile("INF2 2. Informationsfeld für den Dienstgeber 12 a/n");
    if (o_.storno) return;  // a cancellation names the notification, not its content
    for (const Tarifblock& b : m.bloecke) Tarif(b);
  }

  void Tarif(const Tarifblock& b) {
    // The sums as the listing prints them: in cents, so the employer's share it derives from the
    // package total is the sum's remainder to the cent.
    for (const AbrechnungsSatz* r : b.laeufe) dnAnteil_ += RundeAufCent(r->SV_AbzGes());
    for (const MBGMBasis& basis : b.basen)
      for (const MBGMPosition& p : basis.positionen) {
        if (p.code == "V01" || p.code == "Z04") vorsorge_ += p.betrag;
        if (p.code == "Z02") service_ += p.betrag;
      }
    const char* art = b.art == MBGMBeschaeftigung::Regulaer ? "T1" : b.art == MBGMBeschaeftigung::Fallweise ? "T2" : "T3";
    const std::string keue = b.keue ? "J" : " ";
    datei_.Satzkopf(art);
    datei_.Text(b.mBSGR, 4, "Beschäftigtengruppe");
    datei_.Text(b.mERGB, 15, "Ergänzungen");

    liste_.Abschnitt(b.art == MBGMBeschaeftigung::Regulaer    ? "------Tarifblock"
                     : b.art == MBGMBeschaeftigung::Fallweise ? "------Tarifblock fallweise Beschäftigte "
                                                              : "------Tarifblock kürzer 1 Monat Beschäftigte ");
    liste_.Zeile(std::string("SART Satzart                   ") + art);
    liste_.Zeile("SANR laufende Satznummer       " + std::to_string(datei_.LaufendeNummer()));
    liste_.Zeile(Getrimmt(b.mBSGR).empty() ? "BSGR Beschäftigtengruppe       F E H L T ! >> Berechnungen nicht möglich !"
                                 : "BSGR Beschäftigtengruppe       " + Auffuellen(b.mBSGR, 4, true, ' '));
    liste_.Zeile("ERGB Block für 5 Ergänzungen   " + Auffuellen(b.mERGB, 15, true, ' '));
    std::string keueZeile = std::string("KEUE – Verrechng enthält KE/UE ") + (b.keue ? "J" : "N");
    if (b.art == MBGMBeschaeftigung::Regulaer) {
      datei_.Zahl(b.vvon, 2);
      datei_.Literal(keue);
      liste_.Zeile("VVON Beginn der Verrechnung    " + Zahl2(b.vvon));
      liste_.Zeile(keueZeile);
    } else if (b.art == MBGMBeschaeftigung::Fallweise) {
      datei_.Zahl(b.vonDatum, 2);
      liste_.Zeile("FTAG Beschäft.Tag der fallw.Bs." + Zahl2(b.vonDatum));
    } else {
      datei_.Zahl(b.vonDatum, 2);
      datei_.Zahl(b.bisDatum, 2);
      datei_.Literal(keue);
      liste_.Zeile("BTAB erster Tag < 1 Monat      " + Zahl2(b.vonDatum));
      liste_.Zeile("BTBS letzter Tag < 1 Monat     " + Zahl2(b.bisDatum));
      liste_.Zeile(keueZeile);
    }
    for (const MBGMBasis& basis : b.basen) Basis(basis);
  }

  void Basis(const MBGMBasis& b) {
    datei_.Satzkopf("BS");
    datei_.Text(b.code, 2, "Basis");
    datei_.Betrag(b.betrag, 11, 2, true, "Beitragsgrundlage " + b.code);
    liste_.Abschnitt("---------Verrechnungsbasis");
    liste_.Zeile("SART Satzart                   BS");
    liste_.Zeile("SANR laufende Satznummer       " + std::to_string(datei_.LaufendeNummer()));
    if (b.code == "SO") {
      liste_.Zeile("SO Beitragsgrundlage DAG fallweise / kürzer als           ");
      liste_.Zeile("   ... ein Monat vereinbarte geringf. Beschäftigung       " + liste_.Betrag(b.betrag, 21));
    } else {
      liste_.Zeile(Bezeichnung58(MBGMBasisBezeichnung(b.code)) + liste_.Betrag(b.betrag, 21));
    }
    liste_.Abschnitt("------------Verrechnungspositionen");
    for (const MBGMPosition& p : b.positionen) Position(p);
  }

  void Position(const MBGMPosition& p) {
    datei_.Satzkopf("V1");
    datei_.Text(p.code, 3, "Position");
    datei_.Literal(std::string(1, p.satzVorzeichen));
    datei_.Betrag(p.satz, 6, 3, false, "Satz " + p.code);
    datei_.Literal(p.negativ ? "-" : "+");
    datei_.Betrag(p.betrag, 11, 2, false, "Betrag " + p.code);
    liste_.Zeile("SART Satzart                   V1");
    liste_.Zeile("SANR laufende Satznummer       " + std::to_string(datei_.LaufendeNummer()));
    if (p.satzDezimalen > 0) {
      liste_.Zeile(Bezeichnung58(p.bezeichnung) + BetragSpalte(p.satz, 21, p.satzDezimalen, o_.exportFuerExcel));
      liste_.Zeile(std::string(50, ' ') + "Beitrag " + liste_.Betrag(p.betrag, 11));
    } else {
      liste_.Zeile(Bezeichnung58(p.bezeichnung) + liste_.Betrag(p.betrag, 11));
    }
  }

  const MBGMOptionen& o_;
  Zeitpunkt jetzt_;
  const std::vector<Meldung>& meldungen_;
  EldaDatei datei_;
  Berichtstext text_;
  Liste liste_;
  Dezimal total_, dnAnteil_, vorsorge_, service_;
};

// The runs of a month in file order, read in one scan; nullopt when the file is busy or missing.
// A file that ends in a torn record throws DateiUnvollstaendig.
std::optional<std::vector<AbrechnungsSatz>> LaeufeDesMonats(const std::string& stem, const std::string& ext, int monat,
                                                            int jahr) {
  Satzdatei d(Dateiname(stem, ext), AbrechnungsSatz::GROESSE, Satzdatei::Art::Auswerten);
  if (!d.Offen()) return std::nullopt;
  std::vector<AbrechnungsSatz> laeufe;
  bool ok = d.Durchlaufen([&](size_t, const uint8_t* s) {
    if (I32An(s, AbrechnungsSatz::Monat_Offset) == monat && I32An(s, AbrechnungsSatz::Jahr_Offset) == jahr)
      laeufe.emplace_back(s);
  });
  if (!ok) return std::nullopt;
  return laeufe;
}

// Why a month has nothing to notify, for the clerk.
std::string MBGMOhneMeldung(const MBGMOptionen& o, int nichtZuMelden) {
  const std::string monat = Zahl2(o.monat) + "/" + std::to_string(o.jahr);
  std::string grund;
  if (nichtZuMelden > 0)
    grund = nichtZuMelden == 1 ? "die Abrechnung dieses Monats ist die eines Dienstnehmers der Beschäftigtengruppe "
                                 "B999 ohne Betriebliche Vorsorge, der nicht gemeldet wird"
                               : "die Abrechnungen dieses Monats sind die von Dienstnehmern der Beschäftigtengruppe "
                                 "B999 ohne Betriebliche Vorsorge, die nicht gemeldet werden";
  else if (o.persNr != 0)
    grund = "für den Dienstnehmer " + std::to_string(o.persNr) + " ist in diesem Monat keine Abrechnung gespeichert";
  else if (o.kostenstelle != 0)
    grund = "für keinen Dienstnehmer der Kostenstelle " + std::to_string(o.kostenstelle) +
            " ist in diesem Monat eine Abrechnung gespeichert";
  else
    grund = "in diesem Monat ist keine Abrechnung gespeichert";
  if (o.kostenstelle != 0) return "Für " + monat + " gibt es keine mBGM: " + grund + ".";
  return "Für " + monat + " wurde keine mBGM-Datei erstellt: " + grund +
         ". Ein mBGM-Paket ohne Meldung nimmt ELDA nicht an.";
}

}  // namespace

std::filesystem::path MBGMDateiname(const MBGMOptionen& o) {
  std::string zeitraum = "-" + std::to_string(o.jahr) + Zahl2(o.monat) + Zahl2(o.monat);
  std::string name = o.kurzname + (o.persNr != 0 ? "_DN" + std::to_string(o.persNr) : "") + zeitraum +
                     (o.storno ? "_STO" : "") + ".mBGM";
  return o.datenordner / "ELDA" / name;
}

MBGMErgebnis MBGMErstellen(const MBGMOptionen& o) {
  if (!o.ausgabe) throw std::invalid_argument("MBGMErstellen: no edition values");
  MBGMErgebnis e;
  const Zeitpunkt jetzt = o.uhr();  // once: every reference value of the run shares it
  const std::string stem = (o.datenordner / o.kurzname).string();
  KontierungsOrte orte{o.datenordner, o.programmordner};

  // Everything is checked before anything is written; a failure writes no ELDA file and leaves
  // the listing with the account proposal only.
  auto abbrechen = [&](std::string meldung) {
    if (!meldung.empty()) e.meldungen.push_back(std::move(meldung));
    BerichtErgebnis erg;
    Berichtstext t(o.berichtDatei);
    for (const std::string& z : KontierungsvorschlagSV(orte)) t.Zeile(z);
    t.Abschliessen(erg);
    if (erg.geschrieben) e.dateien.push_back(o.berichtDatei);
    e.meldungen.insert(e.meldungen.end(), erg.meldungen.begin(), erg.meldungen.end());
    return e;
  };

  // The payroll file is read once; the runs of the month go to their employee in file order.
  auto laeufe = LaeufeDesMonats(stem, o.abrechnungsEndung, o.monat, o.jahr);
  if (!laeufe) return abbrechen(MELDUNG_ABR_BELEGT);
  auto personal = PersonalSaetzeLesen(stem, "PER");
  if (!personal) return abbrechen(MELDUNG_PER_BELEGT);
  std::unordered_map<int32_t, std::vector<const AbrechnungsSatz*>> jeDN;
  for (const AbrechnungsSatz& a : *laeufe) jeDN[a.PersNr()].push_back(&a);

  const MBGMWerte werte = MBGMWerteFuer(*o.ausgabe);
  std::vector<Meldung> meldungen;
  int nichtZuMelden = 0;  // with a run, but of group B999 without provision
  for (const PersonalSatz& dn : *personal) {
    if (o.persNr != 0 && dn.PersNr() != o.persNr) continue;
    if (o.kostenstelle != 0 && dn.Kostenstelle() != o.kostenstelle) continue;
    auto it = jeDN.find(dn.PersNr());
    if (it == jeDN.end()) continue;
    if (dn.mBSGR() == "B999" && !dn.BMVG()) {
      ++nichtZuMelden;
      continue;
    }
    Meldung m{&dn, "", Dezimal(), {}};
    MBGMBeschaeftigung art = MBGMBeschaeftigungsArt(dn.VonDatum(), dn.BisDatum());
    m.satzart = std::string(o.storno ? "R" : "G") +
                (art == MBGMBeschaeftigung::Regulaer ? "1" : art == MBGMBeschaeftigung::Fallweise ? "3" : "5");
    // A partial run adds to the month's bases: the month is reported as one, its positions on the
    // month's bases (the low-income reduction by the month's bracket, the ceilings the month's).
    m.bloecke = Tarifbloecke(it->second, dn.freierDN(), werte);
    for (const Tarifblock& b : m.bloecke)
      for (const MBGMBasis& basis : b.basen)
        for (const MBGMPosition& p : basis.positionen) m.summe += p.betrag;
    meldungen.push_back(std::move(m));
  }

  e.anzahlMeldungen = int(meldungen.size());
  // A run for one cost centre is for calculation only: it must never stand in for the month's
  // filing, so it writes no ELDA file.
  const bool mitDatei = o.kostenstelle == 0;
  // ELDA refuses a package without a notification: nothing is written, and the clerk is told why.
  if (meldungen.empty()) {
    e.meldungen.push_back(MBGMOhneMeldung(o, nichtZuMelden));
    return e;
  }
  std::string fehler;
  {
    Ausgabe aus(o, jetzt, meldungen);
    aus.Schreiben();
    if (mitDatei && !aus.Datei().Fehler().empty()) {
      fehler = "Die mBGM-Datei wurde nicht erstellt:";
      for (const std::string& f : aus.Datei().Fehler()) fehler += "\n" + f;
    } else if (mitDatei) {
      std::filesystem::path ziel = MBGMDateiname(o);
      if (EldaOrdnerAnlegen(o.datenordner, fehler) && EldaDateiSchreiben(ziel, aus.Datei().Inhalt(), fehler))
        e.eldaDatei = ziel;
    }
    if (fehler.empty()) {
      BerichtErgebnis erg;
      aus.ListeAbschliessen(KontierungsvorschlagSV(orte), erg);
      if (erg.geschrieben) e.dateien.push_back(o.berichtDatei);
      if (!e.eldaDatei.empty()) e.dateien.push_back(e.eldaDatei);
      e.meldungen = erg.meldungen;
    }
  }
  // The unfinished listing is gone with its writer; the proposal alone takes its place.
  if (!fehler.empty()) return abbrechen(fehler);
  e.ordnerFragen = mitDatei && o.ordnerFragen;
  return e;
}

}  // namespace tessra
