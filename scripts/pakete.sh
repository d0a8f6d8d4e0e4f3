#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
# xdg-utils: the program opens documents, folders and web pages through xdg-open.
# qpdf, poppler-utils: the tests check every PDF the program writes (qpdf --check, pdftotext).
# tango-icon-theme: the pictures of the toolbar and the windows' buttons (PNG icons).
# xvfb, xdotool, x11-apps: running the program on a virtual screen, typing into it and taking its picture.
# libxml2-utils: the tests check every municipal-tax XML file against the schema (xmllint).
pakete=(cmake make g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev fonts-liberation xdg-utils
        qpdf poppler-utils tango-icon-theme xvfb xdotool x11-apps libxml2-utils)
fehlt=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlt+=("$p")
done
[ ${#fehlt[@]} -eq 0 ] && exit 0
echo "Installiere: ${fehlt[*]}"
als_root=()
[ "$(id -u)" -eq 0 ] || als_root=(sudo)
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${als_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${fehlt[@]}"
