#pragma once
// Payroll-run record of <stem>.ABR (2,236 bytes), unsorted, key Monat, Jahr,
// PersNr and Teilabrechnung (0 = main run of the month).
#include "store/Satzfelder.h"

namespace tessra {

class AbrechnungsSatz : public Satz {
 public:
  static constexpr size_t GROESSE = 2236;
  static constexpr size_t LOHNARTEN_OFFSET = 1049;
  AbrechnungsSatz() : Satz(GROESSE) {}
  explicit AbrechnungsSatz(const uint8_t* daten) : Satz(daten, GROESSE) {}

  // A run with the window's defaults (30 social-insurance days, VVON 1).
  static AbrechnungsSatz Neu();
  // Zeroes the slots that are written zero on every save (886..888, 890..895,
  // 1990..1995 and the real at 2230).
  void LeereReserveFelder();
  // "Abrechnung 3/2023 (Teilabrechnung 0) des Dienstnehmers 7": the record in
  // messages about a damaged field.
  std::string Bezeichnung() const;
  // The amount at `off` of stored run bytes, for scans that read single
  // fields; a value beyond the exact range throws FeldBeschaedigt naming the
  // run and the field `feld` ("Brutto").
  static Dezimal BetragAn(const uint8_t* satz, size_t off, const char* feld);

  // The ten packed wage-type lines, i = 1..10.
  std::string Lohnarten(int i) const { return Text(LohnartOffset(i), 50); }
  bool SetzeLohnarten(int i, std::string_view zeile) { return SetzeText(LohnartOffset(i), 50, zeile); }
  static size_t LohnartOffset(int i);

