/*
 * Checks the audit log from the bytes of a single record up to clean-up, CSV export and the
 * deletion of payroll runs that it records. Entries are 252-byte records appended to <stem>.DSP;
 * the tests write them through the log's own functions, or place raw bytes there to imitate damage
 * and odd characters. The clock decides each entry's time and key as well as the clean-up limit,
 * so tests move it between calls. Files left by others, such as .SDP and .SAB, are created by hand
 * to show what happens when a lock is taken.
 */
#include "app/fach/DSGVO.h"

#include "tests/hilfen/Meldungen.h"
#include "tests/hilfen/Testordner.h"
#include "app/fach/Sperrdateien.h"
#include "store/AbrechnungsSatz.h"
#include "store/Satzdatei.h"

using namespace tessra;
using DSGVOTest = tessra::test::Datenordner;

namespace {
// Reads four bytes, lowest first, whatever the host's byte order. The casts to uint8_t keep bytes
// from 0x80 up from being sign-extended, and the top byte is widened to uint32_t so that its shift
// cannot run into an int's sign bit. The caller must ensure that off + 3 lies inside the string.
int32_t I32(const std::string& b, size_t off) {
  return int32_t(uint8_t(b[off]) | uint8_t(b[off + 1]) << 8 | uint8_t(b[off + 2]) << 16 | uint32_t(uint8_t(b[off + 3])) << 24);
}
}  // namespace

TEST_F(DSGVOTest, EintragMitZeitTextSchluesselUndNummern) {
  SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 0});
  // Ten characters more than the text field holds: the entry is accepted and the text cut to 50,
  // not refused.
  std::string lang(60, 'x');
  ASSERT_TRUE(DSGVOProtokollSchreiben("MUSTER", lang, 1, 0, 0));
  ASSERT_TRUE(DSGVOProtokollSchreiben("MUSTER", "Dienstgeber öffnen ", 0, 7, 9));
  std::string b = Lesen("MUSTER.DSP");
  ASSERT_EQ(b.size(), 2 * DSGVOSatzGroesse);
  // First entry, read as raw bytes.
  EXPECT_EQ(uint8_t(b[4]), 50);
  EXPECT_EQ(b.substr(5, 50), std::string(50, 'x'));
  EXPECT_EQ(uint8_t(b[106]), 14);
  EXPECT_EQ(b.substr(107, 14), "7.3.2022 9:5:3");
  // The key is year * 10000 + month * 100 + day, so keys compare in date order as plain numbers.
  EXPECT_EQ(I32(b, 128), 20220307);
  EXPECT_EQ(I32(b, 212), 1);
  // Second entry: Windows-1252 text and the three numbers.
  EXPECT_EQ(b.substr(252 + 5, 19), "Dienstgeber \xF6" "ffnen ");
  EXPECT_EQ(I32(b, 252 + 212), 0);
  EXPECT_EQ(I32(b, 252 + 216), 7);
  EXPECT_EQ(I32(b, 252 + 220), 9);
  // Gaps of the first record, among them the bytes right behind the cut text (5 + 50 = 55), the
  // key (128 + 4 = 132) and the last number (220 + 4 = 224). They must be zero, so nothing has
  // spilled over a field's end.
  for (size_t off : {0u, 55u, 132u, 136u, 156u, 224u}) EXPECT_EQ(b[off], 0) << off;
}

TEST_F(DSGVOTest, NeuerEintragBeginntAnDerSatzgrenze) {
  // A log whose last entry was cut off (a crash or a full disk mid-write): the next
  // entry goes over the broken tail, so every entry stays at a multiple of 252.
  DSGVOProtokollSchreiben("MUSTER", "ganz", 1, 0, 0);
  // Makes 352 bytes: one whole record and a tail of 100. The next entry must start at 252 and end
  // at 504, not start at 352.
  Schreiben("MUSTER.DSP", Lesen("MUSTER.DSP") + std::string(100, '\x7F'));
  ASSERT_TRUE(DSGVOProtokollSchreiben("MUSTER", "danach", 1, 0, 0));
  EXPECT_EQ(Groesse("MUSTER.DSP"), 2 * DSGVOSatzGroesse);
  auto saetze = DSGVOLesen("MUSTER");
  ASSERT_EQ(saetze->size(), 2u);
  EXPECT_EQ((*saetze)[0].Vorgang(), "ganz");
  EXPECT_EQ((*saetze)[1].Vorgang(), "danach");
  EXPECT_EQ((*saetze)[1].Schluessel(), 20220307);
}

