/*
 * Copies a window's controls into a table keyed by name and later puts back the entries that
 * differ from the last snapshot, so that values set in a control meanwhile survive.
 */
#include "payroll/fenster/Formularbindung.h"

namespace tessra {

Formularfelder FelderLesen(const gui::Form& form) {
  Formularfelder f;
  for (const auto& k : form.Components()) {
    if (auto* e = dynamic_cast<const gui::Edit*>(k.get())) {
      f.SetzeText(e->Name(), e->Text());
    } else if (auto* c = dynamic_cast<const gui::ComboBox*>(k.get())) {
      f.SetzeText(c->Name(), c->Text());
    } else if (auto* l = dynamic_cast<const gui::Label*>(k.get())) {
      f.SetzeText(l->Name(), l->Caption());
    } else if (auto* h = dynamic_cast<const gui::CheckBox*>(k.get())) {
      f.SetzeHaken(h->Name(), h->Checked());
    }
  }
  return f;
}

void Formularbindung::Schreiben() {
  for (const auto& [name, text] : felder_.Texte()) {
    auto alt = vorher_.Texte().find(name);
    if (alt != vorher_.Texte().end() && alt->second == text) continue;
    gui::Komponente* k = form_.FindComponent(name);
    if (auto* e = dynamic_cast<gui::Edit*>(k)) {
      // Setting an edit's text runs its change handler, so an equal text is not set again.
      if (e->Text() != text) e->SetText(text);
    } else if (auto* c = dynamic_cast<gui::ComboBox*>(k)) {
      if (c->Text() != text) c->SetText(text);
    } else if (auto* l = dynamic_cast<gui::Label*>(k)) {
      if (l->Caption() != text) l->SetCaption(text);
    }
  }
  for (const auto& [name, an] : felder_.Haken()) {
    // The value alone cannot tell a missing entry from an unticked one; count decides whether the
    // tick was known before.
    if (vorher_.Haken(name) == an && vorher_.Haken().count(name)) continue;
    if (auto* h = dynamic_cast<gui::CheckBox*>(form_.FindComponent(name)))
      if (h->Checked() != an) h->SetChecked(an);
  }
  vorher_ = felder_;
}

}  // namespace tessra