  TESSRA_I32(Monat, 4)
  TESSRA_I32(Jahr, 8)
  TESSRA_I32(PersNr, 12)
  TESSRA_TEXT(FamName, 16, 50)
  TESSRA_TEXT(Ort, 67, 50)
  TESSRA_TEXT(Bank, 118, 50)
  TESSRA_TEXT(BankKtoNr, 169, 50)
  TESSRA_TEXT(Beitragsgruppe, 220, 50)
  TESSRA_R48(Gehalt, 272)
  TESSRA_R48(Stundenlohn, 278)
  TESSRA_R48(Zulage, 284)
  TESSRA_R48(Normalstunden, 290)
  TESSRA_R48(Mehrstunden, 296)
  TESSRA_R48(Ueberstunden50, 302)
  TESSRA_R48(Ueberstunden100, 308)
  TESSRA_R48(Urlaubstunden, 314)
  TESSRA_R48(Fehlstunden, 320)
  TESSRA_R48(LohnNormalstunden, 326)
  TESSRA_R48(LohnGehaltMehrstunden, 332)
  TESSRA_R48(LohnGehaltUeberstunden50, 338)
  TESSRA_R48(LohnGehaltUeberstunden100, 344)
  TESSRA_R48(LohnUrlaubstunden, 350)
  TESSRA_R48(LohnFehlstunden, 356)
  TESSRA_R48(Brutto, 362)
  TESSRA_R48(SVBeitragsgrundlage, 368)
  TESSRA_R48(BetragDNAnteil, 374)
  TESSRA_R48(DN_KU, 380)
  TESSRA_R48(DN_WF, 386)
  TESSRA_R48(DN_LK, 392)
  TESSRA_R48(DN_SW, 398)
  TESSRA_R48(Sonderzahlung, 404)
  TESSRA_TEXT(SonderZlg, 410, 50)
  TESSRA_R48(SVBeitragsGrundlageSonderzahlung, 462)
  TESSRA_R48(BetragDNAnteilSonderZ, 468)
  TESSRA_R48(DN_LK_SZ, 474)
  TESSRA_R48(DN_SW_SZ, 480)
  TESSRA_R48(BruttoGesamt, 486)
  TESSRA_R48(SV_AbzGes, 492)
  TESSRA_R48(Freibetr, 498)
  TESSRA_TEXT(Bemerkungen, 504, 100)
  TESSRA_R48(GrundlageLST, 606)
  TESSRA_B(Alleinverdiener, 612)
  TESSRA_R48(LohnsteuerBetrag, 614)
  TESSRA_R48(NettoBetrag, 620)
  TESSRA_R48(Spesenersatz, 626)
  TESSRA_R48(Vorschuss, 632)
  TESSRA_R48(Auszahlungsbetrag, 638)
  TESSRA_R48(mBGMSatzSZ, 644)
  TESSRA_R48(DNAnteil, 650)
  TESSRA_R48(KUGrundlage, 656)
  TESSRA_R48(WFGrundlage, 662)
  TESSRA_R48(LKGrundlage, 668)
  TESSRA_R48(SWGrundlage, 674)
  TESSRA_R48(mBGMSatzLfd, 680)
  TESSRA_R48(IEGrundlage, 686)
  TESSRA_R48(NBGrundlage, 692)
  TESSRA_R48(Krankensch, 756)
  TESSRA_R48(SachbezuegeAbre, 762)
  TESSRA_R48(LstFreibetragSZ, 768)
  TESSRA_R48(SZSVfrei, 774)
  TESSRA_R48(Sueberschreitung, 780)
  TESSRA_R48(InnerhSechstel, 786)
  TESSRA_R48(InnerhSechstelSVfrei, 792)
  TESSRA_R48(SonstSZ, 798)
  TESSRA_R48(SonstSZSV, 804)
  TESSRA_R48(SonstSZLST, 810)
  TESSRA_R48(SVFreibetrag, 816)
  TESSRA_R48(LstGesamt, 822)
  TESSRA_R48(LstSZ, 828)
  TESSRA_R48(GrundlLstSZ, 834)
  TESSRA_R48(SV_DN_Gesamt, 840)
  TESSRA_R48(SV_DN_SZ_Gesamt, 846)
  TESSRA_R48(FreibetrLtMitteilg, 852)
  TESSRA_R48(NormArbeitszeit, 858)
  TESSRA_R48(fiktiveBMG, 864)
  TESSRA_R48(KommPlus, 870)
  TESSRA_B(GeschaeftsFuehrer, 876)
  TESSRA_B(ueberSechzig, 877)
  TESSRA_B(ohneFreibSZ, 878)
  TESSRA_B(HalbPvBeitrag, 879)
  TESSRA_B(BMVGberechnen, 880)
  TESSRA_B(LstBerechnen, 881)
  TESSRA_B(KEUE, 882)
  // 1 in every run calculated since non-cash wage types (170, 400, 212) count
  // with the run's benefits in kind (SachbezuegeAbre) and not with its gross
  // pay (Brutto); 0 (the byte was reserved) in a run stored before, whose
  // gross pay holds them as paid out. Reports print each run as it was stored.
  TESSRA_B(UnbareLohnarten, 883)
  // The clerk kept the run out of the control sixth (0, the byte was reserved, in a run before).
  TESSRA_B(OhneKontrollsechstel, 884)
  // How the run took the monthly commuter euro: PendlereuroVorher (0, the byte was reserved) in a
  // run stored before the commuter euro was kept apart, when »sonst.SZ LSt« held it as a negative
  // amount; PendlereuroNicht (1) without, PendlereuroMonatlich (2) with "monatlich
  // berücksichtigen" ticked. The commuter euro granted stands at 1972.
  enum PendlereuroArt : uint8_t { PendlereuroVorher = 0, PendlereuroNicht = 1, PendlereuroMonatlich = 2 };
  static constexpr size_t PendlereuroStand_Offset = 885;
  uint8_t PendlereuroStand() const { return Daten()[PendlereuroStand_Offset]; }
  void SetzePendlereuroStand(uint8_t w) { Daten()[PendlereuroStand_Offset] = w; }
  // What »Gehalt« of the run is: GehaltVorher (0, the byte was reserved) in a run stored before it
  // was kept; GehaltMonat (1) a monthly salary or wage, paid as it stands; GehaltStunde (2) a
  // worker's hourly wage, paid through the hours it is the rate of.
  enum GehaltArtWert : uint8_t { GehaltVorher = 0, GehaltMonat = 1, GehaltStunde = 2 };
  static constexpr size_t GehaltArt_Offset = 889;
  uint8_t GehaltArt() const { return Daten()[GehaltArt_Offset]; }
  void SetzeGehaltArt(uint8_t w) { Daten()[GehaltArt_Offset] = w; }
  TESSRA_TEXT(SZSVfreiText, 896, 50)
  TESSRA_TEXT(SonstSZText, 947, 50)
  TESSRA_TEXT(Vorname, 998, 50)
  TESSRA_TEXT(AMPFG_RueckVerrGruppe, 1559, 50)
  TESSRA_TEXT(AMPFG_RueckVerrGruppe_SZ, 1610, 50)
  TESSRA_TEXT(mBSGR, 1661, 50)
  TESSRA_TEXT(mERGB, 1712, 50)
  TESSRA_TEXT(mVERG, 1763, 50)
  TESSRA_TEXT(ZuAbschlaege, 1814, 50)
  TESSRA_I32(Teilabrechnung, 1916)
  TESSRA_I32(gehoertZuStandort, 1920)
  TESSRA_I32(SozialeStellung, 1924)
  TESSRA_I32(Kostenstelle, 1928)
  TESSRA_I32(SV_Lohn_Tage, 1932)
  TESSRA_I32(VonDatum, 1936)
  TESSRA_I32(BisDatum, 1940)
  TESSRA_I32(VVON, 1944)
  // Written since the control sixth and the profit share's contributions (zero before, and in a
  // run without them): the tax the control sixth withheld in this run, the special payments it
  // re-taxed by the tariff and their contributions, and the employee's contributions on a
  // tax-free profit share (not deductible from the wage-tax base).
  TESSRA_R48(KontrollsechstelLst, 1948)
  TESSRA_R48(KontrollsechstelBetrag, 1954)
  TESSRA_R48(KontrollsechstelSV, 1960)
  TESSRA_R48(GewinnbeteiligungSV, 1966)
  // The commuter euro the run granted, positive (zero in a run before, see PendlereuroStand).
  TESSRA_R48(Pendlereuro, 1972)
  // What the run granted of the commuter euro and what »sonst.SZ LSt« holds besides, for a run of
  // either kind; the first of the stored run bytes `satz` (scans that read single fields).
  Dezimal PendlereuroGewaehrt() const { return PendlereuroGewaehrtAn(Daten()); }
  Dezimal SonstSZLSTOhnePendlereuro() const {
    return SonstSZLST() + (PendlereuroStand() == PendlereuroVorher ? PendlereuroGewaehrt() : Dezimal());
  }
  static Dezimal PendlereuroGewaehrtAn(const uint8_t* satz);
  // Written since leave compensation at an exit extends the insurance (zero before, and in a run
  // without it): the leave compensation's share of `Sonderzahlung`, and its leave days as calendar
  // days after the exit, each with the daily SV ceiling on top of the month's.
  TESSRA_R48(UrlaubsersatzSZ, 1978)
  TESSRA_R48(UrlaubsersatzTage, 1984)
  TESSRA_R48(ueberMaxSVBeitrGrdlSZ, 1996)
  TESSRA_R48(BMVGbetrag, 2002)
  TESSRA_R48(Ueberstunden200, 2008)
  TESSRA_R48(LohnGehaltUeberstunden200, 2014)
  TESSRA_R48(davonNachtZuschl, 2020)
  TESSRA_R48(LandarbFrei, 2026)
  TESSRA_R48(SonstSteuerfr, 2032)
  TESSRA_R48(AuslandsTaet, 2038)
  TESSRA_R48(freiwillBeitr, 2044)
  TESSRA_R48(Teilentgelt, 2050)
  TESSRA_R48(TageTeilentgelt, 2056)
  TESSRA_R48(DbDzKommStFreierBetrag, 2062)
  TESSRA_R48(MVzuschlag, 2068)
  TESSRA_R48(ServiceEntgelt_eCard, 2074)
  TESSRA_R48(Freibetrag, 2080)
  TESSRA_R48(MehrstdSatz, 2086)
  TESSRA_R48(MehrstdZuschlag, 2092)
  TESSRA_R48(BMVGUebertragungsBetrag, 2098)
  TESSRA_R48(Zukunftssicherung, 2104)
  TESSRA_R48(Ueberstunden75, 2110)
  TESSRA_R48(LohnGehaltUeberstunden75, 2116)
  TESSRA_R48(AuslPensDG, 2122)
  TESSRA_R48(AMPFG_RueckVerrBetrag, 2128)
  TESSRA_R48(AMPFG_RueckVerrBetrag_SZ, 2134)
  TESSRA_R48(AMPFG_SVGrundlage, 2140)
  TESSRA_R48(AMPFG_SVGrundlage_SZ, 2146)
  TESSRA_R48(ZeitKontoStd, 2152)
  TESSRA_R48(UrlaubsKontoTage, 2158)
  TESSRA_R48(Exekution, 2164)
  TESSRA_R48(Jahressechstel, 2170)
  TESSRA_R48(J6_reduktion, 2176)
  TESSRA_R48(UU_BeitrGrdlUnbezUrlaub, 2182)
  TESSRA_R48(SA_SZ_Altersteilzeit, 2188)
  TESSRA_R48(SW_DiffBeitrGrundl, 2194)
  TESSRA_R48(EH_DiffBeitrGrundl, 2200)
  TESSRA_R48(AA_Aufloesungsabgabe, 2206)
  TESSRA_R48(BE_BeitragspflEinmalzahlung, 2212)
  TESSRA_R48(FABObetrag, 2218)
  TESSRA_R48(KuLkWfMinderung, 2224)

};

}  // namespace tessra