TEST_F(DSGVOTest, MarkerEinesAnderenKostetDenEintragNichtStill) {
  test::Meldungen m;
  // A marker written just now is waited for, not taken over, so the short time only keeps the test
  // quick. The setting outlives the call and is put back below.
  SetzeSperrWartezeit(std::chrono::milliseconds(50));
  Zustand().DGKurzname = "MUSTER";
  Schreiben("MUSTER.SDP", "DSGVO-Protokoll");
  DSGVOEintrag("Dienstgeber öffnen ");
  SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
  EXPECT_FALSE(Da("MUSTER.DSP"));
  EXPECT_EQ(m.Gezeigt(), std::vector<std::string>{"Der Eintrag \"Dienstgeber öffnen \" konnte nicht ins DSGVO-Protokoll "
                                                  "geschrieben werden: Die Protokoll-Datei wird von einer anderen "
                                                  "Anwendung verwendet."});
  // The marker belongs to the other holder: an entry that gives up must leave it in place,
  // unchanged.
  EXPECT_EQ(Lesen("MUSTER.SDP"), "DSGVO-Protokoll");
  std::filesystem::remove("MUSTER.SDP");
  DSGVOEintrag("Dienstgeber öffnen ");
  EXPECT_EQ(Groesse("MUSTER.DSP"), DSGVOSatzGroesse);
  EXPECT_FALSE(Da("MUSTER.SDP"));
}

TEST_F(DSGVOTest, BereinigenBehaeltEinJahrUndProtokolliertSich) {
  // The entries are deliberately out of date order: 20200101 comes after 20210307, which is kept.
  // Clean-up therefore has to judge every record by its own key and cannot stop at the first one
  // young enough.
  for (auto [j, mo, t] : {std::tuple{2021, 3, 6}, {2021, 3, 7}, {2020, 1, 1}, {2022, 3, 7}}) {
    SetzeTestUhr(Zeitpunkt{j, mo, t, 12, 0, 0, 0});
    DSGVOProtokollSchreiben("MUSTER", "Eintrag", 1, 0, 0);
  }
  SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 0});
  // Seen from 7.3.2022 the limit is 20210307, and only smaller keys go: 20210306 and 20200101. The
  // entry of the limit day itself stays, so with the clean-up's own entry the log holds 4 - 2 + 1
  // = 3 records.
  EXPECT_EQ(DSGVOProtokollBereinigen("MUSTER", true), 2);
  auto saetze = DSGVOLesen("MUSTER");
  ASSERT_TRUE(saetze);
  ASSERT_EQ(saetze->size(), 3u);
  EXPECT_EQ((*saetze)[0].Schluessel(), 20210307);
  EXPECT_EQ((*saetze)[1].Schluessel(), 20220307);
  EXPECT_EQ((*saetze)[2].Vorgang(), "2 Einträge gelöscht vor 20210307!");
  EXPECT_EQ((*saetze)[2].Benutzer(), 0);
  EXPECT_FALSE(Da("MUSTER._DP"));
  EXPECT_FALSE(Da("MUSTER.RecoverDSP"));
  // Nothing more to drop: nothing written.
  EXPECT_EQ(DSGVOProtokollBereinigen("MUSTER", true), 0);
  EXPECT_EQ(DSGVOLesen("MUSTER")->size(), 3u);
}

