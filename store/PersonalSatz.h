#pragma once
// Employee record of <stem>.PER (2,420 bytes), kept in ascending PersNr.
// The site records of <stem>.STO use the same layout (StandortSatz).
#include "store/Satzfelder.h"

namespace tessra {

class PersonalSatz : public Satz {
 public:
  static constexpr size_t GROESSE = 2420;
  PersonalSatz() : Satz(GROESSE) {}
  explicit PersonalSatz(const uint8_t* daten) : Satz(daten, GROESSE) {}

  // A new employee as the employee window starts it.
  static PersonalSatz Neu(int32_t persNr, int32_t artDesLohnzettels = 1);
  // Empties the slots that are written empty or zero on every save; the kept
  // reserved bytes (55, 903, 1858..2010) stay.
  void LeereReserveFelder();
  // "Dienstnehmer 7": the record in messages about a damaged field.
  std::string Bezeichnung() const;

  TESSRA_I32(PersNr, 0)
  TESSRA_TEXT(SVNr, 4, 50)
  TESSRA_TEXT(Vorname, 66, 50)
  TESSRA_TEXT(FamName, 117, 50)
  TESSRA_TEXT(Strasse, 168, 50)
  TESSRA_I32(PLZ, 220)
  TESSRA_TEXT(Ort, 224, 50)
  TESSRA_TEXT(Telefon, 275, 50)
  TESSRA_TEXT(Bank, 326, 50)
  TESSRA_TEXT(BankKtoNr, 377, 50)
  TESSRA_TEXT(Geburtsdaten, 428, 50)
  TESSRA_TEXT(FamStand, 479, 10)
  TESSRA_I32(SozialeStellung, 492)
  TESSRA_TEXT(Staat, 496, 50)
  TESSRA_TEXT(Beruf, 547, 50)
  TESSRA_B(Exekution, 598)
  TESSRA_TEXT(EintrittsDatum, 599, 50)
  TESSRA_TEXT(AustrittsDatum, 650, 50)
  TESSRA_B(Angestellter, 701)
  TESSRA_B(Arbeiter, 702)
  TESSRA_R48(Gehalt, 704)
  TESSRA_R48(Stundenlohn, 710)
  TESSRA_TEXT(Beitragsgruppe, 716, 50)
  TESSRA_B(KU, 767)
  TESSRA_B(WF, 768)
  TESSRA_B(LK, 769)
  TESSRA_B(SW, 770)
  TESSRA_B(EF, 771)
  TESSRA_B(IE, 772)
  TESSRA_B(NB, 773)
  TESSRA_R48(NormArbeitszeit, 774)
  TESSRA_R48(UrlaubsAnspruch, 780)
  TESSRA_R48(RestUrlaub, 786)
  TESSRA_R48(ZeitKonto, 792)
  TESSRA_TEXT(Bemerkungen, 798, 100)
  TESSRA_B(UeberwiegNachtarbeit, 899)
  TESSRA_B(grPendlPausch, 900)
  TESSRA_B(Alleinverdiener, 901)
  TESSRA_B(Kaernten, 902)
  TESSRA_R48(Zulage, 904)
  TESSRA_R48(Freibetrag, 910)
  TESSRA_R48(SVFreibetr, 916)
  TESSRA_R48(Sachbezuege, 922)
  TESSRA_R48(FreibetrLtMitteilg, 928)
  TESSRA_TEXT(AdresseLand, 985, 50)
  TESSRA_I32(AnzahlKinder, 1192)
  TESSRA_I32(gehoertZuStandort, 1196)
  TESSRA_I32(Kostenstelle, 1200)
  TESSRA_I32(ArtDesLohnzettels, 1204)
  TESSRA_I32(WERK, 1212)
  TESSRA_I32(UEBMO, 1216)
  TESSRA_I32(VonDatum, 1220)
  TESSRA_I32(BisDatum, 1224)
  TESSRA_I32(KFABO, 1228)
  TESSRA_R48(beitrGrundlVorAltZeilz, 1292)
  TESSRA_R48(LandarbFrei, 1298)
  TESSRA_R48(SonstSteuerfr, 1304)
  TESSRA_R48(AuslandsTaet, 1310)
  TESSRA_R48(freiwillBeitr, 1316)
  TESSRA_R48(Aufrollung, 1322)
  TESSRA_R48(Teilentgelt, 1328)
  TESSRA_R48(TageTeilentgelt, 1334)
  TESSRA_R48(DbDzKommStFreierBetrag, 1340)
  TESSRA_R48(MehrstdSatz, 1346)
  TESSRA_R48(MehrstdZuschlag, 1352)
  TESSRA_R48(Zukunftssicherung, 1358)
  TESSRA_R48(AuslPensDG, 1364)
  TESSRA_R48(ENTW, 1370)
  TESSRA_R48(PREI, 1376)
  TESSRA_R48(KommPlus, 1382)
  TESSRA_R48(BPEND, 1388)
  TESSRA_R48(BSROL, 1400)
  TESSRA_R48(FamBonusMonatl, 1412)
  // The leave used that the clerk last typed into »Urlaubsabfindung«, and whether he typed one
  // (zero, as the slots were reserved, in an employee saved before).
  TESSRA_R48(UrlaubVerbraucht, 1424)
  TESSRA_B(BMVG, 1532)
  TESSRA_B(ArbeiterNeu, 1533)
  TESSRA_B(weiblich, 1534)
  TESSRA_B(Teilzeit, 1535)
  TESSRA_B(freierDN, 1536)
  TESSRA_B(Geringf, 1537)
  TESSRA_B(SZanspruch, 1538)
  TESSRA_B(SZohneAllgBeitr, 1539)
  TESSRA_B(ueberSechzig, 1540)
  TESSRA_B(GeschaeftsFuehrer, 1541)
  TESSRA_B(DNabgemeldet, 1542)
  TESSRA_B(EPAB, 1543)
  TESSRA_B(JSmanuell, 1544)
  TESSRA_B(HalbPvBeitrag, 1545)
  TESSRA_B(ERVAB, 1546)
  // "monatlich berücksichtigen" of the commuter euro (0, the byte was reserved, in a record before).
  TESSRA_B(PendlereuroMonatlich, 1547)
  TESSRA_B(UrlaubVerbrauchtErfasst, 1548)  // see UrlaubVerbraucht
  TESSRA_TEXT(SVtraeger, 1552, 50)
  TESSRA_TEXT(mBSGR, 1603, 50)
  TESSRA_TEXT(mERGB, 1654, 50)
  TESSRA_TEXT(mREFU, 1705, 50)
  TESSRA_TEXT(mREFV, 1756, 50)
  TESSRA_TEXT(mVERG, 1807, 50)
  TESSRA_TEXT(StrReserve10, 1858, 50)
  TESSRA_TEXT(StrReserve011, 1909, 50)
  TESSRA_TEXT(StrReserve022, 1960, 50)
  TESSRA_TEXT(ZuAbschlaege, 2011, 50)

};

// Site record of <stem>.STO: the employee layout, written by the outside
// site editor and only read here. The site meanings of the slots:
class StandortSatz : public PersonalSatz {
 public:
  StandortSatz() = default;
  explicit StandortSatz(const uint8_t* daten) : PersonalSatz(daten) {}
  int32_t StandortNr() const { return PersNr(); }
  std::string Geschaeftsfuehrer() const { return Vorname(); }
  std::string StandortName() const { return FamName(); }  // empty: the town stands for it
  std::string StandortStrasse() const { return Strasse(); }
  int32_t StandortPLZ() const { return PLZ(); }
  std::string StandortOrt() const { return Ort(); }
  std::string KommunalsteuerNr() const { return Bank(); }
  std::string Hausnummer() const { return BankKtoNr(); }
  std::string Gemeindekennzahl() const { return AustrittsDatum(); }
  int32_t AnzahlBeschaeftigte() const { return AnzahlKinder(); }
};

}  // namespace tessra
