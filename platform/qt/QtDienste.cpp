#include "platform/qt/QtDienste.h"
#include "platform/Dateizugriff.h"
#include "platform/qt/QtFormularHost.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <map>

namespace tessra::qt {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The message boxes carry the application's title (Dialoge::Titel). No application display name:
// the window system would append it to every window's caption.

// A box belongs to the program's window in front: over it, and that window gets the input back
// afterwards (platform/Dienste.cpp). The window system's active window may still be an older one
// while a window just shown waits for its activation.
QWidget* BoxEltern() {
  if (auto* host = dynamic_cast<QtFormularHost*>(Dienste().formulare))
    if (gui::Form* vorne = host->Vorne())
      if (QWidget* w = host->Fenster(*vorne); w && w->isVisible()) return w;
  return QApplication::activeWindow();
}

// A print job's output written into a file: under a temporary name beside it ("<name>.<pid>-<n>.tmp",
// which the next start removes should the program be killed meanwhile), in large writes, and put
// in its place only once the whole document is on the disk. A failed write keeps its cause; the
// temporary file then goes, and a file of that name stays as it was. A file it replaces keeps its
// mode and group.
class DateiAusgabe : public QIODevice {
 public:
  explicit DateiAusgabe(std::filesystem::path ziel) : ziel_(std::move(ziel)) {
    static std::atomic<unsigned> zaehler{0};
    temp_ = ziel_;
    std::string endung = ".";
    endung += std::to_string(::getpid());
    endung += '-';
    endung += std::to_string(++zaehler);
    endung += ".tmp";
    temp_ += endung;
    ::unlink(temp_.c_str());
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      fehler_ = errno;
      return;
    }
    struct stat alt {};
    if (::stat(ziel_.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) {
      [[maybe_unused]] int r = ::fchown(fd_, uid_t(-1), alt.st_gid);
      ::fchmod(fd_, alt.st_mode & 07777);
    }
    open(QIODevice::WriteOnly);
  }
  ~DateiAusgabe() override { Verwerfen(); }
  DateiAusgabe(const DateiAusgabe&) = delete;
  DateiAusgabe& operator=(const DateiAusgabe&) = delete;

  bool Offen() const { return fd_ >= 0; }
  int Fehler() const { return fehler_; }
  const std::filesystem::path& Ziel() const { return ziel_; }

  // Everything on the disk and in its place; false with Fehler() set otherwise.
  bool Abschliessen() {
    if (fd_ < 0) return false;
    Leeren();
    if (!fehler_ && ::fsync(fd_) != 0) fehler_ = errno;
    if (::close(fd_) != 0 && !fehler_) fehler_ = errno;
    fd_ = -1;
    close();
    if (!fehler_ && ::rename(temp_.c_str(), ziel_.c_str()) != 0) fehler_ = errno;
    if (fehler_) {
      ::unlink(temp_.c_str());
      return false;
    }
    const std::filesystem::path ordner = ziel_.has_parent_path() ? ziel_.parent_path() : ".";
    if (int d = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); d >= 0) {
      ::fsync(d);
      ::close(d);
    }
    return true;
  }
  void Verwerfen() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    close();
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* daten, qint64 n) override {
    if (fd_ < 0 || fehler_) return -1;
    puffer_.append(daten, size_t(n));
    if (puffer_.size() >= (1u << 20)) Leeren();
    return fehler_ ? -1 : n;
  }

 private:
  void Leeren() {
    const char* p = puffer_.data();
    size_t n = puffer_.size();
    while (n > 0 && !fehler_) {
      ssize_t w = ::write(fd_, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        fehler_ = w == 0 ? EIO : errno;
        break;
      }
      p += w;
      n -= size_t(w);
    }
    puffer_.clear();
  }

  std::filesystem::path ziel_, temp_;
  int fd_ = -1;
  int fehler_ = 0;  // errno of the first failure
  std::string puffer_;
};

