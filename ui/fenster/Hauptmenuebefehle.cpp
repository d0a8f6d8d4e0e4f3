#include "ui/fenster/Hauptmenuebefehle.h"

#include <cctype>
#include <filesystem>
#include <memory>

#include "app/fach/IOFehler.h"
#include "app/fenster/DatenForm.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "platform/Ini.h"
#include "platform/Text1252.h"
#include "store/FmxUtils.h"
#include "ui/fenster/BuchgBelegForm.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/HauptmenueAblauf.h"
#include "ui/fenster/HilfeForm.h"
#include "ui/fenster/KalenderForm.h"
#include "ui/fenster/StartAssistentForm.h"
#include "ui/fenster/VideosForm.h"
#include "ui/fenster/sendenAnDruckerForm.h"

namespace fs = std::filesystem;

namespace tessra {

namespace {

// The windows this module made: the ones of the whole run, and the calendars and help windows
// the user opened (modeless, each a window of its own; a closed one goes at the next opening).
struct Fenster {
  std::unique_ptr<TsendenAnDruckerForm> senden;
  std::unique_ptr<TVideosForm> videos;
  std::unique_ptr<TStartAssistentForm> assistent;
  std::vector<std::unique_ptr<gui::Form>> offen;
};

Fenster& Eigene() {
  static Fenster f;
  return f;
}

template <class F>
F& Anlegen(std::unique_ptr<F>& fenster) {
  if (!fenster) fenster = gui::Erzeuge<F>();
  return *fenster;
}

// Modeless windows opened anew each time: closed ones are freed, the new one is kept.
template <class F>
F& NeuesFenster() {
  auto& offen = Eigene().offen;
  std::erase_if(offen, [](const std::unique_ptr<gui::Form>& f) { return !f->Visible(); });
  auto f = gui::Erzeuge<F>();
  F& r = *f;
  offen.push_back(std::move(f));
  return r;
}

const std::string& Stamm() { return Zustand().DGKurzname; }

// The site, cost-centre and account-assignment editors cannot handle a short name with blanks or
// control characters around it; the user is told, and the program starts all the same.
void LeerzeichenPruefen() {
  const std::string& s = Stamm();
  size_t a = 0, e = s.size();
  while (a < e && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (e > a && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  if (a != 0 || e != s.size())
    MeldungZeigen("Hinweis: die Daten können wegen eines Leerzeichens im Dateinamen der Datenbank nicht korrekt "
                  "bearbeitet werden!");
}

void Eintrag(const std::string& text) {
  Behandeln([&text] { DSGVOEintrag(text); });
}

void VideosZeigen() { Anlegen(Eigene().videos).Zeigen(); }

void StartAssistentZeigen(bool hervorheben) { Anlegen(Eigene().assistent).StartAssistentZeigen(hervorheben); }

// The program's folder with a separator at the end.
std::string ProgrammOrdnerText() {
  std::string o = ProgrammOrdner().string();
  if (o.empty() || o.back() != '/') o += '/';
  return o;
}

void InZwischenablage(const std::string& text) {
  if (auto* h = Hauptmenue()) {
    // The hidden edit carries the text, as the main window always did.
    h->tempClipBoardEdit->SetText(text);
    h->tempClipBoardEdit->Repaint();
    h->tempClipBoardEdit->SelectAll();
  }
  if (auto* ablage = Dienste().zwischenablage) ablage->SetzeText(text);
}

std::string Prozentkodiert(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      r += char(c);
    } else {
      r += '%';
      r += hex[c >> 4];
      r += hex[c & 15];
    }
  }
  return r;
}

void NotizenOeffnen() {
  const std::string datei = NotizenDateiName(Stamm());
  // Created exclusively when missing: a link planted at the name is never written through, and
  // anything but a regular file there is not handed to the editor either.
  int fehler = DateiNeuAnlegen(datei, Nach1252("Meine Notizen zu Tessra \"" + Stamm() + "\": ") + "\r\n");
  std::error_code f;
  if (fehler == EEXIST && !fs::is_regular_file(fs::symlink_status(datei, f))) {
    MeldungZeigen(KeineGewoehnlicheDateiText(datei));
    return;
  }
  if (fehler != 0 && fehler != EEXIST) throw IOFehler(5, SchreibFehlerText(datei, fehler));
  DateiAusfuehren("varnTEdit.exe", {datei});
}

void EigenenOrdnerOeffnen() {
  const std::string ordner = EigenerOrdnerName(Stamm());
  std::error_code f;
  if (!OrdnerAnlegen(ordner, f)) throw IOFehler(5, OrdnerFehlerText(ordner, f));
  DateiAusfuehren("explorer.exe", {ordner});
  InZwischenablage(ProgrammOrdnerText() + ordner);
}

void LogoBearbeiten() {
  MeldungZeigen("Tessra öffnet jetzt die Datei \"LOGO.bmp\" mit dem Programm, das Ihr System für diese Dateiart "
                "vorsieht. Wählen Sie zur Bearbeitung ein Bildbearbeitungsprogramm aus. Wenn Sie Hilfe zum Einfügen "
                "Ihres Firmenlogos benötigen, kontaktieren Sie uns bitte!");
  std::error_code f;
  if (!fs::exists("LOGO.bmp", f)) {
    // Said once: there is nothing the shell could open.
    MeldungZeigen("Die Datei LOGO.bmp existiert nicht. Erstellen Sie bitte eine neue Datei mit Ihrem "
                  "Bildbearbeitungsprogramm.");
    return;
  }
  DateiAusfuehren("LOGO.bmp");
}

void VorjahrBearbeiten() {
  const int vorjahr = AusgabeJahr() - 1;
  MeldungZeigen("Tessra öffnet jetzt das Fenster für das Abrechnungsjahr " + std::to_string(vorjahr) +
                ". Beachten Sie bitte, dass nachträgliche Änderungen in den Personaldaten oder Abrechnungen im alten "
                "Jahr auch Auswirkungen auf den Datenbestand des aktuellen Jahres haben können!");
  // The previous edition is the program built beside this one; it works in the same data folder.
  DateiAusfuehren("Tessra" + std::to_string(vorjahr) + ".exe");
  Eintrag("Vorjahresdaten bearbeiten" + std::to_string(vorjahr));
}

void UpdatePerMail() {
  const Herstelleradressen h = Hersteller();
  MeldungZeigen("Senden Sie bitte eine Mail an " + h.mail + " mit Angabe Ihrer Rechnungs-Adresse ...");
  DateiAusfuehren("mailto:" + h.mail + "?subject=" + Prozentkodiert("Bestellung UPDATE Tessra") +
                  "&body=" + Prozentkodiert("Meine-Adresse:"));
}

void OrdnerInfo() {
  const std::string ordner = ProgrammOrdnerText();
  InZwischenablage(ordner);
  MeldungZeigen(ordner);
}

void ModulNavigator() {
  const auto* h = Hauptmenue();
  if (!h) return;
  // The navigator takes the free width and height of the main window as two numbers.
  DateiAusfuehren("Ostrimo.exe", {std::to_string(h->Width() - 720), std::to_string(h->Height() - 120)});
}

bool HilfeAnzeigen(const std::string& titel, int links, int oben) {
  auto& f = NeuesFenster<THilfeForm>();
  if (!f.Gelesen()) return false;  // reported; the hidden window goes with the next opening
  if (!titel.empty()) f.SetCaption(titel);
  f.Show();
  f.SetLeft(links);
  f.SetTop(oben);
  return true;
}

}  // namespace

std::string NotizenDateiName(const std::string& stamm) { return stamm + "_Tessra_" + "Notizen" + ".TXT"; }

std::string EigenerOrdnerName(const std::string& stamm) { return "meinOrdner_Tessra_" + stamm + "/"; }

void HauptmenueBefehleEinrichten(std::vector<std::function<void()>>& nachHauptmenue) {
  Befehle& b = Befehlstabelle();
  auto oeffnen = [](std::string ziel) { return [ziel] { DateiAusfuehren(ziel); }; };
  auto seite = [](std::string pfad) { return [pfad] { DateiAusfuehren(Hersteller().web + pfad); }; };

  b.PositionIhrerDaten1Click = [] {
    DateiAusfuehren("varnBackup.exe", {"Tessra"});
    Eintrag("Daten sichern und wiederherstellen ");
  };
  b.SpeedButton29Click = [] { DateiAusfuehren("varnBackup.exe", {"Tessra"}); };
  b.StandortDatenbearbeiten1Click = [] {
    LeerzeichenPruefen();
    DateiAusfuehren("Quendal.exe", {Stamm()});
    Eintrag("Standortdaten bearbeiten ");
  };
  b.Label7Click = [] { DateiAusfuehren("Quendal.exe", {Stamm()}); };
  b.Kostenstellendatenbearbeiten1Click = [] {
    LeerzeichenPruefen();
    DateiAusfuehren("Morvix.exe", {Stamm()});
    Eintrag("Kostenstellendaten bearbeiten");
  };
  b.Vorkonierungbearbeiten1Click = [] {
    LeerzeichenPruefen();
    DateiAusfuehren("Sabrel.exe", {Stamm()});
  };
  b.VorJahrBearbeitenClick = VorjahrBearbeiten;
  // The editor gets the short name in quotes and 0: as arguments, the name and "0".
  b.DatenderKinderdrucken1Click = [] { DateiAusfuehren("Pirdane.exe", {Stamm(), "0"}); };
  b.ELDAOnline1Click = [] {
    DateiAusfuehren(ELDA_PORTAL);
    Eintrag(std::string(ELDA_PORTAL) + " gestartet ");
  };
  b.EldaOrdnerffnen1Click = [] { DateiAusfuehren("explorer.exe", {"ELDA/"}); };
  b.WEBEKU1Click = [] {
    DateiAusfuehren(WEBEKU_SEITE);
    Eintrag(std::string(WEBEKU_SEITE) + " gestartet ");
  };
  b.AnAbmeldungvonDienstnehmern1Click = oeffnen("HTML/Trevosk.pdf");
  b.HilfezuElda1Click = [] {
    MeldungZeigen("Wählen Sie bitte im folgenden Fenster das Video >> elektronische Übermittlung ...");
    VideosZeigen();
  };
  b.ELDAFehlercodes1Click = oeffnen("Brovane.xls");
  b.FormularevonBehrdenUSP1Click = oeffnen(USP_FORMULARE);
  b.SozDok1Click = oeffnen(SOZDOK_SEITE);
  b.Notizen1Click = [] { DateiAusfuehren("varnTEdit.exe", {"ElUeNoti.TXT"}); };
  b.Explorerffnen1Click = [] { DateiAusfuehren("explorer.exe", {Datenordner().string()}); };
  b.LOGOBerichtebearbeiten1Click = LogoBearbeiten;
  b.Formulare1Click = [] { DateiAusfuehren("explorer.exe", {"Formulare/"}); };
  b.meineNotizen1Click = [] { Behandeln(NotizenOeffnen); };
  b.meinOrdner1Click = [] { Behandeln(EigenenOrdnerOeffnen); };
  b.StartAssistentZeigen = StartAssistentZeigen;
  b.StartAssistent1Click = [] { StartAssistentZeigen(true); };
  b.SchulungsVideos1Click = VideosZeigen;
  b.VideoLabelClick = [] {
    VideosZeigen();
    if (auto* h = Hauptmenue()) {  // greyed: the user has seen it
      h->VideoLabel->SetColor(gui::clWhite);
      h->VideoLabel->SetFontColor(0x808080);
    }
  };
  b.OnlineSchulung1Click = seite("/Videos_Tessra.htm");
  b.Handbuch1Click = oeffnen("Tessra_Handbuch.pdf");
  b.InfoszurmBGM1Click = oeffnen("HTML/Velquon.pdf");
  b.OnlineSupport1Click = seite("/OnlineSupport_mBGM.htm");
  b.BeispieleMapping1Click = oeffnen("HTML/Wistrane.pdf");
  b.BeispieleClearingsystemFehlermeldungen1Click = oeffnen("HTML/Yorbela.pdf");
  b.MappingtabelleExcel1Click = oeffnen("Askelot.xls");
  b.MappingtabelleCSV1Click = oeffnen("HTML/Zentrik.pdf");
  b.DSGVOHandbuch1Click = oeffnen("HTML/Ulmarest.pdf");
  b.HilfezuHandbuchffnen1Click = seite("/Support.htm");
  b.BestellungperInternet1Click = seite("/Kontakt.htm");
  b.HomepageClick = seite("");
  b.UpdatesOnlineInformieren1Click = seite("/Updates.htm");
  b.InformationenberUpdatespereMailanfordern1Click = UpdatePerMail;
  b.OrdnerInfo1Click = OrdnerInfo;
  b.Fernwartung1Click = [] { DateiAusfuehren("TeamViewerQS_de.exe", {Stamm()}); };
  b.Label53Click = seite("/Tessra_Handbuch_SZJ6.pdf");
  b.OstrimoImageClick = ModulNavigator;
  b.KalenderClick = [] { NeuesFenster<TKalenderForm>().Show(); };
  b.RechnerClick = [] { DateiAusfuehren("calc"); };
  b.DokumenteClick = [] { gui::Erzeuge<TBuchgBelegForm>()->ShowModal(); };
  b.HilfeAnzeigen = HilfeAnzeigen;

  nachHauptmenue.push_back([] {
    Anlegen(Eigene().senden);
    Anlegen(Eigene().videos);
    Anlegen(Eigene().assistent);
  });
}

void HauptmenueBefehleAbbauen() { Eigene() = Fenster{}; }

}  // namespace tessra