TEST_F(DSGVOTest, BereinigenDasScheitertLaesstDasProtokollGanz) {
  test::Meldungen m;
  SetzeTestUhr(Zeitpunkt{2020, 1, 1, 12, 0, 0, 0});
  DSGVOProtokollSchreiben("MUSTER", "alt", 1, 0, 0);
  std::string vorher = Lesen("MUSTER.DSP");
  // The temporary file cannot be written.
  std::filesystem::create_directory("MUSTER._DP");
  // Two years on, the 2020 entry is due for removal, so the 0 below comes from the blocked
  // temporary file and not from having nothing to drop.
  SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 0});
  EXPECT_EQ(DSGVOProtokollBereinigen("MUSTER", true), 0);
  EXPECT_EQ(Lesen("MUSTER.DSP"), vorher);
}

TEST_F(DSGVOTest, ExportAlsCSV) {
  test::Meldungen m;
  Zustand().DGKurzname = "MUSTER";
  // Without a log there is no export, and not even the target folder is created.
  EXPECT_FALSE(DSGVOProtokollExportieren("MUSTER"));
  EXPECT_FALSE(Da("CSVBerichte"));
  SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 0});
  DSGVOProtokollSchreiben("MUSTER", "Dienstgeber anlegen ", 1, 0, 0);
  // The semicolon separates the columns, so one inside a text has to come out as a comma.
  DSGVOProtokollSchreiben("MUSTER", "a;b", 0, 0, 0);
  auto datei = DSGVOProtokollExportieren("MUSTER");
  ASSERT_TRUE(datei);
  EXPECT_EQ(*datei, std::filesystem::path("CSVBerichte/MUSTER_Protokoll202237953.csv"));
  EXPECT_EQ(Lesen(*datei),
            "BenutzerID;Datum Uhrzeit;VorgangTyp;PersonalID;AbrechnungID\r\n"
            "1;7.3.2022 9:5:3;Dienstgeber anlegen ;0;0\r\n"
            "0;7.3.2022 9:5:3;a,b;0;0\r\n");
}

TEST_F(DSGVOTest, ExportBleibtBeiFremdenZeichenEineZeileMitFuenfSpalten) {
  test::Meldungen m;
  // The record is built by hand to get line breaks and semicolons into the time field too, which
  // the log otherwise fills from the clock. Each bad character is replaced one for one, so "\r\n"
  // turns into two blanks. The two numbers not set here come out as 0.
  DSGVOSatz s;
  s.SetzeText(DSGVOSatz::VorgangTyp, 50, "eins\r\nzwei;drei\n");
  s.SetzeText(DSGVOSatz::DatumUhrzeit, 20, "7.3;2022\r9:5:3");
  s.SetzeI32(DSGVOSatz::BenutzerID, 1);
  Schreiben("MUSTER.DSP", std::string(reinterpret_cast<const char*>(s.Daten()), s.Groesse()));
  auto datei = DSGVOProtokollExportieren("MUSTER");
  ASSERT_TRUE(datei);
  EXPECT_EQ(Lesen(*datei),
            "BenutzerID;Datum Uhrzeit;VorgangTyp;PersonalID;AbrechnungID\r\n"
            "1;7.3,2022 9:5:3;eins  zwei,drei ;0;0\r\n");
}

