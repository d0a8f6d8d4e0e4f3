#pragma once
// Real users of a shared data folder. The tests run as root, which no right stops; a forked child
// takes an unprivileged user's rights (user and group numbers of its own, the office group as a
// supplementary group, the usual umask 022) and then acts as that user. What it shows the user
// (messages, through the scripted dialogs) and what it reports comes back to the test.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "tests/hilfen/Meldungen.h"

namespace tessra::test {

struct Benutzer {
  uid_t uid;
  gid_t gid;
  std::vector<gid_t> gruppen;  // supplementary groups
};

// The office's group and two of its clerks; a third user outside it.
inline constexpr gid_t BUERO = 47110;
inline const Benutzer ANNA{47111, 47111, {BUERO}};
inline const Benutzer BERT{47112, 47112, {BUERO}};
inline const Benutzer FREMD{47113, 47113, {}};

// Whether this process can take other users' rights (it is root).
inline bool RechteWechselbar() { return ::geteuid() == 0; }

struct Benutzerlauf {
  bool ok = false;  // the child took the rights and ran to its end
  std::vector<std::string> meldungen;  // the messages shown, in order
  std::vector<std::string> werte;      // what the child reported
};

// Runs `tun` in a child process as `b` in the current folder; `tun` may script the dialogs and
// reports through `werte`.
inline Benutzerlauf AlsBenutzer(const Benutzer& b,
                                const std::function<void(Meldungen& m, std::vector<std::string>& werte)>& tun) {
  int rohr[2];
  Benutzerlauf lauf;
  if (::pipe(rohr) != 0) return lauf;
  pid_t kind = ::fork();
  if (kind == 0) {
    ::close(rohr[0]);
    if (::setgroups(b.gruppen.size(), b.gruppen.data()) != 0 || ::setgid(b.gid) != 0 || ::setuid(b.uid) != 0 ||
        ::geteuid() != b.uid)
      ::_exit(3);
    ::umask(022);
    std::string aus;
    // Whatever happens, the child ends here: never back into the test program.
    try {
      Meldungen m;
      std::vector<std::string> werte;
      tun(m, werte);
      for (const std::string& t : m.Gezeigt()) aus += "M" + t + '\0';
      for (const std::string& t : werte) aus += "W" + t + '\0';
    } catch (const std::exception& f) {
      aus += std::string("WAusnahme: ") + f.what() + '\0';
    } catch (...) {
      aus += std::string("WAusnahme") + '\0';
    }
    for (size_t von = 0; von < aus.size();) {
      ssize_t n = ::write(rohr[1], aus.data() + von, aus.size() - von);
      if (n <= 0) ::_exit(4);
      von += size_t(n);
    }
    ::_exit(0);
  }
  ::close(rohr[1]);
  std::string ein;
  char puffer[4096];
  for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;) ein.append(puffer, size_t(n));
  ::close(rohr[0]);
  int status = 0;
  ::waitpid(kind, &status, 0);
  lauf.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  for (size_t a = 0; a < ein.size();) {
    size_t e = ein.find('\0', a);
    if (e == std::string::npos) break;
    (ein[a] == 'M' ? lauf.meldungen : lauf.werte).push_back(ein.substr(a + 1, e - a - 1));
    a = e + 1;
  }
  return lauf;
}

// A file's mode bits and group, as "0664 47110", for comparisons.
inline std::string RechteVon(const std::string& pfad) {
  struct stat st {};
  if (::lstat(pfad.c_str(), &st) != 0) return "fehlt";
  char modus[8];
  std::snprintf(modus, sizeof modus, "%04o", unsigned(st.st_mode & 07777));
  return std::string(modus) + " " + std::to_string(st.st_gid);
}

}  // namespace tessra::test
