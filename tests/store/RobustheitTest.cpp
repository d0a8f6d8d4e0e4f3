// Damaged record files through every reader: each kind of record file (employee,
// payroll, employer, audit log, settings) cut at every length and changed by
// seeded mutations. No reader crashes or changes the file, and a save keeps
// every other whole record byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <limits>
#include <random>

#include "app/fach/DSGVO.h"
#include "app/fach/Einstellungen.h"
#include "app/fach/IOFehler.h"
#include "payroll/fach/AbrechnungsdateiHistorie.h"
#include "store/Abrechnungsdaten.h"
#include "store/AdresseBearb.h"
#include "store/Eingabe.h"
#include "store/Personal.h"
#include "tests/hilfen/Meldungen.h"
#include "tests/hilfen/StoreFixture.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

using Bytes = std::string;

// A template because the record classes differ but share Daten and Groesse.
template <class S>
Bytes Roh(const S& s) {
  return Bytes(reinterpret_cast<const char*>(s.Daten()), s.Groesse());
}

// A file that cannot be opened gives an empty string, not an error.
Bytes Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// reader opens it.
void Schreib(const fs::path& p, const Bytes& b) { std::ofstream(p, std::ios::binary | std::ios::trunc) << b; }

// The whole records of a file's bytes.
std::vector<Bytes> Saetze(const Bytes& b, size_t groesse) {
  std::vector<Bytes> v;
  // A torn tail is left out: 5000 bytes at 2420 each give two records, and the last 160 bytes are
  // ignored.
  for (size_t o = 0; o + groesse <= b.size(); o += groesse) v.push_back(b.substr(o, groesse));
  return v;
}

// A damaged amount, or a torn last record met by a reader for reports and
// calculations, is reported; nothing else may escape a reader.
template <class F>
void Feld(F f) {
  // Any other exception type passes through and fails the test.
  try {
    f();
  } catch (const FeldBeschaedigt&) {
  } catch (const DateiUnvollstaendig&) {
  }
}

// Fills texts and amounts, so that damaged length bytes and reals have content behind them.
PersonalSatz DN(int nr, const char* name) {
  PersonalSatz s = PersonalSatz::Neu(nr);
  s.SetzeFamName(name);
  s.SetzeVorname("Eva");
  s.SetzeGehalt(*Dezimal::AusText("2500,50"));
  s.SetzeFreibetrag(*Dezimal::AusText("12,34"));
  return s;
}

// The two runs in the valid file differ just in `teil` (0 and 1), so number, month and year alone
// do not tell them apart.
AbrechnungsSatz Lauf(int nr, int teil) {
  AbrechnungsSatz a = AbrechnungsSatz::Neu();
  a.SetzePersNr(nr);
  a.SetzeMonat(1);
  a.SetzeJahr(2023);
  a.SetzeTeilabrechnung(teil);
  a.SetzeBrutto(*Dezimal::AusText("2500"));
  a.SetzeSonderzahlung(*Dezimal::AusText("1250,75"));
  a.SetzeLohnarten(1, PackeLohnzeile("101", "2", "Zulage", "35,5", true, true, false));
  a.SetzeBemerkungen("Jänner");
  return a;
}

// One kind of record file: a small valid file, where its texts, reals and keys
// lie, every reader over it, and a save that adds one record.
struct Art {
  const char* name;
  fs::path datei;
  size_t groesse;
  Bytes gueltig;
  std::vector<size_t> laengen, reals, schluessel;  // length bytes, 6-byte reals, 32-bit keys
  std::function<void()> lesen;
  // Pruefen uses the returned bytes to find the new record and take it out before it compares the
  // rest.
  std::function<Bytes()> speichern;  // the record the save adds ("" when the kind has none)
};

