#pragma once
// The Qt renderer: shows forms of the component model (platform/Komponenten.h) in real windows.
//
// Each form gets a top-level window with its menu bar and a client area in which every control
// becomes a Qt widget at its pixel position. Program changes reach the widgets through the form's
// observer; user input goes to the model's Benutzer...() entry points, which raise the events.
// The model owns the focus: the widgets take none by themselves (mouse presses and Tab ask the
// model, then the Qt focus follows the model's ActiveControl), so handlers that open a message box
// or put the focus back cannot start a focus ping-pong. Modal forms run in a nested QEventLoop;
// timers run on QTimer.
#include <map>
#include <memory>
#include <vector>

#include <QObject>
#include <QPoint>

#include "platform/Dienste.h"
#include "platform/Komponenten.h"

class QWidget;
class QTimer;
class QComboBox;

namespace tessra::qt {

class QtFormularHost : public QObject, public FormularHost {
 public:
  QtFormularHost();
  ~QtFormularHost() override;

  void ModalAusfuehren(gui::Form& form) override;
  void Zeigen(gui::Form& form) override;
  void Verbergen(gui::Form& form) override;
  void FormEntfernt(gui::Form& form) override;
  void TimerGeaendert(gui::Timer& timer) override;
  void TimerEntfernt(gui::Timer& timer) override;
  void NachrichtenVerarbeiten() override;
  void Sanduhr(bool an) override;

  // The window of a form (built when needed) and the widget of a control, for tests and pictures.
  QWidget* Fenster(gui::Form& form);
  QWidget* Widget(gui::Komponente& k);

  bool eventFilter(QObject* objekt, QEvent* ereignis) override;

 protected:
  void FensterNachVorne(gui::Form& form) override;

 private:
  struct Darstellung;
  Darstellung& Darstellen(gui::Form& form);
  void Erstellen(Darstellung& d, gui::Control& c);
  void AlleErstellen(Darstellung& d);
  void Anwenden(Darstellung& d, gui::Komponente& k, gui::Aspekt a);
  void ControlAnwenden(Darstellung& d, gui::Control& c, bool mitInhalt);
  void FensterAnwenden(Darstellung& d);
  void ObenAnwenden(Darstellung& d);
  void Verschieben(Darstellung& d, QPoint p);
  bool RahmenBekannt(Darstellung& d);
  void RahmenAbwarten(gui::Form* form, int versuch);
  void MenueAufbauen(Darstellung& d);
  void FokusAnwenden(Darstellung& d);
  void Verbinden(Darstellung& d, gui::Control& c, QWidget* w);
  void ComboAnschliessen(gui::Form& form, gui::ComboBox& co, QComboBox* q);
  template <class F>
  void Benutzer(gui::Form& form, F&& f);  // a user action into the model, then focus follows

  std::map<gui::Form*, std::unique_ptr<Darstellung>> formen_;
  std::map<QObject*, gui::Control*> zuControl_;
  std::map<gui::Timer*, QTimer*> timer_;
  std::map<gui::Timer*, bool> timerLaeuft_;
  gui::Control* nachDoppelklick_ = nullptr;
  bool zeileGewaehlt_ = false;         // the current mouse press has already chosen a list row
  int anwenden_ = 0;                    // > 0 while model values go into widgets
  int modaleTiefe_ = 0;
  bool zustandVerbunden_ = false;  // follows the application's input state
  std::vector<QWidget*> modalStapel_;  // windows of the running modal showings, innermost last
};

}  // namespace tessra::qt
