// Every caption that the manual and the help texts quote (»...«) is on screen in the program with
// that text: a menu item, a button, a label, a check box, a list entry, a field's own text or a
// window title, read from the windows as the program builds and starts them. A way through the
// menu (»Berichte › Lohnkonten«) must be a path of the main window's menu. So the documents cannot
// name a caption the windows do not have.
#include <gtest/gtest.h>

#include <set>

#include "app/fach/Sperrdateien.h"
#include "app/fenster/AdresseForm.h"
#include "app/fenster/DatOpenForm.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormLohnarten.h"
#include "payroll/fenster/SonderzahlungForm.h"
#include "payroll/fenster/TagesLohnsteuerForm.h"
#include "payroll/fenster/TeilGehaltForm.h"
#include "payroll/fenster/UrlaubsAbfindungForm.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/hilfen/Handbuchtext.h"
#include "tests/ui/Befehlsumgebung.h"
#include "ui/fenster/Berichtsaufruf.h"
#include "ui/fenster/DGAdatenForm.h"
#include "ui/fenster/DZForm.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/DruckShow.h"
#include "ui/fenster/HilfeForm.h"
#include "ui/fenster/PDFAuswahlFormUnit.h"
#include "ui/fenster/StartAssistentForm.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

// A caption as the user reads it: without the accelerator "&" and the blanks around it.
std::string Gelesen(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size() && s[i + 1] != '&') continue;
    r += s[i];
  }
  return Getrimmt(EinZwischenraum(r));
}

void Sammeln(const gui::Form& f, std::set<std::string>& texte) {
  texte.insert(Gelesen(f.Caption()));
  for (const auto& k : f.Components()) {
    if (auto* m = dynamic_cast<const gui::MenuItem*>(k.get())) texte.insert(Gelesen(m->Caption()));
    if (auto* c = dynamic_cast<const gui::Control*>(k.get())) texte.insert(Gelesen(c->Caption()));
    if (auto* l = dynamic_cast<const gui::ListenControl*>(k.get()))
      for (const auto& e : l->Items()) texte.insert(Gelesen(e));
    if (auto* b = dynamic_cast<const gui::ComboBox*>(k.get())) texte.insert(Gelesen(b->Text()));
    // A text field that shows a text of the window's own (the employee's "Sonstige SZ", which the
    // user may overwrite) reads like a label.
    if (auto* e = dynamic_cast<const gui::Edit*>(k.get()); e && e->Visible()) texte.insert(Gelesen(e->Text()));
  }
}

const gui::MenuItem* Unterpunkt(const std::vector<gui::MenuItem*>& punkte, const std::string& text) {
  for (const gui::MenuItem* m : punkte)
    if (Gelesen(m->Caption()) == text) return m;
  return nullptr;
}

// A way "Extras / Datenverbindung freigeben" as a message names it: a path of the main menu.
bool MenuewegDa(THauptmenue& h, const std::string& weg) {
  const std::string trenner = " / ";
  const size_t p = weg.find(trenner);
  if (p == std::string::npos || !h.Menu()) return false;
  const gui::MenuItem* m = Unterpunkt(h.Menu()->Items(), Gelesen(weg.substr(0, p)));
  return m && Unterpunkt(m->Items(), Gelesen(weg.substr(p + trenner.size())));
}

class HandbuchBeschriftungen : public Befehlsumgebung {
 protected:
  void SetUp() override {
    Befehlsumgebung::SetUp();
    Einrichten(true);
  }
  // The windows as the program makes and starts them, the report options as each launcher
  // prepares them, the employee window with its calculators and its wage-types window.
  std::set<std::string> ProgrammBeschriftungen(THauptmenue& h) {
    std::set<std::string> texte;
    Sammeln(h, texte);
    {
      auto optionen = gui::Erzeuge<TDruOptForm>();
      for (void (*aufruf)() :
           {Lohnzettel1Click, berweisungslisteLohnzettel1Click, Beitragsnachweisung1Click, D1Click, Lohnzettel2Click,
            AdressederArbeitssttte1Click, KommunalsteuerJahresbericht1Click, Betriebssummenblatt1Click,
            Lohnkonten1Click, LohnkontenDetails1Click, ArbeitsundLohnbesttigung1Click,
            MitarbeiterLohnGehaltsliste1Click, UrlaubsundZeitkonto1Click, MitarbeiterZeiten1Click,
            MitarbeiterAdressen1Click, MitarbeiterGeburtstagsliste1Click, PersonalListe1Click}) {
        BerichtsaufrufAuf(*optionen, aufruf);
        Sammeln(*optionen, texte);
        optionen->Hide();
      }
    }
    auto zeigen = [&texte](std::unique_ptr<gui::Form> f) {
      f->Show();
      Sammeln(*f, texte);
      f->Hide();
    };
    {
      // Also with the employee's group unfolded, which relabels the old contribution group.
      auto p = gui::Erzeuge<TPersForm>();
      p->Show();
      Sammeln(*p, texte);
      p->Finde<gui::Label>("Label220").BenutzerKlick();
      Sammeln(*p, texte);
    }
    zeigen(gui::Erzeuge<TPersFormLohnarten>());
    zeigen(gui::Erzeuge<TDatOpenForm>());
    zeigen(gui::Erzeuge<TAdresseForm>());
    zeigen(gui::Erzeuge<TStartAssistentForm>());
    zeigen(gui::Erzeuge<THilfeForm>());
    zeigen(gui::Erzeuge<TTeilGehaltForm>());
    zeigen(gui::Erzeuge<TSonderzahlungForm>());
    zeigen(gui::Erzeuge<TUrlaubsAbfindungForm>());
    zeigen(gui::Erzeuge<TTagesLohnsteuerForm>());
    zeigen(gui::Erzeuge<TPDFAuswahlForm>());
    Sammeln(TDruckShowForm("Bericht\r\n", true), texte);
    Sammeln(TDZForm(2023), texte);
    Sammeln(TDGAdatenForm(), texte);
    texte.erase("");
    return texte;
  }
  Dialogskript d;
};