// The file names are relative, so the functions stored here must run after SetUp has changed into
// the test folder.
std::vector<Art> Arten() {
  std::vector<Art> arten;
  using P = PersonalSatz;
  arten.push_back(
      {"Dienstnehmer", "MUSTER.PER", P::GROESSE, Roh(DN(1, "Huber")) + Roh(DN(2, "Müller")),
       {P::FamName_Offset, P::Vorname_Offset, P::SVNr_Offset, P::Bemerkungen_Offset, P::Beitragsgruppe_Offset},
       {P::Gehalt_Offset, P::Stundenlohn_Offset, P::Zulage_Offset, P::Freibetrag_Offset},
       {P::PersNr_Offset},
       [] {
         Feld([] {
           if (auto alle = PersonalSaetzeLesen("MUSTER", "PER"))
             for (const PersonalSatz& s : *alle) {
               (void)(s.Bezeichnung() + s.FamName() + s.Vorname() + s.SVNr() + s.Bemerkungen() + s.Beitragsgruppe());
               // An inner Feld for each record: a damaged amount in one record does not keep the
               // following ones from being read.
               Feld([&] { (void)(s.Gehalt() + s.Stundenlohn() + s.Zulage() + s.Freibetrag()).Text(2); });
             }
         });
         PersonalSatz s;
         // The results of these look-ups are ignored, since damaged keys may give any answer. They
         // stand outside Feld, so an exception from them fails the test.
         SatzLesen("MUSTER", "PER", 1, s);
         SatzVorhanden("MUSTER", "PER", 2);
         int32_t n = 0;
         bool da = false;
         NaechsteNummer("MUSTER", "PER", n);
         NummerVorhanden("MUSTER", "PER", 1, da);
       },
       [] {
         // 999999 is not in the valid file, and neither three flipped bits nor the extreme keys
         // turn 1 or 2 into it. The save therefore inserts and does not replace a record.
         PersonalSatz neu = DN(999999, "Neu");
         EXPECT_EQ(SatzSpeichern("MUSTER", "PER", neu), Ergebnis::Erledigt);
         return Roh(neu);
       }});
  using A = AbrechnungsSatz;
  arten.push_back(
      {"Abrechnung", "MUSTER.ABR", A::GROESSE, Roh(Lauf(1, 0)) + Roh(Lauf(1, 1)),
       {A::FamName_Offset, A::Bemerkungen_Offset, A::LohnartOffset(1), A::LohnartOffset(10), A::mBSGR_Offset},
       {A::Brutto_Offset, A::Sonderzahlung_Offset, A::SZSVfrei_Offset, A::InnerhSechstel_Offset,
        A::InnerhSechstelSVfrei_Offset, A::SV_DN_SZ_Gesamt_Offset, A::LstFreibetragSZ_Offset,
        A::SachbezuegeAbre_Offset},
       {A::Monat_Offset, A::Jahr_Offset, A::PersNr_Offset, A::Teilabrechnung_Offset},
       [] {
         Feld([] {
           if (auto alle = AbrechnungenLesen("MUSTER", "ABR"))
             for (const AbrechnungsSatz& a : *alle) {
               (void)(a.Bezeichnung() + a.Bemerkungen() + a.FamName() + a.mBSGR());
               for (int i = 1; i <= 10; ++i) (void)EntpackeLohnzeile(a.Lohnarten(i));
               Feld([&] { (void)(a.Brutto() + a.Sonderzahlung() + a.SachbezuegeAbre()).Text(2); });
             }
         });
         AbrechnungsSatz a;
         AbrechnungLesen("MUSTER", "ABR", 1, 1, 2023, 1, a);
         AbrechnungVorhanden("MUSTER", "ABR", 1, 1, 2023, 0);
         // Wrapped in Feld because this reader may report a torn last record, while the look-ups
         // above must answer without an exception.
         Feld([] { AbrechnungenDesDN("MUSTER", "ABR", 1, 2023); });
         AnzahlDNmitAbrechnung("MUSTER", "ABR", 1, 12, 2023, 0, 0);
         AbrechnungsdateiHistorie h("MUSTER", "ABR");
         std::vector<FruehererLauf> laeufe;
         Feld([&] { h.LaeufeDesJahres(1, 2023, laeufe); });
       },
       [] {
         // Part 0 is needed: the store refuses a part 1 whose run 0 is missing.
         AbrechnungsSatz neu = Lauf(999999, 0);
         EXPECT_EQ(AbrechnungSpeichern("MUSTER", "ABR", neu, true), Ergebnis::Erledigt);
         return Roh(neu);
       }});
  arten.push_back(
      {"Dienstgeber", "MUSTER.ADR", AdressSatzGroesse, Roh(AdressSatz()) + Roh(test::Satz1()),
       {AdressSatz::Anrede, AdressSatz::Name, AdressSatz::Strasse, AdressSatz::Notiz, AdressSatz::BankKonto},
       {},
       {AdressSatz::Plz, AdressSatz::Nummer - 2},
       [] {
         if (auto alle = AdressenLesen("MUSTER"))
           for (const AdressSatz& s : *alle)
             for (const AdressFeldName& f : AdressTextfelder()) (void)(s.Text(f.feld) + std::to_string(s.PlzWert()));
         DienstgeberKopfLesen("MUSTER");
         AdresseVorhanden("MUSTER", 1);
       },
       [] {
         AdressSatz neu = test::Satz1();
         // Number 3000 is not in the valid file, so the change adds a record, which Pruefen then
         // expects to find.
         neu.SetzeNummer(3000);
         EXPECT_EQ(AdresseAendern("MUSTER", neu), AdressErgebnis::Gespeichert);
         return Roh(neu);
       }});
  DSGVOSatz e1, e2;
  e1.SetzeText(DSGVOSatz::VorgangTyp, 50, "Dienstgeber öffnen ");
  e1.SetzeText(DSGVOSatz::DatumUhrzeit, 20, "7.3.2022 9:5:3");
  // The key is the date of the text above as year, month and day: 7.3.2022 becomes 20220307.
  e1.SetzeI32(DSGVOSatz::DatumSchluessel, 20220307);
  e2 = e1;
  e2.SetzeI32(DSGVOSatz::PersonalID, 7);
  arten.push_back({"Protokoll", "MUSTER.DSP", DSGVOSatzGroesse, Roh(e1) + Roh(e2),
                   {DSGVOSatz::VorgangTyp, DSGVOSatz::DatumUhrzeit},
                   {},
                   {DSGVOSatz::DatumSchluessel, DSGVOSatz::BenutzerID, DSGVOSatz::PersonalID},
                   [] {
                     if (auto alle = DSGVOLesen("MUSTER"))
                       for (const DSGVOSatz& s : *alle) (void)(s.Vorgang() + s.Zeit() + std::to_string(s.Schluessel()));
                     DSGVOProtokollExportieren("MUSTER");
                   },
                   [] {
                     // The entry is built inside the call, so its bytes are read back from the end
                     // of the file. This relies on the log appending.
                     EXPECT_TRUE(DSGVOProtokollSchreiben("MUSTER", "neu", 1, 0, 0));
                     return Lies("MUSTER.DSP").substr(Lies("MUSTER.DSP").size() - DSGVOSatzGroesse);
                   }});
  Satz einst = EinstellungenVorgabe();
  einst.SetzeText(einstellungen::DGKurzname, 12, "MUSTER");
  arten.push_back({"Einstellungen", "Lohnver.LOA", EINSTELLUNGEN_GROESSE, Roh(einst),
                   {einstellungen::DGKurzname, einstellungen::Kennwort},
                   {},
                   {einstellungen::Reserviert72, einstellungen::Reserviert72 + 8},
                   [] {
                     // Settings report a short file with IOFehler, which Feld does not catch, so
                     // this reader needs its own handler.
                     try {
                       Satz s = EinstellungenLesen("Lohnver.LOA");
                       (void)(s.Text(einstellungen::DGKurzname, 12) + s.Text(einstellungen::Kennwort, 50));
                     } catch (const IOFehler&) {  // a short settings file is refused
                     }
                   },
                   nullptr});
  return arten;
}

