#pragma once
// The employer data window "Dienstgeber-Daten bearbeiten": the fields of
// employer record number 1, their checks, and the save under <stem>.SAD.
#include <functional>
#include <string>

#include "platform/Komponenten.h"
#include "store/AdresseBearb.h"

namespace tessra {

class TAdresseForm : public gui::Form {
 public:
  TAdresseForm();

  gui::Label *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
      *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18;
  gui::ComboBox* AnredeComboBox;
  gui::Edit *NameEdit, *StrasseEdit, *LandEdit, *PlzEdit, *OrtEdit, *Telefon1Edit, *Telefon2Edit,
      *Telefon3Edit, *Fax1Edit, *Fax2Edit, *VersTraegerCodeEdit, *NotizEdit, *BankEdit, *BlzEdit,
      *BankKontoEdit;
  gui::Button *Button1, *Button2, *Button3;
  gui::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
  gui::StatusBar* StatusBar1;
  gui::Image* Image1;

  // The record the window last loaded or saved.
  const AdressSatz& Arbeitssatz() const { return arbeit_; }

  void FormCreate();
  void Button1Click();  // save

 private:
  void Hinweiszeile(gui::Edit* e);
  void FelderAusSatz();
  AdressSatz SatzAusFeldern(bool& ok);
  // False after the message when a text holds a character the record cannot hold.
  bool TexteSpeicherbar();
  AdressSatz arbeit_;
};

}  // namespace tessra
