#include "elda/MBGMBasen.h"

#include <map>

#include "store/Eingabe.h"

namespace tessra {
namespace {

Dezimal D(const char* text) { return *Dezimal::AusText(text); }

const std::map<std::string, std::string>& Bezeichnungen() {
  static const std::map<std::string, std::string> b = {
      {"T01", "T01 Standard-Tarifgruppenverrechnung              Tarif % "},
      {"T02", "T02 Standard-Tarifgruppenverrechnung (Sonderzahlung) Trf%"},
      {"T03", "T03 Standard-Tarifgruppenverrechnung (unbezahlter Urlaub)"},
      {"A01", "A01 Minderung AV um 1%"},
      {"A02", "A02 Minderung AV um 2%"},
      {"A03", "A03 Minderung AV um 3%"},
      {"A04", "A04 Minderung AV um 1,2% (Lg.)"},
      {"A05", "A05 Minderung AV um 0,2% (Lg.)"},
      {"A07", "A07 WF- Entfall Neugründerförderung"},
      {"A08", "A08 UV- Entfall Neugründerförderung"},
      {"A09", "A09 UV-Entfall 60. LJ vollendet"},
      {"A10", "A10 AV+IE Entfall Pensionsanspruch"},
      {"A11", "A11 Bonus-Altfall"},
      {"A12", "A12 AV Entfall Pensionsanspruch (IE-freie DV)"},
      {"A13", "A13 Entfall AV - Lehrlingssonderfall alt"},
      {"A14", "A14 Entfall AV - Lehrlingssonderfall"},
      {"A15", "A15 Minderung PV um 50%"},
      {"Z01", "Z01 Dienstgeberabgabe (PV+KV)"},
      {"Z05", "Z05 Weiterbildungsbeitrag - AÜG"},
      {"Z10", "Z10 LK-Umlage für SZ und unbezahltem Urlaub"},
      {"V01", "V01 Betriebliche Vorsorge %"},
      {"Z04", "Z04 BV-Zuschlag bei jährlicher Zahlung %"},
      {"Z06", "Z06 KV-Beitrag für SW-Entschädigung"},
      {"Z11", "Z11 KV-Beitrag für SW-Entschädigung Lehrling"},
      {"Z07", "Z07 Differenzbeitrag Entwicklungshelfer"},
      {"Z02", "Z02 Service-Entgelt"},
      {"Z03", "Z03 Auflösungsabgabe"},
  };
  return b;
}

// Collects the positions of one basis.
struct Positionen {
  std::vector<MBGMPosition>& liste;

