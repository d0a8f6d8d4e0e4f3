/*
 * Clicks through the deletion panel and the log query as a user would and checks captions, dialogs
 * and the resulting files. Payroll runs are written to the employer's .ABR file first, and the
 * selected employer and the clock are set before the panel opens, because the proposal and the
 * question depend on them. Dialog answers must be queued before the click that triggers them;
 * AllesAbgearbeitet then shows that none was left over. File size stands in for the number of
 * runs, at 2236 bytes each.
 */
#include "app/fenster/DSGVOPanel.h"

#include "tests/hilfen/Meldungen.h"
#include "tests/hilfen/Testordner.h"
#include "app/fach/DSGVO.h"

using namespace tessra;
using DSGVOPanelTest = tessra::test::Datenordner;

// In 2023 the runs of 2016 are still kept (§ 132 Abs 1 BAO): the panel proposes
// the end of 2015, and its question says why, with a warning when the chosen
// day reaches into the years still kept.
TEST_F(DSGVOPanelTest, LoeschenBisZumGewaehltenMonat) {
  test::Meldungen m;
  auto& d = m.d;
  SetzeTestUhr(Zeitpunkt{2023, 5, 17, 9, 30, 0, 0});
  Zustand().DGKurzname = "MUSTER";
  Schreiben("MUSTER.ABR", test::Laeufe({{12, 2014, 0}, {6, 2015, 0}, {7, 2015, 0}, {1, 2016, 0}, {3, 2016, 0}}));
  auto haupt = gui::Erzeuge<gui::Form>("Hauptmenue");
  DSGVOPanelTeile p = DSGVOPanelAnlegen(*haupt);
  haupt->Show();
  EXPECT_FALSE(p.DSGVO_Panel->Visible());

  DSGVODatenlschen1Click(p);
  EXPECT_TRUE(p.DSGVO_Panel->Visible());
  EXPECT_EQ(p.DSGVO_Panel->Left(), 440);
  EXPECT_EQ(p.DSGVO_Panel->Top(), 168);
  EXPECT_EQ(p.DSGVO_Panel->Width(), 409);
  EXPECT_EQ(p.DSGVO_Panel->Height(), 209);
  EXPECT_EQ(p.DateTimePicker1->Text(), "31.12.2015");
  EXPECT_EQ(p.Button7->Caption(), "LÖSCHEN");

  // Abbrechen only hides the panel.
  p.Button8->BenutzerKlick();
  EXPECT_FALSE(p.DSGVO_Panel->Visible());

  const std::string warum =
      "\n\nAbrechnungen sind sieben Jahre ab dem Ende des Kalenderjahres aufzubewahren, zu dem sie gehören "
      "(§ 132 Abs. 1 BAO): Gelöscht werden dürfen heute die Abrechnungen bis 2015.";
  DSGVODatenlschen1Click(p);
  // The picker gives a day, but deletion goes by month: 15 June covers all of June 2015, so
  // 12/2014 and 6/2015 go and three of the five runs stay.
  p.DateTimePicker1->BenutzerSetztDatum(Zeitpunkt{2015, 6, 15});
  d.dialoge.ErwarteJa("Sind Sie sicher, dass Sie 2 Abrechnungsdaten des ausgewählten Dienstgebers löschen wollen?" +
                      warum);
  d.dialoge.ErwarteMeldung("2 Abrechnungsdaten wurden gelöscht!");
  p.Button7->BenutzerKlick();
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  EXPECT_FALSE(p.DSGVO_Panel->Visible());
  EXPECT_EQ(Groesse("MUSTER.ABR"), 3u * 2236u);
  EXPECT_EQ(DSGVOLesen("MUSTER")->back().Vorgang(), "DSGVO Daten löschen bis 201506");

  // Nothing left up to then: told so, panel hidden.
  DSGVODatenlschen1Click(p);
  // Still month 201506, whose runs are gone; the next run, 7/2015, lies outside.
  p.DateTimePicker1->BenutzerSetztDatum(Zeitpunkt{2015, 6, 30});
  d.dialoge.ErwarteMeldung("Keine zu löschenden Daten gefunden.");
  p.Button7->BenutzerKlick();
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  EXPECT_FALSE(p.DSGVO_Panel->Visible());

  // A day in 2016 reaches into the runs still kept: the question warns, No keeps them all.
  DSGVODatenlschen1Click(p);
  // Two runs are counted, 7/2015 and 1/2016, and only the second is still to be kept; 3/2016 lies
  // beyond the chosen month.
  p.DateTimePicker1->BenutzerSetztDatum(Zeitpunkt{2016, 1, 31});
  d.dialoge.ErwarteNein("Sind Sie sicher, dass Sie 2 Abrechnungsdaten des ausgewählten Dienstgebers löschen wollen?" +
                        warum + " Achtung: Die Abrechnungen ab 2016 bis zum gewählten Tag sind noch aufzubewahren!");
  p.Button7->BenutzerKlick();
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  EXPECT_EQ(Groesse("MUSTER.ABR"), 3u * 2236u);
}

TEST_F(DSGVOPanelTest, ProtokollAbfragenExportiertUndOeffnetDenOrdner) {
  test::Meldungen m;
  Zustand().DGKurzname = "MUSTER";
  SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 0});
  DSGVOProtokollAbfragen();
  EXPECT_EQ(m.Gezeigt(), std::vector<std::string>{
                             "Klicken Sie auf OK und warten Sie bitte, bis der Ordner mit dem Protokoll geöffnet wird!"});
  // The log was empty before, so the single row is the query's own entry, written before the
  // export. The digits in the name are the clock's parts without padding: 2022, 3, 7, 9, 5, 3.
  EXPECT_EQ(Lesen("CSVBerichte/MUSTER_Protokoll202237953.csv"),
            "BenutzerID;Datum Uhrzeit;VorgangTyp;PersonalID;AbrechnungID\r\n"
            "1;7.3.2022 9:5:3;DSGVO-Protokoll abfragen;0;0\r\n");
  ASSERT_EQ(m.d.shell.Aufrufe.size(), 1u);
  EXPECT_EQ(m.d.shell.Aufrufe[0].ziel, "CSVBerichte");
}
