/*
 * Builds live components on a form from table rows, one row at a time. A switch on the row's kind
 * picks the path: controls are created under their parent, get the shared properties and then
 * those of their kind, while menus, menu items, timers and status panels skip the shared step.
 * Parents are looked up by name when a row is built, so a parent has to exist before the rows that
 * refer to it. Most columns left at their default call no setter, which keeps the component's own
 * initial value. Text columns must not be null, because the tests for empty read their first
 * character.
 */
#include "platform/Layout.h"

#include <stdexcept>

namespace tessra::gui::layout {

namespace {

// An empty parent name means the form itself. A name that is not found and a component that is not
// a Control throw separate messages, so a typing error in a table can be told from a wrong kind of
// parent.
Control* ElternControl(Form& form, const Zeile& z) {
  if (!*z.eltern) return &form;
  Komponente* k = form.FindComponent(z.eltern);
  if (!k) throw std::logic_error("Layout " + form.Name() + "." + z.name + ": Eltern fehlen: " + z.eltern);
  auto* c = dynamic_cast<Control*>(k);
  if (!c) throw std::logic_error("Layout " + form.Name() + "." + z.name + ": " + z.eltern + " ist kein Control");
  return c;
}

// For rows whose parent must be a particular type T rather than just a Control. There is no
// shortcut to the form for an empty name. The cast of a null pointer yields null, so a missing
// parent and one of the wrong type end in the same exception.
template <class T>
T& Eltern(Form& form, const Zeile& z) {
  Komponente* k = form.FindComponent(z.eltern);
  auto* p = dynamic_cast<T*>(k);
  if (!p)
    throw std::logic_error("Layout " + form.Name() + "." + z.name + ": " + (*z.eltern ? z.eltern : "(Form)") +
                           " passt nicht als Eltern");
  return *p;
}

// Starts from the control's present font and overwrites just the parts the row sets. Style bits
// can add but not remove: stil 5 (Fett | Unterstrichen) turns on bold and underline and leaves
// italic as it was.
void SchriftSetzen(Control& c, const Schriftwahl& s) {
  if (!s.Gesetzt()) return;
  Schrift f = c.Font();
  if (*s.name) f.Name = s.name;
  if (s.groesse) f.Size = s.groesse;
  if (s.stil & Fett) f.Bold = true;
  if (s.stil & Kursiv) f.Italic = true;
  if (s.stil & Unterstrichen) f.Underline = true;
  if (s.farbe) f.Color = *s.farbe;
  c.SetFont(f);
}

// What every control shares.
void ControlSetzen(Control& c, const Zeile& z) {
  // Flags work in one direction here: a set bit hides or disables the control, a missing bit
  // leaves its state alone.
  const Mehr& m = z.mehr;
  c.SetBounds(z.links, z.oben, z.breite, z.hoehe);
  if (*z.hinweis) c.SetHint(z.hinweis);
  if (*z.hinweis || (m.merkmale & HinweisZeigen)) c.SetShowHint(true);
  // 0 is a real tab position, so the unset value is -1 and the test is not simply for nonzero.
  if (z.tab >= 0) c.SetTabOrder(z.tab);
  if (m.merkmale & Unsichtbar) c.SetVisible(false);
  if (m.merkmale & Gesperrt) c.SetEnabled(false);
  SchriftSetzen(c, m.schrift);
  // The colour is an optional, so a colour whose value is zero can still be set.
  if (m.farbe) c.SetColor(*m.farbe);
  if (m.zeiger != Mauszeiger::Standard) c.SetCursor(m.zeiger);
  if (m.align != Ausrichtung::Keine) c.SetAlign(m.align);
}

void ListeSetzen(ListenControl& l, const Zeile& z) {
  if (z.mehr.merkmale & Sortiert) l.SetSorted(true);
  if (!z.mehr.items.empty()) l.SetItems(z.mehr.items);
}

// Returns the concrete type, not Control, so that the caller can go on with the setters of that
// kind. An unknown parent throws before anything is created.
template <class T>
T& Neu(Form& form, const Zeile& z) {
  T* c = form.Neu<T>(z.name, ElternControl(form, z));
  ControlSetzen(*c, z);
  return *c;
}

void Anlegen(Form& form, const Zeile& z) {
  const Mehr& m = z.mehr;
  // Shared by the four button kinds, which are passed as their base gui::Button.
  auto knopf = [&](gui::Button& b) {
    if (*z.text) b.SetCaption(z.text);
    if (m.merkmale & Vorgabe) b.SetDefault(true);
    if (m.merkmale & Abbruch) b.SetCancel(true);
    if (m.modal != mrNone) b.SetModalResult(m.modal);
  };
  // Shared by Edit and Memo, so a change here affects both.
  auto edit = [&](gui::Edit& e) {
    if (*z.text) e.SetText(z.text);
    if (*m.passwort) e.SetPasswordChar(m.passwort);
    if (m.maxLaenge) e.SetMaxLength(m.maxLaenge);
    if (m.merkmale & NurLesen) e.SetReadOnly(true);
    if (m.textausrichtung) e.SetAlignment(*m.textausrichtung);
    if (m.merkmale & OhneRand) e.SetBorderStyle(Rahmenart::Keiner);
  };
  // Inside this namespace the plain names are the enumerators of Steuerart; the classes of the
  // same name need the gui:: prefix.
  switch (z.art) {
    case Label: {
      auto& l = Neu<gui::Label>(form, z);
      if (*z.text) l.SetCaption(z.text);
      if (m.merkmale & FesteGroesse) l.SetAutoSize(false);
      if (m.merkmale & Umbruch) l.SetWordWrap(true);
      if (m.merkmale & Deckend) l.SetTransparent(false);
      if (m.textausrichtung) l.SetAlignment(*m.textausrichtung);
      break;
    }
    case Edit: edit(Neu<gui::Edit>(form, z)); break;
    case Memo: {
      auto& e = Neu<gui::Memo>(form, z);
      edit(e);
      break;
    }
    case Button: knopf(Neu<gui::Button>(form, z)); break;
    case BitBtn: knopf(Neu<gui::BitBtn>(form, z)); break;
    case SpeedButton: knopf(Neu<gui::SpeedButton>(form, z)); break;
    case ToolButton: knopf(Neu<gui::ToolButton>(form, z)); break;
    case CheckBox: {
      auto& c = Neu<gui::CheckBox>(form, z);
      if (*z.text) c.SetCaption(z.text);
      if (m.merkmale & Angehakt) c.SetChecked(true);
      break;
    }
    case ComboBox: {
      auto& c = Neu<gui::ComboBox>(form, z);
      ListeSetzen(c, z);
      if (*z.text) c.SetText(z.text);
      if (m.maxLaenge) c.SetMaxLength(m.maxLaenge);
      break;
    }
    case ListBox: ListeSetzen(Neu<gui::ListBox>(form, z), z); break;
    case Panel: {
      auto& p = Neu<gui::Panel>(form, z);
      if (*z.text) p.SetCaption(z.text);
      // An optional tells "not given" from any bevel value, including one that equals zero.
      if (m.rand) p.SetBevelOuter(*m.rand);
      break;
    }
    case Image: {
      auto& i = Neu<gui::Image>(form, z);
      if (m.merkmale & Strecken) i.SetStretch(true);
      if (m.merkmale & Proportional) i.SetProportional(true);
      if (m.merkmale & Zentriert) i.SetCenter(true);
      break;
    }
    case Bevel: {
      auto& b = Neu<gui::Bevel>(form, z);
      if (m.bevelForm) b.SetShape(*m.bevelForm);
      if (m.bevelArt) b.SetStyle(*m.bevelArt);
      break;
    }
    case ToolBar: {
      auto& t = Neu<gui::ToolBar>(form, z);
      // One nonzero measure is enough to make the call, and the other is then passed as it stands:
      // a width of 24 alone gives (24, 0).
      if (m.knopfBreite || m.knopfHoehe) t.SetButtonSize(m.knopfBreite, m.knopfHoehe);
      break;
    }
    case StatusBar: {
      auto& s = Neu<gui::StatusBar>(form, z);
      if (*z.text) s.SetSimpleText(z.text);
      break;
    }
    case StatusPanel: {
      // A status panel is added to its bar and not created through Neu, so its row name serves
      // just for the error text, and position, height and hint have no effect.
      auto& s = Eltern<gui::StatusBar>(form, z);
      s.AddPanel(z.breite, z.text);
      break;
    }
    case DatePicker: Neu<gui::DatePicker>(form, z); break;
    case MonthCalendar: Neu<gui::MonthCalendar>(form, z); break;
    case DirectoryListBox: Neu<gui::DirectoryListBox>(form, z); break;
    case FileListBox: {
      auto& f = Neu<gui::FileListBox>(form, z);
      if (*m.maske) f.SetMask(m.maske);
      ListeSetzen(f, z);
      break;
    }
    case MainMenu: {
      if (*z.eltern) throw std::logic_error("Layout " + form.Name() + "." + z.name + ": ein Menü gehört der Form");
      auto* menu = form.Neu<gui::MainMenu>(z.name);
      // The first menu becomes the form's menu bar; a further MainMenu row is created but does not
      // replace it.
      if (!form.Menu()) form.SetMenu(menu);
      break;
    }
    case MenuItem: {
      // Items are created by their parent item and do not pass through ControlSetzen, so hint,
      // visibility and enabling are applied again below.
      auto* item = Eltern<gui::MenuItem>(form, z).Neu(z.name, z.text, m.kurz);
      if (*z.hinweis) item->SetHint(z.hinweis);
      if (m.merkmale & Unsichtbar) item->SetVisible(false);
      if (m.merkmale & Gesperrt) item->SetEnabled(false);
      break;
    }
    case Timer: {
      if (*z.eltern) throw std::logic_error("Layout " + form.Name() + "." + z.name + ": ein Timer gehört der Form");
      auto* t = form.Neu<gui::Timer>(z.name);
      if (m.intervall) t->SetInterval(m.intervall);
      if (m.merkmale & Gesperrt) t->SetEnabled(false);
      break;
    }
  }
}

}  // namespace

// An exception stops at the failing row; components of earlier rows are not removed here.
void Aufbauen(Form& form, std::span<const Zeile> zeilen) {
  for (const Zeile& z : zeilen) Anlegen(form, z);
}

}  // namespace tessra::gui::layout
