#!/usr/bin/env bash
# Part of Tarnwick, under the MIT licence (see LICENSE).
# Installs the Debian packages Tarnwick needs that are not there yet.
# Usage: tools/install-deps.sh play|test|web|windows
set -euo pipefail

packages=(build-essential cmake pkg-config libsdl2-dev libpng-dev nlohmann-json3-dev
          libcli11-dev hershey-fonts-data)
if [ "${1:-play}" = test ]; then
  packages+=(libgtest-dev libgmock-dev xvfb xdotool x11-apps imagemagick python3 strace clang-format
              desktop-file-utils libxtst-dev)
  # The window manager the window is tested under, and the tool that finds
  # its title bar.
  packages+=(openbox x11-utils)
  # The sanitizer and fuzz build: clang, its libFuzzer runtime, and the
  # symbolizer that puts names on the sanitizers' stack traces.
  packages+=(clang libclang-rt-14-dev llvm)
fi

if [ "${1:-play}" = web ] || [ "${1:-play}" = test ]; then
  # The browser build (the tests build it too): Debian's Emscripten, the
  # tools that unpack the Debian sources of the libraries it builds for the
  # browser, and the browser the page is tested in.
  packages+=(emscripten dpkg-dev xz-utils bzip2 chromium python3)
fi

if [ "${1:-play}" = windows ] || [ "${1:-play}" = test ]; then
  # The Windows build (the tests build it too): Debian's mingw-w64 with
  # POSIX threads, the test framework's sources, the tools that unpack the
  # Debian sources of the libraries it builds, Wine to test it in, and the
  # X server and tools its window is tested with.
  packages+=(g++-mingw-w64-x86-64-posix googletest dpkg-dev xz-utils bzip2 python3 wine wine64
             zip xvfb xdotool x11-apps imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