// Draws on a printer or a PDF writer; millimetres into device pixels. A picture is read once per
// job and drawn from then on as the same image, which a PDF holds once however many pages show it.
class QtDruckauftrag : public Druckauftrag {
 public:
  // `datei`: the file the device writes into (nullptr: a printer).
  QtDruckauftrag(std::unique_ptr<QPagedPaintDevice> geraet, std::unique_ptr<DateiAusgabe> datei = nullptr)
      : datei_(std::move(datei)), geraet_(std::move(geraet)) {
    ok_ = (!datei_ || datei_->Offen()) && maler_.begin(geraet_.get());
  }
  // Ready to draw, or failed in a way Beenden reports (a file that cannot be created).
  bool Bereit() const { return ok_ || (datei_ && datei_->Fehler()); }
  double SeitenBreiteMm() const override { return geraet_->widthMM(); }
  double SeitenHoeheMm() const override { return geraet_->heightMM(); }
  double ZeilenHoeheMm(const DruckSchrift& s) const override {
    return QFontMetricsF(Schrift(s), geraet_.get()).lineSpacing() / Pro();
  }
  double TextBreiteMm(const DruckSchrift& s, const std::string& text) const override {
    return QFontMetricsF(Schrift(s), geraet_.get()).horizontalAdvance(Q(text)) / Pro();
  }
  void Text(double x, double y, const DruckSchrift& s, const std::string& text) override {
    if (!ok_) return;
    QFont f = Schrift(s);
    maler_.setFont(f);
    QFontMetricsF fm(f, geraet_.get());
    maler_.drawText(QPointF(x * Pro(), y * Pro() + fm.ascent()), Q(text));
  }
  void Bild(double x, double y, double b, double h, const std::filesystem::path& datei) override {
    if (!ok_) return;
    auto it = bilder_.find(datei.string());
    if (it == bilder_.end()) it = bilder_.emplace(datei.string(), QImage(Q(datei.string()))).first;
    if (!it->second.isNull()) maler_.drawImage(QRectF(x * Pro(), y * Pro(), b * Pro(), h * Pro()), it->second);
  }
  void NeueSeite() override {
    if (ok_) geraet_->newPage();
  }
  bool Beenden() override {
    bool ok = ok_ && maler_.end();
    ok_ = false;
    if (datei_) {
      ok = ok && datei_->Abschliessen();
      datei_->Verwerfen();  // nothing left after a success
    }
    return ok;
  }
  std::string Fehler() const override {
    return datei_ && datei_->Fehler() ? SchreibFehlerText(datei_->Ziel(), datei_->Fehler()) : std::string();
  }

 private:
  double Pro() const { return geraet_->logicalDpiX() / 25.4; }  // device pixels per millimetre
  QFont Schrift(const DruckSchrift& s) const {
    QFont f(Q(s.Name));
    f.setPointSizeF(s.Punkte);
    f.setBold(s.Fett);
    f.setItalic(s.Kursiv);
    f.setStyleHint(QFont::TypeWriter);
    return QFont(f, geraet_.get());
  }
  // In this order: the painter ends before the device goes, the device before its file.
  std::unique_ptr<DateiAusgabe> datei_;
  std::unique_ptr<QPagedPaintDevice> geraet_;
  QPainter maler_;
  bool ok_ = false;
  std::map<std::string, QImage> bilder_;
};

// A job that prints into the file `datei` as a PDF document; `einrichten` sets its page.
std::unique_ptr<Druckauftrag> DateiAuftrag(const QString& datei, const std::string& titel,
                                           const std::function<void(QPdfWriter&)>& einrichten) {
  auto ausgabe = std::make_unique<DateiAusgabe>(std::filesystem::path(datei.toStdString()));
  auto pdf = std::make_unique<QPdfWriter>(ausgabe.get());
  pdf->setTitle(Q(titel));
  pdf->setCreator(QStringLiteral("Tessra"));  // what a PDF printed to a file names as its maker
  einrichten(*pdf);
  auto auftrag = std::make_unique<QtDruckauftrag>(std::move(pdf), std::move(ausgabe));
  if (!auftrag->Bereit()) return nullptr;
  return auftrag;
}

