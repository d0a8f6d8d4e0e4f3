#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
# ninja-build: the build tool of ./run's build folder (a no-change build check in a blink).
# qt6-translations-l10n: Qt's own dialogs (print, page setup, file) in German (qtbase_de.qm).
# xdg-utils: the program opens documents, folders and web pages through xdg-open.
# qpdf, poppler-utils: the tests check every PDF the program writes (qpdf --check, pdftotext).
# tango-icon-theme: the pictures of the toolbar and the windows' buttons (PNG icons).
# xvfb, xdotool, x11-apps: running the program on a virtual screen, typing into it and taking its picture.
# libxml2-utils: the tests check every municipal-tax XML file against the schema (xmllint).
# openbox, x11-utils: a window manager on the virtual screen; the tests read from it (xprop, xwininfo) which
#   window lies in front and where the frames lie.
# strace: the tests watch that new employer files and backup copies are flushed to disk (fsync).
pakete=(cmake ninja-build make g++ pkg-config qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev
        libbenchmark-dev fonts-liberation xdg-utils qpdf poppler-utils tango-icon-theme xvfb xdotool x11-apps
        libxml2-utils openbox x11-utils strace)
# One query for all of them: cheap when everything is there.
declare -A da=()
while read -r name status; do
  [ "$status" = installed ] && da[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${pakete[@]}" 2>/dev/null || true)
fehlt=()
for p in "${pakete[@]}"; do
  [ -n "${da[$p]:-}" ] || fehlt+=("$p")
done
[ ${#fehlt[@]} -eq 0 ] && exit 0
echo "Installiere: ${fehlt[*]}"
als_root=()
[ "$(id -u)" -eq 0 ] || als_root=(sudo)
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