  // base x rate x 0.01 with the rate's sign, rounded to cents half away from zero.
  void Rechnen(const std::string& code, char vorzeichen, Dezimal satz, Dezimal basis) {
    Dezimal produkt = basis * satz;  // percent: the cents of the amount are this product's units
    if (vorzeichen == '-') produkt = -produkt;
    Direkt(code, vorzeichen, satz, Dezimal::AusCent(produkt.Gerundet(0).Ganzzahl()), produkt < Dezimal(0));
  }
  // An amount taken from a field (provision, service charge, termination levy).
  void Direkt(const std::string& code, char vorzeichen, Dezimal satz, Dezimal betrag, bool negativ) {
    MBGMPosition p;
    p.code = code;
    p.bezeichnung = Bezeichnungen().at(code);
    p.satzVorzeichen = vorzeichen;
    p.satz = satz;
    p.betrag = RundeAufCent(betrag);
    p.negativ = negativ;
    if (code == "T01" || code == "T02" || code == "T03") p.satzDezimalen = 2;
    if (code == "V01" || code == "Z04") p.satzDezimalen = 3;
    liste.push_back(std::move(p));
  }
};

}  // namespace

MBGMWerte MBGMWerteFuer(const Ausgabewerte& a) {
  // The monthly ceiling is thirty times the daily one; a free service contract without
  // special-payment entitlement has the higher ceiling of its own.
  return {a.hoechstTag * Dezimal(30), a.hoechstFreierDNohneSZ, a.hoechstSZJahr,
          a.jahr >= 2023 ? D("1,1") : D("1,2"), a.hoechstTag};
}

Dezimal Z05Satz(int monat, int jahr) {
  // Year and month compared together: the April 2021 step holds in the early months of later years.
  int stand = jahr * 100 + monat;
  if (stand >= 202104) return D("0,8");
  if (stand >= 201904) return D("0,5");
  return D("0,35");
}

MBGMBeschaeftigung MBGMBeschaeftigungsArt(int32_t von, int32_t bis) {
  if (von > 0 && bis > 0 && von != bis) return MBGMBeschaeftigung::KuerzerAlsMonat;
  if ((von > 0 && bis == 0) || (von > 0 && von == bis)) return MBGMBeschaeftigung::Fallweise;
  return MBGMBeschaeftigung::Regulaer;
}

std::string MBGMBasisBezeichnung(const std::string& code) {
  static const std::map<std::string, std::string> b = {
      {"AB", "AB allgemeine Beitragsgrundlage"},
      {"SZ", "SZ Sonderzahlung"},
      {"AZ", "AZ Beitragsgrundlage Altersteilzeit"},
      {"SA", "SA Sonderzahlung Altersteilzeit"},
      {"UU", "UU Beitragsgrundlage bei unbezahltem Urlaub"},
      {"BV", "BV Beitragsgrundlage zur BV"},
      {"BB", "BB Beitrag zur BV"},
      {"SW", "SW Differenzbeitragsgrundlage SW-Entschädigung"},
      {"EH", "EH Differenzbeitragsgrundlage Entwicklungshelfer"},
      {"SE", "SE Service-Entgelt"},
      {"AA", "AA Auflösungsabgabe"},
      {"BE", "BE Beitragspflichtige Einmalzahlung"},
  };
  auto it = b.find(code);
  return it == b.end() ? code : it->second;
}

MBGMLaufwerte MBGMLaufwerteAus(const AbrechnungsSatz& r) {
  MBGMLaufwerte w;
  w.monat = r.Monat();
  w.jahr = r.Jahr();
  w.mBSGR = r.mBSGR();
  w.zuAbschlaege = r.ZuAbschlaege();
  w.gruppe = r.AMPFG_RueckVerrGruppe();
  w.gruppeSZ = r.AMPFG_RueckVerrGruppe_SZ();
  w.satzLfd = r.mBGMSatzLfd();
  w.satzSZ = r.mBGMSatzSZ();
  w.kuLkWfMinderung = r.KuLkWfMinderung();
  w.svbg = r.SVBeitragsgrundlage();
  w.sueberschreitung = r.Sueberschreitung();
  w.fiktiveBMG = r.fiktiveBMG();
  w.teilentgelt = r.Teilentgelt();
  w.unbezUrlaub = r.UU_BeitrGrdlUnbezUrlaub();
  w.einmalzahlung = r.BE_BeitragspflEinmalzahlung();
  w.ueberMaxSZ = r.ueberMaxSVBeitrGrdlSZ();
  w.sonderzahlung = r.SVBeitragsGrundlageSonderzahlung();
  w.altersteilzeitSZ = r.SA_SZ_Altersteilzeit();
  w.bmvg = r.BMVGbetrag();
  w.mvZuschlag = r.MVzuschlag();
  w.schlechtwetter = r.SW_DiffBeitrGrundl();
  w.entwicklungshelfer = r.EH_DiffBeitrGrundl();
  w.serviceEntgelt = r.ServiceEntgelt_eCard();
  w.aufloesungsabgabe = r.AA_Aufloesungsabgabe();
  w.urlaubsersatzTage = r.UrlaubsersatzTage();
  return w;
}

MBGMLaufwerte MBGMMonatswerte(const std::vector<const AbrechnungsSatz*>& laeufe) {
  // The amounts a tariff block's bases are computed from; the rest describes the tariff.
  static constexpr Dezimal MBGMLaufwerte::*betraege[] = {
      &MBGMLaufwerte::svbg,           &MBGMLaufwerte::sueberschreitung, &MBGMLaufwerte::fiktiveBMG,
      &MBGMLaufwerte::teilentgelt,    &MBGMLaufwerte::unbezUrlaub,      &MBGMLaufwerte::einmalzahlung,
      &MBGMLaufwerte::ueberMaxSZ,     &MBGMLaufwerte::sonderzahlung,    &MBGMLaufwerte::altersteilzeitSZ,
      &MBGMLaufwerte::bmvg,           &MBGMLaufwerte::mvZuschlag,       &MBGMLaufwerte::schlechtwetter,
      &MBGMLaufwerte::entwicklungshelfer, &MBGMLaufwerte::serviceEntgelt, &MBGMLaufwerte::aufloesungsabgabe};
  std::vector<MBGMLaufwerte> werte;
  const AbrechnungsSatz* letzter = nullptr;
  size_t mitSZ = laeufe.size();  // the last run that pays special payments: their group
  for (const AbrechnungsSatz* a : laeufe) {
    werte.push_back(MBGMLaufwerteAus(*a));
    if (!letzter || a->Teilabrechnung() >= letzter->Teilabrechnung()) letzter = a;
  }
  if (!letzter) return {};
  MBGMLaufwerte summe = MBGMLaufwerteAus(*letzter);
  for (auto feld : betraege) summe.*feld = Dezimal();
  summe.urlaubsersatzTage = Dezimal();
  ZuAbschlaege flags{};
  for (size_t i = 0; i < werte.size(); ++i) {
    const MBGMLaufwerte& w = werte[i];
    for (auto feld : betraege) summe.*feld += w.*feld;
    const ZuAbschlaege f = ZuAbschlaegeAusKennung(w.zuAbschlaege);
    for (size_t k = 0; k < flags.size(); ++k) flags[k] = flags[k] || f[k];
    summe.urlaubsersatzTage = Max(summe.urlaubsersatzTage, w.urlaubsersatzTage);
    const bool zahltSZ =
        !(w.sonderzahlung + w.sueberschreitung - w.ueberMaxSZ).IstNull() || !w.altersteilzeitSZ.IstNull();
    if (zahltSZ && (mitSZ == laeufe.size() || laeufe[i]->Teilabrechnung() >= laeufe[mitSZ]->Teilabrechnung()))
      mitSZ = i;
  }
  if (mitSZ < laeufe.size()) summe.gruppeSZ = werte[mitSZ].gruppeSZ;
  summe.zuAbschlaege = ZuAbschlaegeKennung(flags);
  return summe;
}

std::vector<MBGMBasis> MBGMBasen(const MBGMLaufwerte& r, bool freierDN, MBGMBeschaeftigung art,
                                 const MBGMWerte& w) {
  const Dezimal null;
  const ZuAbschlaege flag = ZuAbschlaegeAusKennung(r.zuAbschlaege);
  auto f = [&](int k) { return flag[size_t(k - 1)]; };  // k counts from 1: 1 = A07 .. 12 = Z10
  const bool regulaer = art == MBGMBeschaeftigung::Regulaer;
  const std::string gruppe = r.gruppe, gruppeSZ = r.gruppeSZ;
  const bool ohneGruppe = Getrimmt(r.mBSGR).empty();
  const Dezimal lfd = ohneGruppe ? null : r.satzLfd, satzSZ = ohneGruppe ? null : r.satzSZ;
  const Dezimal z05 = Z05Satz(r.monat, r.jahr);
  const Dezimal svbg = r.svbg, fikt = r.fiktiveBMG, teil = r.teilentgelt;
  const Dezimal uu = r.unbezUrlaub, be = r.einmalzahlung;
  const Dezimal ueberMax = r.ueberMaxSZ, sa = r.altersteilzeitSZ;
  auto n25abc = [](const std::string& g) { return g == "N25a" || g == "N25b" || g == "N25c"; };

  std::vector<MBGMBasis> basen;
  auto neu = [&](const char* code, Dezimal betrag) -> Positionen {
    basen.push_back({code, betrag, {}});
    return Positionen{basen.back().positionen};
  };
  // A01..A03 by group, on the given base.
  auto minderungAV = [](Positionen& p, const std::string& g, Dezimal basis) {
    if (g == "N25c") p.Rechnen("A01", '-', Dezimal(1), basis);
    if (g == "N25b") p.Rechnen("A02", '-', Dezimal(2), basis);
    if (g == "N25a") p.Rechnen("A03", '-', Dezimal(3), basis);
  };
  auto minderungLehrling = [&](Positionen& p, const std::string& g, Dezimal basis) {
    if (g == "N25d") p.Rechnen("A04", '-', D("1,2"), basis);
    if (g == "N25e") p.Rechnen("A05", '-', D("0,2"), basis);
  };
  // The supplement and reduction positions of the flags k that a basis carries, in this order.
  // The employer levy Z01 belongs to a regular employment only (else it has a basis of its own).
  auto zuAbschlaege = [&](Positionen& p, Dezimal basis, std::initializer_list<int> ks) {
    for (int k : ks) {
      if (!f(k) || (k == 10 && !regulaer)) continue;
      static const Dezimal fest[] = {D("0,5"), 0, 0, D("6,1"), 3, 6, 6, D("2,4"), D("11,4"), D("16,4"), 0, D("0,75")};
      Dezimal satz = k == 2 || k == 3 ? w.satzA08A09 : k == 11 ? z05 : fest[k - 1];
      p.Rechnen(ZuAbschlaegeCodes[size_t(k - 1)], k >= 10 ? '+' : '-', satz, basis);
    }
  };

  // 1. General basis, capped at the monthly ceiling before the special payments over their
  //    annual ceiling are added. Leave compensation paid at the exit is reported with the exit
  //    month (its tariff block says KE/UE) and extends the insurance by its leave days: each adds
  //    the daily ceiling.
  Dezimal ab = svbg - r.sueberschreitung + fikt - teil - uu - be;
  Dezimal decke = freierDN ? w.hoechstFreierDN : w.hoechstMonat;
  if (!freierDN && r.urlaubsersatzTage > null) decke += w.hoechstTag * r.urlaubsersatzTage;
  if (ab > decke) ab = decke;
  ab += ueberMax;
  if (ab != null) {
    Positionen p = neu("AB", ab);
    p.Rechnen("T01", '+', lfd, ab);
    if (fikt <= null) minderungAV(p, gruppe, ab);
    minderungLehrling(p, gruppe, ab);
    zuAbschlaege(p, ab, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // The general basis's spelling of this label differs from the others'.
    for (MBGMPosition& pos : basen.back().positionen)
      if (pos.code == "A12") pos.bezeichnung = "A12 AV Entfall Pensiosanspruch (IE-freie DV)";
  }

  // 2. Special payments. The basis shows the larger of the old-age part-time base and SZ; A09
  //    raises SZ to that base for the positions after it and for the later bases.
  Dezimal sz = r.sonderzahlung + r.sueberschreitung - ueberMax;
  if (sz != null) {
    if (sz > w.hoechstSZ) sz = w.hoechstSZ;
    Dezimal groesser = Max(sa, sz);
    Positionen p = neu("SZ", groesser);
    p.Rechnen("T02", '+', satzSZ, groesser);
    if (sz >= sa || sa == null) minderungAV(p, gruppeSZ, sz);
    minderungLehrling(p, gruppeSZ, sz);
    zuAbschlaege(p, sz, {2});
    if (f(3) && sa > sz) sz = sa;
    zuAbschlaege(p, sz, {3});
    // A11 with the general basis's rate, so the record, the listing and the sum agree.
    zuAbschlaege(p, sz, {4, 5, 6, 7, 8, 9, 10, 11, 12});
  }

  // 3. and 4. Old-age part-time work.
  if (fikt != null && n25abc(gruppe)) {
    Positionen p = neu("AZ", svbg);
    minderungAV(p, gruppe, svbg);
  }
  if (sa != null && sa > sz && n25abc(gruppeSZ)) {
    Positionen p = neu("SA", sz);
    minderungAV(p, gruppeSZ, sz);
  }

  // 5. Unpaid leave.
  if (uu != null) {
    Positionen p = neu("UU", uu);
    p.Rechnen("T03", '+', lfd - r.kuLkWfMinderung, uu);
    minderungAV(p, gruppe, uu);
    minderungLehrling(p, gruppe, uu);
    zuAbschlaege(p, uu, {2, 3, 4, 6, 7, 8, 11, 12});
  }

  // 6. and 7. Employee provision and its surcharge: the bases follow from the contributions.
  const Dezimal bmvg = r.bmvg, mvz = r.mvZuschlag;
  Dezimal bv = bmvg * Dezimal(100) / D("1,53");
  if (bv != null) neu("BV", bv).Direkt("V01", '+', D("1,53"), bmvg, bmvg < null);
  if (mvz != null) neu("BB", mvz * Dezimal(40)).Direkt("Z04", '+', D("2,5"), mvz, mvz < null);

  // 8. Casual or shorter employment: the employer levy on its own basis.
  Dezimal so = svbg + fikt - teil + sz;
  if (so != null && !regulaer && f(10)) neu("SO", so).Rechnen("Z01", '+', D("16,4"), so);

  // 9. to 13.
  if (Dezimal sw = r.schlechtwetter; sw != null) {
    Positionen p = neu("SW", sw);
    int klasse = BGruppenKlasse(Getrimmt(r.mBSGR));
    if (klasse == 0) p.Rechnen("Z06", '+', D("7,65"), sw);
    if (klasse == 1) p.Rechnen("Z11", '+', D("3,35"), sw);
    if (klasse == 2) p.Rechnen("Z11", '+', D("7,65"), sw);
  }
  if (Dezimal eh = r.entwicklungshelfer; eh != null) neu("EH", eh).Rechnen("Z07", '+', D("22,8"), eh);
  if (Dezimal se = r.serviceEntgelt; se != null) neu("SE", se).Direkt("Z02", '+', Dezimal(100), se, se < null);
  if (Dezimal aa = r.aufloesungsabgabe; aa != null) neu("AA", aa).Direkt("Z03", '+', Dezimal(100), aa, aa < null);
  if (be != null) neu("BE", be).Rechnen("T01", '+', lfd, be);
  return basen;
}

}  // namespace tessra