std::vector<std::string> FesteFamilien() {
  std::vector<std::string> r;
  for (const QString& f : QFontDatabase::families())
    if (QFontDatabase::isFixedPitch(f)) r.push_back(f.toStdString());
  return r;
}

}  // namespace

void QtDialoge::Meldung(const std::string& text) {
  QMessageBox box(QMessageBox::Information, Q(Dialoge::Titel()), Q(text), QMessageBox::Ok,
                  BoxEltern());
  box.button(QMessageBox::Ok)->setText("OK");
  box.exec();
}

bool QtDialoge::Frage(const std::string& text) {
  QMessageBox box(QMessageBox::Question, Q(Dialoge::Titel()), Q(text), QMessageBox::Yes | QMessageBox::No,
                  BoxEltern());
  box.button(QMessageBox::Yes)->setText("Ja");
  box.button(QMessageBox::No)->setText("Nein");
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

Antwort QtDialoge::FrageMitAbbrechen(const std::string& text) {
  QMessageBox box(QMessageBox::Question, Q(Dialoge::Titel()), Q(text),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, BoxEltern());
  box.button(QMessageBox::Yes)->setText("Ja");
  box.button(QMessageBox::No)->setText("Nein");
  box.button(QMessageBox::Cancel)->setText("Abbrechen");
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes: return Antwort::Ja;
    case QMessageBox::No: return Antwort::Nein;
    default: return Antwort::Abbrechen;
  }
}

std::string QtDialoge::Eingabe(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe,
                              bool verdeckt) {
  QInputDialog d(BoxEltern());
  if (verdeckt) d.setTextEchoMode(QLineEdit::Password);
  d.setWindowTitle(Q(titel));
  d.setLabelText(Q(aufforderung));
  d.setTextValue(Q(vorgabe));
  d.setOkButtonText("OK");
  d.setCancelButtonText("Abbrechen");
  if (d.exec() != QDialog::Accepted) return vorgabe;
  return d.textValue().toStdString();
}

QtShell::QtShell(std::string oeffner, std::chrono::milliseconds wartezeit)
    : oeffner_(std::move(oeffner)), wartezeit_(wartezeit) {}

QtShell::~QtShell() { Einsammeln(); }  // openers still running go on without this program

