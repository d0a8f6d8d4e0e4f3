#pragma once
// The window: owns its components, keeps the focus and the tab order, shows itself through
// the form host.
// Windows include platform/Komponenten.h, which brings every part.
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/KomponentenBasis.h"
#include "platform/KomponentenMenue.h"

namespace tessra::gui {

class Button;

// A window. Width/Height are the client area (below the menu bar).
class Form : public Control {
 public:
  explicit Form(std::string name);
  ~Form() override;
  const char* Art() const override { return "Form"; }

  // Creates a component of this form. parent nullptr means the form itself.
  template <class T>
  T* Neu(const std::string& name, Control* parent = nullptr) {
    auto k = std::make_unique<T>(*this, parent ? parent : this, name);
    T* p = k.get();
    Aufnehmen(std::move(k));
    return p;
  }
  template <class T>
  T* Neu(const std::string& name, Control* parent, int left, int top, int width, int height) {
    T* p = Neu<T>(name, parent);
    p->SetBounds(left, top, width, height);
    return p;
  }

  Komponente* FindComponent(std::string_view name) const;  // nullptr when absent
  template <class T>
  T& Finde(std::string_view name) const {
    T* p = dynamic_cast<T*>(FindComponent(name));
    if (!p) throw std::logic_error("Komponente fehlt: " + Name() + "." + std::string(name));
    return *p;
  }
  // A component by name and kind, as a window fetches the controls its layout built. Throws
  // std::logic_error for an unknown name and for a component of another kind.
  template <class T>
  T* Steuerelement(std::string_view name) const {
    Komponente* k = FindComponent(name);
    if (!k) throw std::logic_error("Steuerelement fehlt: " + Name() + "." + std::string(name));
    T* p = dynamic_cast<T*>(k);
    if (!p)
      throw std::logic_error("Steuerelement " + Name() + "." + std::string(name) + " ist ein " + k->Art() +
                             ", nicht die verlangte Art");
    return p;
  }
  // Fetches several components of one kind: Zuordnen<gui::Edit>({{&NameEdit, "NameEdit"}, ...}).
  template <class T>
  void Zuordnen(std::initializer_list<std::pair<T**, std::string_view>> ziele) const {
    for (auto [ziel, name] : ziele) *ziel = Steuerelement<T>(name);
  }
  const std::vector<std::unique_ptr<Komponente>>& Components() const { return komponenten_; }

  Fensterposition Position() const { return position_; }
  void SetPosition(Fensterposition p) { position_ = p; }
  Rahmenart BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(Rahmenart r);
  Fensterzustand WindowState() const { return windowState_; }
  void SetWindowState(Fensterzustand z);
  bool StayOnTop() const { return stayOnTop_; }
  void SetStayOnTop(bool s);
  // Stays above the program's main window only (a guide beside it): every other window of the
  // program comes above it when shown or clicked, and it comes above them when clicked.
  bool UeberHauptfenster() const { return ueberHauptfenster_; }
  void SetUeberHauptfenster(bool u) { ueberHauptfenster_ = u; }
  bool KeyPreview() const { return keyPreview_; }  // the form's OnKeyPress sees keys first
  void SetKeyPreview(bool k) { keyPreview_ = k; }
  MainMenu* Menu() const { return menu_; }
  void SetMenu(MainMenu* m);
  void SetClientSize(int w, int h) { SetBounds(Left(), Top(), w, h); }

  Control* ActiveControl() const { return aktiv_; }
  void SetActiveControl(Control* c);  // same as c->SetFocus()
  // Controls in tab order (depth first by parent), all of them.
  std::vector<Control*> TabFolge() const;

  // Showing.
  void SetVisible(bool v) override;  // Show()/Hide() come here
  int ShowModal();                   // returns the modal result
  bool Modal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int r);  // non-zero ends a modal showing
  void Close();                // modal: ModalResult mrCancel; else OnCloseQuery/OnClose and hide
  bool Erzeugt() const { return erzeugt_; }
  void Create();  // runs OnCreate once

  std::function<void()> OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnResize, OnDestroy;
  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void(Schliessaktion& action)> OnClose;

  // The user's actions on the window.
  void BenutzerSchliesst();                      // the window's close box
  void BenutzerTab(bool rueckwaerts = false);    // Tab / Shift+Tab
  void BenutzerEingabetaste();                   // Enter: the default button
  Button* DefaultButton() const;                 // usable default button, or nullptr
  void BenutzerEscape();                         // Escape: the cancel button
  void BenutzerAktiviert();                      // OnActivate
  void BenutzerGroesse(int breite, int hoehe);   // new client size
  void BenutzerVerschoben(int links, int oben);  // the window now lies here (no event)

  // For the form host: the modal result is set; runs OnCloseQuery and OnClose. false: stays open.
  bool ModalEndeVersuchen();

  // The renderer's observer: called for every change of a component of this form.
  std::function<void(Komponente&, Aspekt)> Beobachter;

 private:
  friend class Control;
  friend class Komponente;
  friend class MenuItem;
  void Aufnehmen(std::unique_ptr<Komponente> k);
  void FokusWechsel(Control* neu);
  void ErstenFokusSetzen();
  bool SchliessenErlaubt();

  std::vector<std::unique_ptr<Komponente>> komponenten_;
  Fensterposition position_ = Fensterposition::Entworfen;
  Rahmenart borderStyle_ = Rahmenart::Veraenderlich;
  Fensterzustand windowState_ = Fensterzustand::Normal;
  bool stayOnTop_ = false, keyPreview_ = false, ueberHauptfenster_ = false;
  MainMenu* menu_ = nullptr;
  Control* aktiv_ = nullptr;
  bool fokusWechsel_ = false;
  Control* umgeleitet_ = nullptr;
  bool umleitung_ = false;
  bool perTastatur_ = false;  // the focus moves by Tab, not by the mouse
  bool modal_ = false, erzeugt_ = false, zerstoert_ = false;
  int modalResult_ = mrNone;
};

// Constructs a window and runs its OnCreate.
template <class F, class... A>
std::unique_ptr<F> Erzeuge(A&&... a) {
  auto f = std::make_unique<F>(std::forward<A>(a)...);
  f->Create();
  return f;
}

}  // namespace tessra::gui