TEST_F(DSGVOTest, DatenLoeschenBisZumMonat) {
  test::Meldungen m;
  SetzeTestUhr(Zeitpunkt{2023, 3, 7, 9, 5, 3, 0});
  Zustand().DGKurzname = "MUSTER";
  // Runs of Nov 2015, Dec 2015 (main and partial), Jan 2016.
  Schreiben("MUSTER.ABR", test::Laeufe({{11, 2015, 0}, {12, 2015, 0}, {12, 2015, 1}, {1, 2016, 0}}));
  const std::string vorher = Lesen("MUSTER.ABR");
  Zeitpunkt vorschlag = DSGVOLoeschVorschlag();
  EXPECT_EQ(vorschlag.jahr, 2015);
  EXPECT_EQ(vorschlag.monat, 12);
  EXPECT_EQ(vorschlag.tag, 31);

  // After a No there must be no log entry either: the deletion is logged only once it has been
  // confirmed.
  m.d.dialoge.ErwarteNein();
  EXPECT_EQ(DSGVODatenLoeschen(vorschlag), 0);
  EXPECT_EQ(Lesen("MUSTER.ABR"), vorher);
  EXPECT_FALSE(Da("MUSTER.DSP"));

  // Another user's payroll lock: refused, nothing asked or deleted.
  Schreiben("MUSTER.SAB", "Daten (Typ) bearbeiten");
  EXPECT_EQ(DSGVODatenLoeschen(vorschlag), 0);
  EXPECT_EQ(m.Gezeigt().back(), MandantGesperrtMeldung());
  EXPECT_EQ(Lesen("MUSTER.ABR"), vorher);
  std::filesystem::remove("MUSTER.SAB");

  m.d.dialoge.ErwarteJa();
  // Both runs of December count, main and partial, so with November three go and the one of
  // January 2016 remains.
  EXPECT_EQ(DSGVODatenLoeschen(vorschlag), 3);
  EXPECT_EQ(m.Fragen().back(), DSGVOLoeschFrage(3, vorschlag));
  EXPECT_EQ(m.Fragen().back().rfind("Sind Sie sicher, dass Sie 3 Abrechnungsdaten des ausgewählten Dienstgebers "
                                    "löschen wollen?", 0), 0u);
  EXPECT_EQ(m.Gezeigt().back(), "3 Abrechnungsdaten wurden gelöscht!");
  EXPECT_EQ(DSGVOLesen("MUSTER")->back().Vorgang(), "DSGVO Daten löschen bis 201512");
  EXPECT_EQ(Groesse("MUSTER.ABR"), 2236u);
  EXPECT_FALSE(Da("MUSTER.SAB"));

  EXPECT_EQ(DSGVODatenLoeschen(vorschlag), 0);
  EXPECT_EQ(m.Gezeigt().back(), "Keine zu löschenden Daten gefunden.");

  // The audit marker held by someone else: no entry, but the deletion goes on.
  Schreiben("MUSTER.ABR", test::Laeufe({{5, 2010, 0}}));
  Schreiben("MUSTER.SDP", "DSGVO-Protokoll");
  // Counted beforehand, because the log already holds the earlier deletion's entry; equality below
  // proves that none was added.
  size_t eintraege = DSGVOLesen("MUSTER")->size();
  m.d.dialoge.ErwarteJa();
  EXPECT_EQ(DSGVODatenLoeschen(vorschlag), 1);
  EXPECT_EQ(DSGVOLesen("MUSTER")->size(), eintraege);
  EXPECT_EQ(Groesse("MUSTER.ABR"), 0u);
}

TEST(DSGVOSatzLayout, FelderUndGroesse) {
  struct Zeile {
    size_t off, breite;
  };
  // Text fields with their length byte, then the numbers; everything else stays zero.
  DSGVOSatz s;
  s.SetzeText(DSGVOSatz::VorgangTyp, 50, std::string(60, 'v'));
  s.SetzeText(DSGVOSatz::DatumUhrzeit, 20, std::string(30, 'd'));
  // -1 sets all four bytes of a number to 0xFF, so every byte a field occupies is non-zero and the
  // loop below can tell used bytes from gaps.
  for (auto f : {DSGVOSatz::DatumSchluessel, DSGVOSatz::BenutzerID, DSGVOSatz::PersonalID, DSGVOSatz::AbrechnungID})
    s.SetzeI32(f, -1);
  // Widths of text fields include the length byte: 1 + 50 = 51 and 1 + 20 = 21. The overlong texts
  // above would show up as non-zero bytes outside these ranges if they were not cut.
  const std::vector<Zeile> belegt = {{4, 51}, {106, 21}, {128, 4}, {212, 4}, {216, 4}, {220, 4}};
  ASSERT_EQ(s.Groesse(), 252u);
  for (size_t i = 0; i < s.Groesse(); ++i) {
    bool drin = false;
    for (auto z : belegt) drin = drin || (i >= z.off && i < z.off + z.breite);
    EXPECT_EQ(s.Daten()[i] != 0, drin) << i;
  }
  EXPECT_EQ(s.Vorgang(), std::string(50, 'v'));
  EXPECT_EQ(s.Zeit(), std::string(20, 'd'));
}