class Robustheit : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current folder belongs to the whole process, so it is kept here and restored in
    // TearDown.
    alt_ = fs::current_path();
    // In memory where there is such a folder: the saves flush every file.
    fs::path basis = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process number keeps test processes that run at the same time out of each other's
    // folder. The removal below clears what an earlier run with the same number left.
    ordner_ = basis / ("tessra_robust_" + std::to_string(::getpid()));
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    fs::current_path(ordner_);
    // Damaged files can raise many messages, which do not matter here, so they are dropped.
    SetzeStoreMeldungsZiel([](const std::string&) {});
  }
  void TearDown() override {
    SetzeStoreMeldungsZiel(nullptr);
    // Leaves the folder before it is deleted; otherwise the process would stand in a folder that
    // no longer exists.
    fs::current_path(alt_);
    fs::remove_all(ordner_);
  }
  fs::path alt_, ordner_;
};

// Reads `inhalt` as `art`'s file: the readers leave it as it is; with `speichern`
// a save then keeps every whole record and adds its own.
void Pruefen(const Art& art, const Bytes& inhalt, bool speichern, const std::string& fall) {
  // The ASSERTs leave just this function, so the caller has to ask HasFatalFailure before it goes
  // on.
  Schreib(art.datei, inhalt);
  art.lesen();
  ASSERT_EQ(Lies(art.datei), inhalt) << fall << ": a reader changed the file";
  // The settings kind has no save. Calling its empty std::function would throw.
  if (!speichern || !art.speichern) return;
  Bytes neu = art.speichern();
  std::vector<Bytes> danach = Saetze(Lies(art.datei), art.groesse);
  // The new record may stand anywhere, at its sorted place or at the end. Once it is taken out,
  // the remaining records must match in content and order.
  auto it = std::find(danach.begin(), danach.end(), neu);
  ASSERT_NE(it, danach.end()) << fall << ": not saved";
  danach.erase(it);
  ASSERT_EQ(danach, Saetze(inhalt, art.groesse)) << fall << ": a record was not kept";
}

}  // namespace

