#include "platform/Komponenten.h"

#include <algorithm>

#include "platform/Dienste.h"
#include "platform/KomponentenIntern.h"

namespace tessra::gui {

using namespace intern;

// ---------------------------------------------------------------- Form

Form::Form(std::string name) : Control(*this, nullptr, std::move(name)) {
  Control::SetVisible(false);
  SetFontName("Tahoma");
}

Form::~Form() {
  if (OnDestroy) {
    try {
      OnDestroy();
    } catch (...) {
    }
  }
  if (auto* h = Dienste().formulare) h->FormEntfernt(*this);
  zerstoert_ = true;
  Beobachter = nullptr;
  while (!komponenten_.empty()) komponenten_.pop_back();
}

void Form::Aufnehmen(std::unique_ptr<Komponente> k) {
  if (!k->Name().empty() && FindComponent(k->Name()))
    throw std::logic_error("Name doppelt in " + Name() + ": " + k->Name());
  komponenten_.push_back(std::move(k));
  Melden(Aspekt::Inhalt);  // the renderer builds the new component
}

Komponente* Form::FindComponent(std::string_view name) const {
  std::string n = Klein(name);
  for (auto& k : komponenten_)
    if (Klein(k->Name()) == n) return k.get();
  return nullptr;
}

void Form::SetBorderStyle(Rahmenart r) { borderStyle_ = r; Melden(Aspekt::Fenster); }
void Form::SetWindowState(Fensterzustand z) { windowState_ = z; Melden(Aspekt::Fenster); }
void Form::SetStayOnTop(bool s) { stayOnTop_ = s; Melden(Aspekt::Fenster); }
void Form::SetMenu(MainMenu* m) { menu_ = m; Melden(Aspekt::Menue); }

void Form::SetActiveControl(Control* c) {
  if (c) c->SetFocus();
}

std::vector<Control*> Form::TabFolge() const {
  std::vector<Control*> r;
  std::function<void(const Control*)> sammeln = [&](const Control* eltern) {
    std::vector<Control*> k = eltern->Kinder();
    std::stable_sort(k.begin(), k.end(), [](Control* a, Control* b) { return a->TabOrder() < b->TabOrder(); });
    for (Control* c : k) {
      if (c->NimmtFokus()) r.push_back(c);
      sammeln(c);
    }
  };
  sammeln(this);
  return r;
}

// Moves the focus; OnExit of the old control may redirect it (usually back to itself).
void Form::FokusWechsel(Control* neu) {
  if (fokusWechsel_) {  // called from an OnExit handler
    umleitung_ = true;
    umgeleitet_ = neu;
    return;
  }
  if (neu == aktiv_) return;
  Control* alt = aktiv_;
  fokusWechsel_ = true;
  umleitung_ = false;
  try {
    if (alt && alt->OnExit) alt->OnExit();
  } catch (...) {
    fokusWechsel_ = false;
    throw;
  }
  fokusWechsel_ = false;
  if (umleitung_) neu = umgeleitet_;
  umleitung_ = false;
  if (neu && !neu->CanFocus()) neu = alt;
  if (neu == alt) {
    Melden(Aspekt::Fokus);
    return;
  }
  aktiv_ = neu;
  // A one-line field entered by Tab has its text selected, as in the window system, so typing
  // replaces a proposed value ("0") instead of being put in front of it.
  if (perTastatur_)
    if (auto* e = dynamic_cast<Edit*>(neu); e && !dynamic_cast<Memo*>(e)) e->SelectAll();
  Melden(Aspekt::Fokus);
  if (neu && neu->OnEnter) neu->OnEnter();
}

void Form::ErstenFokusSetzen() {
  if (aktiv_ && aktiv_->CanFocus()) {
    Melden(Aspekt::Fokus);
    return;
  }
  aktiv_ = nullptr;
  for (Control* c : TabFolge())
    if (c->CanFocus() && c->TabStop()) {
      FokusWechsel(c);
      return;
    }
}

void Form::Create() {
  if (erzeugt_) return;
  erzeugt_ = true;
  if (OnCreate) OnCreate();
}

void Form::SetVisible(bool v) {
  if (v && Visible() && !modal_) {  // shown again: to the front
    if (auto* h = Dienste().formulare) h->Zeigen(*this);
    return;
  }
  if (v == Visible()) return;
  if (v) {
    Control::SetVisible(true);
    if (OnShow) OnShow();
    if (!modal_ && Visible()) {
      if (auto* h = Dienste().formulare) h->Zeigen(*this);
    }
    if (!Visible()) return;  // OnShow hid it again
    if (OnActivate) OnActivate();
    ErstenFokusSetzen();
  } else {
    if (modal_) {
      if (modalResult_ == mrNone) SetModalResult(mrCancel);
      return;
    }
    Control* aktiv = aktiv_;
    Control::SetVisible(false);
    aktiv_ = aktiv;  // the form keeps its focused control while hidden
    if (OnHide) OnHide();
    if (auto* h = Dienste().formulare) h->Verbergen(*this);
  }
}

int Form::ShowModal() {
  if (modal_ || Visible()) throw std::logic_error("Fenster " + Name() + " ist schon sichtbar und kann nicht modal gezeigt werden");
  FormularHost& host = Formulare();
  modal_ = true;
  modalResult_ = mrNone;
  // Hides the window again; its hide handler runs only on the normal way out, so an error there
  // reaches the caller (on the way out of an error the window just goes).
  auto beenden = [this, &host](bool mitHandler) {
    modal_ = false;
    if (!Visible()) return;
    Control* aktiv = aktiv_;
    Control::SetVisible(false);
    aktiv_ = aktiv;
    host.Verbergen(*this);
    if (mitHandler && OnHide) OnHide();
  };
  int tiefe = EreignisTiefe();
  try {
    Control::SetVisible(true);
    if (OnShow) OnShow();
    if (OnActivate) OnActivate();
    ErstenFokusSetzen();
    // Events inside the modal showing are handlers of their own (errors end them, not the caller).
    EreignisTiefe() = 0;
    host.ModalAusfuehren(*this);
  } catch (...) {
    EreignisTiefe() = tiefe;
    beenden(false);
    throw;
  }
  EreignisTiefe() = tiefe;
  beenden(true);
  return modalResult_;
}

void Form::SetModalResult(int r) {
  modalResult_ = r;
  if (modal_ && r != mrNone) Melden(Aspekt::Fenster);
}

bool Form::SchliessenErlaubt() {
  bool darf = true;
  if (OnCloseQuery) OnCloseQuery(darf);
  if (!darf) return false;
  Schliessaktion aktion = Schliessaktion::Verbergen;
  if (OnClose) OnClose(aktion);
  return aktion != Schliessaktion::Keine && aktion != Schliessaktion::Minimieren;
}

// As the framework's modal loop: an error in the close handlers clears the modal result, so the
// window stays open; a runtime error is shown, anything else goes on to the caller.
bool Form::ModalEndeVersuchen() {
  if (modalResult_ == mrNone) return false;
  bool darf = false;
  try {
    darf = SchliessenErlaubt();
  } catch (const std::runtime_error& e) {
    modalResult_ = mrNone;
    MeldungZeigen(e.what());
    return false;
  } catch (...) {
    modalResult_ = mrNone;
    throw;
  }
  if (darf) return true;
  modalResult_ = mrNone;
  return false;
}

void Form::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  if (!Visible()) return;
  if (SchliessenErlaubt()) Hide();
}