TEST_F(HandbuchBeschriftungen, JedeZitierteBeschriftungStehtImProgramm) {
  // The backup item reads the other way round while the backup is switched off.
  Schreib("stopAutoBackup.cfg", "");
  std::set<std::string> texte;
  Sammeln(Zeigen(), texte);
  fs::remove("stopAutoBackup.cfg");
  THauptmenue& h = Zeigen();
  texte.merge(ProgrammBeschriftungen(h));
  ASSERT_NE(h.Menu(), nullptr);

  std::vector<std::pair<std::string, std::string>> dokumente = {{"Handbuch.md", DokuText(kDokuQuelle / "Handbuch.md")}};
  for (const auto& e : fs::directory_iterator(kDokuQuelle / "hilfe"))
    dokumente.emplace_back("hilfe/" + e.path().filename().string(), DokuText(e.path()));
  for (const auto& [name, text] : dokumente) {
    SCOPED_TRACE(name);
    for (const std::string& zitat : ZitierteBeschriftungen(text)) {
      const std::vector<std::string> weg = Menueweg(zitat);
      if (weg.size() == 1) {
        EXPECT_TRUE(texte.count(zitat)) << "»" << zitat << "« steht in keinem Fenster";
        continue;
      }
      const gui::MenuItem* m = Unterpunkt(h.Menu()->Items(), weg[0]);
      for (size_t i = 1; m && i < weg.size(); ++i) m = Unterpunkt(m->Items(), weg[i]);
      EXPECT_NE(m, nullptr) << "»" << zitat << "« ist kein Weg durch das Menü";
    }
  }
  EXPECT_FALSE(ZitierteBeschriftungen(dokumente.front().second).empty());  // the manual is read at all
}

// The start guide's steps name menu items ("Dienstgeber / neu", "Lohn- Gehaltszettel") in double
// quotes and buttons in brackets ("[Berechnen]"): each is on screen, so the steps can be followed.
TEST_F(HandbuchBeschriftungen, DerStartAssistentNenntNurVorhandeneBeschriftungen) {
  THauptmenue& h = Zeigen();
  const std::set<std::string> texte = ProgrammBeschriftungen(h);
  auto assistent = gui::Erzeuge<TStartAssistentForm>();
  assistent->Show();
  for (int schritt = 1; schritt <= 6; ++schritt) {
    SCOPED_TRACE(schritt);
    assistent->SchrittZeigen(schritt);
    const std::string text = assistent->Memo1->Text() + " " + assistent->LinkLabel->Caption();
    std::vector<std::string> zitate;
    for (auto [auf, zu] : {std::pair{'"', '"'}, {'[', ']'}})
      for (size_t a = text.find(auf); a != std::string::npos; a = text.find(auf, a + 1)) {
        const size_t b = text.find(zu, a + 1);
        if (b == std::string::npos) break;
        zitate.push_back(text.substr(a + 1, b - a - 1));
        a = b;
      }
    if (schritt > 1) {
      EXPECT_FALSE(zitate.empty());  // steps 2 to 6 send the user somewhere
    }
    for (const std::string& zitat : zitate) {
      if (zitat == "Muster") continue;  // the demo employee that the first start makes
      if (zitat.find(" / ") == std::string::npos) {
        EXPECT_TRUE(texte.count(Gelesen(zitat))) << "\"" << zitat << "\" steht in keinem Fenster";
        continue;
      }
      EXPECT_TRUE(MenuewegDa(h, zitat)) << "\"" << zitat << "\" ist kein Weg durch das Menü";
    }
  }
}

// The message of a busy employer sends the user to the menu item that frees the data: it exists.
TEST_F(HandbuchBeschriftungen, DieSperrmeldungNenntEinenWegDurchDasMenue) {
  THauptmenue& h = Zeigen();
  const std::string text = MandantGesperrtMeldung();
  const size_t a = text.rfind("Hauptmenü: \"");
  ASSERT_NE(a, std::string::npos);
  const size_t anfang = text.find('"', a) + 1;
  const std::string weg = text.substr(anfang, text.find('"', anfang) - anfang);
  EXPECT_TRUE(MenuewegDa(h, weg)) << "\"" << weg << "\" ist kein Weg durch das Menü";
}

}  // namespace
}  // namespace tessra::test
