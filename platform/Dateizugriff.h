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

// Rights in a folder that several users share (a group folder, e.g. 2775 with files 0664): whatever
// the user's umask, a new file takes its folder's group and the folder's group read and write
// rights, a new folder its parent's group, group rights and set-group-ID bit, and a file replaced by
// rename keeps the group and the read and write rights of the file it replaces. Nothing is taken
// away from the owner and the group (a private folder stays private); a group the user is not in is
// not given (left as the system made it). A file never gets an execute or set-ID bit, and neither a
// file nor a folder is ever writable for users outside its group, whatever the umask or the mode
// of the file replaced.
//
// The new file open as `fd` at `pfad` gets its folder's group and group rights.
void NeueDateiRechte(int fd, const std::filesystem::path& pfad);
// `fd`, which is to replace the file `ziel` by rename, gets the group and read and write rights of
// that file, or a new file's rights (NeueDateiRechte) when there is none.
void ErsatzRechte(int fd, const std::filesystem::path& ziel);
// The same from the file open as `vorbildFd` (the one being replaced).
void ErsatzRechteVon(int fd, int vorbildFd);
// Creates `ordner` and its missing parents, each with its parent's group and group rights. True
// when it is a folder afterwards; else false with `fehler` set.
bool OrdnerAnlegen(const std::filesystem::path& ordner, std::error_code& fehler);
// Whether `innen` is `ordner` or lies below it; both real names (fs::canonical), compared by their
// path, not by their text alone ("/daten2" is not in "/daten").
bool LiegtIn(const std::filesystem::path& innen, const std::filesystem::path& ordner);

// An output folder of the program, `innerhalb` / `teil` (the data folder and "ELDA", "XML",
// "CSVBerichte", "AutoBackup/Tessra-..."), made when missing as OrdnerAnlegen makes it. A level of
// `teil` that is a link, or a folder whose real place lies outside `innerhalb`, is refused: nothing
// of the user's is written where another user's link leads. True when the folder is ready; else
// false with `meldung`: "Der Ordner <full name> ist eine Verknüpfung und wird nicht verwendet: ...",
// "Der Ordner <full name> liegt außerhalb des Ordners <innerhalb> ...", or OrdnerFehlerText.
bool AusgabeOrdnerAnlegen(const std::filesystem::path& innerhalb, const std::filesystem::path& teil,
                          std::string& meldung);
// "Der Ordner <full name> kann nicht angelegt werden: <SchreibUrsache>."
std::string OrdnerFehlerText(const std::filesystem::path& ordner, const std::error_code& fehler);
// 0 when the user may write the existing file `pfad` (or there is none); else the errno that says
// why not (EACCES, EROFS).
int SchreibRechtFehlt(const std::filesystem::path& pfad);

// Why a file operation failed, in German, for a message: "keine Zugriffsberechtigung (Fehler 13)".
// The system's own texts are English and never reach the user.
std::string FehlerGrund(int fehler);
std::string FehlerGrund(const std::error_code& fehler);
// The message of a write that failed and was undone, naming its cause: "Der Datenträger ist voll:
// Die Datei <name> konnte nicht geschrieben werden. Es wurde nichts geändert. ..." (with what to do
// about it), the same for a file someone else holds, "Sie haben keine Schreibberechtigung für die
// Datei <name>. ..." (or for the folder, with its full name, when that is what the user may not
// write), else "Die Datei <name> konnte nicht geschrieben werden: <FehlerGrund>. Es wurde nichts
// geändert."
std::string SchreibFehlerText(const std::filesystem::path& pfad, int fehler);
// The cause alone, as a sentence without its full stop: "Sie haben keine Schreibberechtigung für
// den Ordner /daten/AutoBackup", "Der Datenträger ist voll", "Die Datei <name> wird von einer
// anderen Anwendung verwendet", else "<name>: <FehlerGrund>".
std::string SchreibUrsache(const std::filesystem::path& pfad, int fehler);

// Why the file open as `fd` (at `pfad`) may hold what another user wrote, as a sentence: "Sie
// gehört einem anderen Benutzer", "Andere Benutzer dürfen sie ändern", "Andere Benutzer dürfen sie
// im Ordner <full name> ersetzen". Empty when only the user himself (or the system's administrator)
// can have written it: it and every folder above it belong to him or to root, nobody else may write
// it, and no folder above it lets another user put a file of his own in its place (a folder others
// may write counts only with its sticky bit, which keeps them from replacing another's file). For
// files that name a command the program starts.
std::string FremdAenderbar(int fd, const std::filesystem::path& pfad);

// The whole regular file `datei` for the platform's own readers (settings files of outside
// programs, "Programme.cfg", the logo): false when it is missing or unreadable; something other
// than a regular file is also reported to the user (the message service, else stderr).
bool GanzLesen(const std::filesystem::path& datei, std::string& inhalt);

}  // namespace tessra