void Form::BenutzerSchliesst() {
  Ereignis([&] { Close(); });
}

void Form::BenutzerTab(bool rueckwaerts) {
  Ereignis([&] {
    auto folge = TabFolge();
    std::vector<Control*> moeglich;
    for (Control* c : folge)
      if (c->CanFocus() && c->TabStop()) moeglich.push_back(c);
    if (moeglich.empty()) return;
    auto it = std::find(moeglich.begin(), moeglich.end(), aktiv_);
    Control* ziel;
    if (it == moeglich.end())
      ziel = rueckwaerts ? moeglich.back() : moeglich.front();
    else if (rueckwaerts)
      ziel = it == moeglich.begin() ? moeglich.back() : *(it - 1);
    else
      ziel = it + 1 == moeglich.end() ? moeglich.front() : *(it + 1);
    perTastatur_ = true;
    try {
      ziel->BenutzerFokus();
    } catch (...) {
      perTastatur_ = false;
      throw;
    }
    perTastatur_ = false;
  });
}

Button* Form::DefaultButton() const {
  for (auto& k : komponenten_)
    if (auto* b = dynamic_cast<Button*>(k.get()); b && b->Default() && b->Bedienbar()) return b;
  return nullptr;
}

void Form::BenutzerEingabetaste() {
  Ereignis([&] {
    if (Button* b = DefaultButton()) b->Click();
  });
}

void Form::BenutzerEscape() {
  Ereignis([&] {
    for (auto& k : komponenten_)
      if (auto* b = dynamic_cast<Button*>(k.get()); b && b->Cancel() && b->Bedienbar()) {
        b->Click();
        return;
      }
  });
}

void Form::BenutzerAktiviert() {
  Ereignis([&] {
    if (OnActivate) OnActivate();
  });
}

void Form::BenutzerVerschoben(int links, int oben) {
  if (links != Left() || oben != Top()) SetBounds(links, oben, Width(), Height());
}

void Form::BenutzerGroesse(int breite, int hoehe) {
  Ereignis([&] {
    if (breite == Width() && hoehe == Height()) return;
    SetBounds(Left(), Top(), breite, hoehe);
    if (OnResize) OnResize();
  });
}

}  // namespace tessra::gui
