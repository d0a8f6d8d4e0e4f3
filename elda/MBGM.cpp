#include "elda/MBGM.h"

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

struct Tarifblock {
  const AbrechnungsSatz* lauf;
  MBGMBeschaeftigung art;
  std::vector<MBGMBasis> basen;
};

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
    const AbrechnungsSatz& r = *b.lauf;
    dnAnteil_ += r.SV_AbzGes();
    vorsorge_ += r.BMVGbetrag() + r.MVzuschlag();
    service_ += r.ServiceEntgelt_eCard();
    const char* art = b.art == MBGMBeschaeftigung::Regulaer ? "T1" : b.art == MBGMBeschaeftigung::Fallweise ? "T2" : "T3";
    const std::string keue = r.KEUE() ? "J" : " ";
    datei_.Satzkopf(art);
    datei_.Text(r.mBSGR(), 4, "Beschäftigtengruppe");
    datei_.Text(r.mERGB(), 15, "Ergänzungen");

    liste_.Abschnitt(b.art == MBGMBeschaeftigung::Regulaer    ? "------Tarifblock"
                     : b.art == MBGMBeschaeftigung::Fallweise ? "------Tarifblock fallweise Beschäftigte "
                                                              : "------Tarifblock kürzer 1 Monat Beschäftigte ");
    liste_.Zeile(std::string("SART Satzart                   ") + art);
    liste_.Zeile("SANR laufende Satznummer       " + std::to_string(datei_.LaufendeNummer()));
    liste_.Zeile(Getrimmt(r.mBSGR()).empty()
                     ? "BSGR Beschäftigtengruppe       F E H L T ! >> Berechnungen nicht möglich !"
                     : "BSGR Beschäftigtengruppe       " + Auffuellen(r.mBSGR(), 4, true, ' '));
    liste_.Zeile("ERGB Block für 5 Ergänzungen   " + Auffuellen(r.mERGB(), 15, true, ' '));
    std::string keueZeile = std::string("KEUE – Verrechng enthält KE/UE ") + (r.KEUE() ? "J" : "N");
    if (b.art == MBGMBeschaeftigung::Regulaer) {
      datei_.Zahl(r.VVON(), 2);
      datei_.Literal(keue);
      liste_.Zeile("VVON Beginn der Verrechnung    " + Zahl2(r.VVON()));
      liste_.Zeile(keueZeile);
    } else if (b.art == MBGMBeschaeftigung::Fallweise) {
      datei_.Zahl(r.VonDatum(), 2);
      liste_.Zeile("FTAG Beschäft.Tag der fallw.Bs." + Zahl2(r.VonDatum()));
    } else {
      datei_.Zahl(r.VonDatum(), 2);
      datei_.Zahl(r.BisDatum(), 2);
      datei_.Literal(keue);
      liste_.Zeile("BTAB erster Tag < 1 Monat      " + Zahl2(r.VonDatum()));
      liste_.Zeile("BTBS letzter Tag < 1 Monat     " + Zahl2(r.BisDatum()));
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
  for (const PersonalSatz& dn : *personal) {
    if (o.persNr != 0 && dn.PersNr() != o.persNr) continue;
    if (o.kostenstelle != 0 && dn.Kostenstelle() != o.kostenstelle) continue;
    auto it = jeDN.find(dn.PersNr());
    if (it == jeDN.end()) continue;
    if (dn.mBSGR() == "B999" && !dn.BMVG()) continue;
    Meldung m{&dn, "", Dezimal(), {}};
    MBGMBeschaeftigung art = MBGMBeschaeftigungsArt(dn.VonDatum(), dn.BisDatum());
    m.satzart = std::string(o.storno ? "R" : "G") +
                (art == MBGMBeschaeftigung::Regulaer ? "1" : art == MBGMBeschaeftigung::Fallweise ? "3" : "5");
    // The low-income reduction belongs to the month: a partial run is assessed on the month's
    // whole base, so its bracket is the month's, and every run of the month reports it.
    const AbrechnungsSatz* letzter = nullptr;
    for (const AbrechnungsSatz* a : it->second)
      if (!letzter || a->Teilabrechnung() > letzter->Teilabrechnung()) letzter = a;
    for (const AbrechnungsSatz* a : it->second) {
      Tarifblock b{a, MBGMBeschaeftigungsArt(a->VonDatum(), a->BisDatum()), {}};
      AbrechnungsSatz lauf = *a;
      if (letzter && it->second.size() > 1) lauf.SetzeAMPFG_RueckVerrGruppe(letzter->AMPFG_RueckVerrGruppe());
      b.basen = MBGMBasen(lauf, dn.freierDN(), b.art, werte);
      for (const MBGMBasis& basis : b.basen)
        for (const MBGMPosition& p : basis.positionen) m.summe += p.betrag;
      m.bloecke.push_back(std::move(b));
    }
    meldungen.push_back(std::move(m));
  }

  e.anzahlMeldungen = int(meldungen.size());
  // A run for one cost centre is for calculation only: it must never stand in for the month's
  // filing, so it writes no ELDA file.
  const bool mitDatei = o.kostenstelle == 0;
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
