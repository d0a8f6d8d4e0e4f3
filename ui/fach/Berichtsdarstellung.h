#pragma once
// What the program makes of a finished report: the report work file "varn.doc" that every
// generator writes, its three copies "VARN.TXT", "VARN.HTM" and "Varnelo.csv", and the lines the
// report viewer shows. All texts here are the files' Windows-1252 bytes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessra {

inline constexpr std::string_view BerichtDateiName = "varn.doc";
inline constexpr std::string_view TextKopieName = "VARN.TXT";
inline constexpr std::string_view HtmlKopieName = "VARN.HTM";
inline constexpr std::string_view CsvKopieName = "Varnelo.csv";

// The viewer shows at most this many report lines, then the notice below.
inline constexpr size_t MaxBerichtsZeilen = 10000;
inline constexpr std::string_view ZeilenHinweis =
    "Max 10.000 Zeilen darstellbar - Klicken Sie auf \"mit Textverarbeitung öffnen\" um alle Zeilen zu sehen!";
inline constexpr std::string_view KopienFehlerText =
    "Eine der Dateien \"Varnelo.csv\", \"varn.txt\" oder \"varn.htm\" wird gerade von einem anderen Programm "
    "(z.B. einer Tabellenkalkulation) oder von einem anderen Tessra-Benutzer im Netzwerk verwendet. Versuchen Sie es bitte nochmals "
    "oder beenden Sie das andere Programm!";

// A report without a character to show (empty, or only blanks, line ends and form feeds) is not
// printed or exported: the user is told so.
inline constexpr std::string_view KeineDatenText = "Keine Daten für diesen Bericht vorhanden.";
bool BerichtLeer(std::string_view bericht);

// The file of that name in the folder, found without regard to case ("varn.txt" finds
// "VARN.TXT"); the name as given when there is none, so that it is created under that name.
std::filesystem::path DateiOderNeu(const std::filesystem::path& ordner, std::string_view name);

// The HTML copy: a font head, blanks as "&nbsp;", a "<BR>" after each carriage return, three
// line breaks between the two halves of a form feed; "&", "<" and ">" as entities.
std::string HtmlKopie(std::string_view bericht);
// The spreadsheet copy: a decimal point inside a number becomes a comma ("1234.56" -> "1234,56";
// dates, names and addresses keep theirs); ruler lines lose their "_" and "="; the rest unchanged.
std::string CsvKopie(std::string_view bericht);
// The viewer's lines: each carriage return ends a line, line feeds are skipped, a form feed adds
// three blank lines; a last line without line end is kept. After MaxBerichtsZeilen lines the next
// one is replaced by ZeilenHinweis and the rest left out.
std::vector<std::string> BerichtsZeilen(std::string_view bericht);
// The printed lines: as read from the text copy line by line (CR LF, CR or LF end a line), form
// feeds kept where they stand, a last line without line end kept.
std::vector<std::string> DruckZeilen(std::string_view bericht);

// The work file of the folder ("varn.doc", found without regard to case).
std::filesystem::path Arbeitsdatei(const std::filesystem::path& ordner);
// The work file is shared by every user of the folder under one name. A report holds its lock
// (Dateisperre on Arbeitsdatei) from emptying it until the viewer has the text and the copies are
// written, so no other user's report mixes in; the functions below take it themselves for their
// own moment when the caller does not hold it.

// The whole work file; empty when it does not exist. Throws std::runtime_error when it exists but
// cannot be read (or is no regular file, after the message).
std::string BerichtLesen(const std::filesystem::path& ordner);
// Writes the text and HTML copies, and with the spreadsheet export the spreadsheet copy, each
// replacing its file whole. false when one could not be written: `fehler` (when given) then holds
// the message, KopienFehlerText while another program or user holds the file, else the cause
// ("Der Bericht kann nicht angezeigt werden: Sie haben keine Schreibberechtigung für die Datei
// VARN.TXT.").
bool BerichtKopienSchreiben(const std::filesystem::path& ordner, std::string_view bericht, bool exportFuerExcel,
                            std::string* fehler = nullptr);
// Empties the work file by replacing it with an empty one; false when it is busy (after the wait)
// or cannot be written. Nothing is ever truncated through a link.
bool BerichtDateiLeeren(const std::filesystem::path& ordner);

}  // namespace tessra
