#pragma once
// Opening a file by name in a folder that other users and programs share: only a regular file is
// ever used. A link, FIFO, folder or device planted at the name is refused without being opened
// through, and no open waits for a writer (a FIFO would block it for good). The store's reading
// and replacing of whole files (store/FmxUtils.h: DateiSicherLesen, DateiSicherErsetzen) are built
// on this.
#include <filesystem>
#include <string>
#include <system_error>

namespace tessra {

// The descriptor of the regular file `pfad`, opened for reading (close-on-exec). -1 with `fehler`
// set otherwise: the errno of a missing or unreadable file, ELOOP when something other than a
// regular file is at the name.
int DateiSicherOeffnen(const std::filesystem::path& pfad, int& fehler);

// Reads from `fd` to its end into `inhalt` (replacing it); false with errno set on a read error.
bool AllesLesen(int fd, std::string& inhalt);

// "Die Datei <name> ist eine Verknüpfung oder keine gewöhnliche Datei und wird nicht verwendet."
std::string KeineGewoehnlicheDateiText(const std::filesystem::path& pfad);

// Why a file operation failed, in German, for a message: "keine Zugriffsberechtigung (Fehler 13)".
// The system's own texts are English and never reach the user.
std::string FehlerGrund(int fehler);
std::string FehlerGrund(const std::error_code& fehler);
// The message of a write that failed and was undone, naming its cause: "Der Datenträger ist voll:
// Die Datei <name> konnte nicht geschrieben werden. Es wurde nichts geändert. ..." (with what to do
// about it), the same for a file someone else holds, else "Die Datei <name> konnte nicht
// geschrieben werden: <FehlerGrund>. Es wurde nichts geändert."
std::string SchreibFehlerText(const std::filesystem::path& pfad, int fehler);

// The whole regular file `datei` for the platform's own readers (settings files of outside
// programs, "Programme.cfg", the logo): false when it is missing or unreadable; something other
// than a regular file is also reported to the user (the message service, else stderr).
bool GanzLesen(const std::filesystem::path& datei, std::string& inhalt);

}  // namespace tessra