void QtShell::Einsammeln() {
  std::erase_if(laufend_, [](int pid) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

namespace {

// Starts the opener in a session of its own (a signal to this program's terminal does not reach
// the program it opens). -1 when it cannot be started.
pid_t OeffnerStarten(const std::string& oeffner, const std::string& ziel) {
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return -1;
  sigset_t keine;
  sigemptyset(&keine);
  posix_spawnattr_setsigmask(&attr, &keine);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
  std::string a0 = oeffner, a1 = ziel;
  char* argv[] = {a0.data(), a1.data(), nullptr};
  pid_t pid = -1;
  int fehler = posix_spawnp(&pid, oeffner.c_str(), nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  return fehler == 0 ? pid : -1;
}

// Waits at most `zeit` for the process; the windows keep painting meanwhile, user input waits
// until the answer is in. true with the exit status when it ended.
bool AufEndeWarten(pid_t pid, std::chrono::milliseconds zeit, int& status) {
  auto ende = [&] { return ::waitpid(pid, &status, WNOHANG) == pid; };
  if (ende()) return true;
  const auto frist = std::chrono::steady_clock::now() + zeit;
  if (!QCoreApplication::instance()) {
    while (std::chrono::steady_clock::now() < frist) {
      ::usleep(20000);
      if (ende()) return true;
    }
    return false;
  }
  bool beendet = false;
  QEventLoop schleife;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, &schleife, [&] {
    if (ende()) beendet = true;
    if (beendet || std::chrono::steady_clock::now() >= frist) schleife.quit();
  });
  takt.start(20);
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  schleife.exec(QEventLoop::ExcludeUserInputEvents);
  QGuiApplication::restoreOverrideCursor();
  return beendet;
}

}  // namespace

bool QtShell::Oeffnen(const std::string& ziel) {
  Einsammeln();
  QString z = Q(ziel);
  QString ziel2;
  if (z.contains("://") || z.startsWith("mailto:", Qt::CaseInsensitive)) {
    ziel2 = QUrl(z).toString(QUrl::FullyEncoded);
  } else {
    z.replace('\\', '/');  // paths written the Windows way
    QString pfad = QFileInfo(z).absoluteFilePath();
    if (!QFileInfo::exists(pfad)) return false;
    ziel2 = pfad;
  }
  pid_t pid = OeffnerStarten(oeffner_, ziel2.toStdString());
  if (pid < 0) return false;
  int status = 0;
  if (!AufEndeWarten(pid, wartezeit_, status)) {
    laufend_.push_back(pid);  // still busy with the program it started
    return true;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool QtShell::ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) {
  QStringList args;
  for (auto& a : argumente) args << Q(a);
  return QProcess::startDetached(Q(programm), args);
}

bool QtEinzelinstanz::Sperren(const std::string& name) {
  QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (ordner.isEmpty()) ordner = QDir::tempPath();
  QDir().mkpath(ordner);
  pfad_ = QDir(ordner).filePath(Q(name) + ".lock").toStdString();
  sperre_ = std::make_unique<QLockFile>(Q(pfad_));
  sperre_->setStaleLockTime(0);  // held for the whole run; only a dead holder's lock is taken over
  return sperre_->tryLock(0);
}

std::unique_ptr<Druckauftrag> QtDrucker::Beginnen(const std::string& titel, bool mitDialog, Seitenlage lage) {
  auto drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
  drucker->setDocName(Q(titel));
  drucker->setCreator(QStringLiteral("Tessra"));  // what a PDF printed to a file names as its maker
  drucker->setPageOrientation(lage == Seitenlage::Querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (mitDialog) {
    QPrintDialog dialog(drucker.get(), BoxEltern());
    if (dialog.exec() != QDialog::Accepted) return nullptr;
  }
  // Printing into a file (the dialog's choice): written whole or not at all.
  if (drucker->outputFormat() == QPrinter::PdfFormat && !drucker->outputFileName().isEmpty())
    return DateiAuftrag(drucker->outputFileName(), titel, [&](QPdfWriter& pdf) {
      pdf.setPageLayout(drucker->pageLayout());
      pdf.setResolution(drucker->resolution());
    });
  auto auftrag = std::make_unique<QtDruckauftrag>(std::move(drucker));
  if (!auftrag->Bereit()) return nullptr;
  return auftrag;
}

std::vector<std::string> QtDrucker::FesteSchriften() { return FesteFamilien(); }

std::unique_ptr<Druckauftrag> PdfDrucker::Beginnen(const std::string& titel, bool, Seitenlage lage) {
  return DateiAuftrag(Q(datei_), titel, [lage](QPdfWriter& pdf) {
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(lage == Seitenlage::Querformat ? QPageLayout::Landscape : QPageLayout::Portrait);
    pdf.setResolution(300);
  });
}

std::vector<std::string> PdfDrucker::FesteSchriften() { return FesteFamilien(); }

void QtZwischenablage::SetzeText(const std::string& text) { QGuiApplication::clipboard()->setText(Q(text)); }
std::string QtZwischenablage::Text() { return QGuiApplication::clipboard()->text().toStdString(); }

void SchriftErsatzEinrichten() {
  const QStringList proportional{"Liberation Sans", "Arimo", "DejaVu Sans"};
  const QStringList fest{"Liberation Mono", "Cousine", "DejaVu Sans Mono"};
  for (const char* n : {"Tahoma", "MS Sans Serif", "Arial", "Verdana", "Segoe UI", "Microsoft Sans Serif"})
    QFont::insertSubstitutions(n, proportional);
  for (const char* n : {"Courier New", "Courier", "Lucida Console", "Consolas"}) QFont::insertSubstitutions(n, fest);
  QFont::insertSubstitutions("Times New Roman", {"Liberation Serif", "Tinos", "DejaVu Serif"});
}

}  // namespace tessra::qt
