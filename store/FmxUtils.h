#pragma once
// File helpers: copy, create and replace a file, test a file's attributes.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessra {

// Raised by DateiKopieren; what() is the message for the user, `fehler` the errno, `datei` the file
// that could not be read or written.
struct DateiKopierFehler : std::runtime_error {
  DateiKopierFehler(const std::string& text, std::filesystem::path datei, int fehler)
      : std::runtime_error(text), datei(std::move(datei)), fehler(fehler) {}
  std::filesystem::path datei;
  int fehler;
};

// Copies `quelle` to `ziel`. A target that names an existing folder gets the
// source's file name inside that folder; an existing target file is replaced.
// Only regular files are read and written (a link, FIFO or device at either
// name fails the copy, nothing is written through a link).
// Failures: "Datei <quelle> kann nicht geöffnet werden",
// "Datei <ziel> kann nicht erstellt werden" (also when writing fails).
// While copying, the source is held with a shared lock, so a store cannot
// rewrite it half-way through the copy. The copy is written under a temporary
// name of this process's own (EigenerTempName) and takes its name only when
// whole and on disk, so a failed copy leaves no part of itself under that name
// (a file there before stays as it was). The copy is on disk (file and folder
// flushed) when the call returns; it takes the rights of the file it replaces,
// a new one its folder's group rights (platform/Dateizugriff.h: ErsatzRechte).
void DateiKopieren(const std::string& quelle, const std::string& ziel);

// Attribute bits as the program uses them.
inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faSysFile = 0x04;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;

// True when the path exists and has every bit of `attribute`. Read-only means
// not writable for us, hidden means a name beginning with "."; system and
// archive bits do not exist here and never match.
bool HatAttribut(const std::string& pfad, int attribute);

// True when two names are equal without regard to the case of ASCII letters.
bool GleichOhneGross(std::string_view a, std::string_view b);

// The file of that name in the folder, the name compared without regard to case (other programs
// and the program's own parts spell names differently: "K_BN.TXT", "VARN.DOC"); empty when there
// is none.
std::filesystem::path DateiImOrdner(const std::filesystem::path& ordner, std::string_view name);

// The file name of a path without folder and extension: the characters after
// the last "\" (or "/") up to the first "." after it.
std::string getNameFromPfad(const std::string& pfad);

// Creates the temporary file of a rewrite afresh: whatever has that name (the
// left-over of a killed rewrite, or a link planted in the shared folder) is
// removed first, then the file is created exclusively, so nothing is ever
// written through a link. It has a new file's rights in its folder
// (NeueDateiRechte). Returns the descriptor (open for reading and writing), or
// -1 with errno set.
int TempDateiAnlegen(const std::filesystem::path& pfad);
// True while `pfad` still names the file open as `fd`: nobody has removed or
// replaced it since it was created.
bool NochUnsere(const std::filesystem::path& pfad, int fd);
// A temporary name beside `ziel` that only this process uses: "<ziel>.<pid>-<n>.tmp".
std::filesystem::path EigenerTempName(const std::filesystem::path& ziel);

// Removes the temporary files "<name>.<pid>-<n>.tmp" (EigenerTempName) that
// processes left behind when they were killed, in `ordner` and its folders one
// level down: those of a process that no longer runs on this machine and
// untouched for a minute (a younger one may be another machine's write in
// progress). Links and other names are never touched. Returns how many went.
int VerwaisteTempDateienEntfernen(const std::filesystem::path& ordner);

// Files opened by name in the shared data folder are regular files: reading
// and replacing go through the two functions below (records through
// Satzdatei). A link, FIFO, folder or device at the name is refused with the
// message of the record files ("Die Datei ... ist eine Verknüpfung oder keine
// gewöhnliche Datei und wird nicht verwendet.", shown by StoreMeldung), never
// opened through, and no call waits on it.
enum class Lesestand { Gelesen, Fehlt, Abgelehnt, Fehler };
// The whole file into `inhalt`. Fehlt: no file of that name (silently);
// Abgelehnt: not a regular file (the message); Fehler: unreadable (errno set).
Lesestand DateiSicherLesen(const std::filesystem::path& pfad, std::string& inhalt);

// Replaces a whole file: writes `inhalt` to a temporary name of this process's
// own (EigenerTempName, created exclusively), flushes it to disk, checks that
// the name is still ours, renames it over `ziel` and makes the rename durable.
// A `ziel` that is not a regular file is refused with the message. On any
// failure `ziel` is left as it was and the result is false (errno set). Two
// processes replacing the same file never mix: the later rename wins whole.
bool DateiSicherErsetzen(const std::filesystem::path& ziel, std::string_view inhalt);

// True when `ziel` is missing or a regular file that the user may write, so that
// a replacement may take its name. Not a regular file: the message above and
// false (errno ELOOP); one the user may not write: false with errno EACCES (or
// EROFS) and no message, the caller names the cause (SchreibFehlerText). For
// callers that replace several files together and check them all first.
bool ErsetzbareDatei(const std::filesystem::path& ziel);

// Writes `inhalt` into `temp` (created as by TempDateiAnlegen) and flushes it to
// disk; the first half of a replacement of `ziel`, whose mode and group it takes
// (ErsatzRechte). On failure the temporary file is removed and false returned
// (errno set).
bool TempDateiSchreiben(const std::filesystem::path& temp, std::string_view inhalt,
                        const std::filesystem::path& ziel);

// TempDateiSchreiben piece by piece, for a file too large to hold whole: the
// pieces are gathered into large writes. Abschliessen flushes the file to disk;
// a writer that failed, or is destroyed before Abschliessen, removes its file.
class TempDateiSchreiber {
 public:
  // `ziel`: the file the temporary one is to replace (its rights are taken).
  TempDateiSchreiber(std::filesystem::path temp, std::filesystem::path ziel);
  ~TempDateiSchreiber();
  TempDateiSchreiber(const TempDateiSchreiber&) = delete;
  TempDateiSchreiber& operator=(const TempDateiSchreiber&) = delete;
  bool Schreibe(std::string_view teil);
  // True when every piece is on disk under the temporary name; else false with
  // errno of the first failure.
  bool Abschliessen();

 private:
  bool Leeren();
  bool Schreiben(const char* daten, size_t n);
  void Verwerfen();
  std::filesystem::path temp_, ziel_;
  int fd_ = -1;
  bool ok_ = true;
  int fehler_ = 0;  // errno of the first failure
  std::string puffer_;
};

// DateiSicherErsetzen through the temporary name `temp`, for callers whose lock
// keeps every other writer of `temp` away.
bool DateiSicherErsetzen(const std::filesystem::path& ziel, const std::filesystem::path& temp,
                         std::string_view inhalt);

// Makes a rename onto `ziel` durable: flushes the folder that holds it.
void UmbenennungSichern(const std::filesystem::path& ziel);

// Creates `pfad` with `inhalt` unless a file of that name exists, which is
// never touched. Nobody finds the new file half-written: it is written under a
// temporary name and linked to its name. With `dauerhaft` the file and its
// folder are flushed to disk before the call returns (a lock file needs not be).
// Returns 0, EEXIST when the file was there already, or the errno of the failure.
int DateiNeuAnlegen(const std::filesystem::path& pfad, std::string_view inhalt, bool dauerhaft = false);

}  // namespace tessra
