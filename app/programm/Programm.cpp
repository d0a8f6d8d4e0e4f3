// The program's entry for both editions: the edition year comes from the build
// (TESSRA_AUSGABE), the working folder is the data folder.
#include "app/zustand/Ausgabe.h"
#include "platform/qt/QtAnwendung.h"
#include "ui/programm/Programmablauf.h"

#ifndef TESSRA_AUSGABE
#define TESSRA_AUSGABE 2023
#endif

int main(int argc, char** argv) {
  tessra::SetzeAusgabeJahr(TESSRA_AUSGABE);
  return tessra::qt::QtAnwendungStarten(argc, argv, [] {
    static tessra::Startfenster fenster;  // the windows live until the program ends
    tessra::ModuleEinrichten(fenster);
    return tessra::TessraStarten(fenster, [](tessra::gui::Form& hauptmenue) { hauptmenue.ShowModal(); });
  });
}