TEST_F(Robustheit, JedeKuerzungUndZufaelligeBeschaedigung) {
  test::Meldungen m;  // the audit log speaks through the dialog service
  // The fixed seed repeats the same cases in each run, so a reported mutation can be found again.
  std::mt19937 zufall(20);
  const int32_t extrem[] = {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 0, -1};
  const std::vector<Art> arten = Arten();
  for (const Art& art : arten) {
    // The other kinds' files stay valid: the payroll readers also read the employees.
    for (const Art& a : arten) Schreib(a.datei, a.gueltig);
    const Bytes& g = art.gueltig;
    // Every truncation through the readers; a save after a sample of them and
    // after those at and next to a record boundary.
    for (size_t n = 0; n < g.size(); ++n) {
      // For records of 2420 bytes, cuts at 2419, 2420 and 2421 are always followed by a save, and
      // of the others about one in 64.
      size_t rest = n % art.groesse;
      bool speichern = rest <= 1 || rest == art.groesse - 1 || zufall() % 64 == 0;
      Pruefen(art, g.substr(0, n), speichern, std::string(art.name) + " cut to " + std::to_string(n));
      if (HasFatalFailure()) return;
    }
    for (int i = 0; i < 300; ++i) {
      Bytes b = g;
      // A field of one of the records.
      auto irgendeins = [&](const std::vector<size_t>& v) {
        // Adds the start of a randomly picked record to the field's offset. With one record, as in
        // the settings file, that start is 0.
        return v[zufall() % v.size()] + zufall() % (g.size() / art.groesse) * art.groesse;
      };
      std::string fall = std::string(art.name) + " mutation " + std::to_string(i) + ":";
      int flips = 1 + int(zufall() % 3);
      for (int k = 0; k < flips; ++k) {
        size_t pos = zufall() % b.size();
        // Flips one bit. A later round may hit the same bit and undo it, which is harmless here.
        b[pos] = char(uint8_t(b[pos]) ^ (1u << (zufall() % 8)));
        fall += " bit@" + std::to_string(pos);
      }
      switch (zufall() % 4) {
        case 0: {
          size_t pos = irgendeins(art.laengen);
          // A length of 255 claims more text than a short field holds. A wage line, for example,
          // has 51 bytes including its length byte, so readers must limit the length themselves.
          b[pos] = char(0xFF);
          fall += " length@" + std::to_string(pos);
          break;
        }
        case 1:
          // Kinds without reals keep just their bit flips. The check also keeps `irgendeins` from
          // dividing by an empty list's size of 0.
          if (!art.reals.empty()) {
            size_t pos = irgendeins(art.reals);
            // The first byte of a 6-byte real is its exponent: 0xFF gives the largest values and
            // 0x00 stands for zero, whatever the five random bytes after it hold.
            b[pos] = char(zufall() % 2 ? 0xFF : 0x00);
            for (size_t k = 1; k < 6; ++k) b[pos + k] = char(zufall());
            fall += " real@" + std::to_string(pos) + "=" + std::to_string(uint8_t(b[pos]));
          }
          break;
        case 2: {
          size_t pos = irgendeins(art.schluessel);
          int32_t w = extrem[zufall() % 4];
          // Writes the key lowest byte first, as the file stores it: the smallest int32_t becomes
          // 00 00 00 80.
          for (size_t k = 0; k < 4; ++k) b[pos + k] = char(uint32_t(w) >> (8 * k));
          fall += " key@" + std::to_string(pos) + "=" + std::to_string(w);
          break;
        }
        default: break;  // bit flips only
      }
      // A mutation keeps the file length, so both the old records and the added one are whole and
      // all get compared.
      Pruefen(art, b, true, fall);
      if (HasFatalFailure()) return;
    }
  }
}
