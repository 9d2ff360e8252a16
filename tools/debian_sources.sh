# Part of Tarnwick, under the MIT licence (see LICENSE).
# Shared by tools/web.sh and tools/windows.sh (sourced): the libraries a
# build for another platform needs, made from Debian's own source packages.
# The caller sets:
#   cache      where the sources, the library builds and their logs are kept
#   prefix     where the libraries are installed
#   jobs       parallel build jobs
#   target     what the messages name ("the browser", "Windows")
#   configure  the command array that configures a CMake project, such as
#              (emcmake cmake) or (cmake -DCMAKE_TOOLCHAIN_FILE=...)

# apt-get source needs a deb-src twin of the binary sources; added once, and
# said so. Everything it prints goes to stderr: fetch's output is a path.
ensure_source_entries() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ ||
     grep -qs '^deb-src' /etc/apt/sources.list 2>/dev/null; then
    return
  fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "adding Debian's source entries (/etc/apt/sources.list.d/tarnwick-deb-src.sources)" >&2
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    $sudo tee /etc/apt/sources.list.d/tarnwick-deb-src.sources > /dev/null
  $sudo apt-get update -q >&2
}

# fetch PACKAGE: the package's Debian source unpacked under $cache/src, once;
# prints the folder. The release's own suite serves the sources; its
# security suite may not.
fetch() {
  local package="$1"
  mkdir -p "$cache/src"
  if ! compgen -G "$cache/src/$package-*/" > /dev/null; then
    ensure_source_entries
    local suite
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    (cd "$cache/src" && apt-get source -q --download-only "$package/$suite" &&
       dpkg-source -x "$(ls "$package"_*.dsc | head -n 1)") > "$cache/src/$package.log" 2>&1 ||
      { cat "$cache/src/$package.log" >&2; echo "the source of $package is not to be had" >&2; exit 1; }
  fi
  compgen -G "$cache/src/$package-*/" | head -n 1
}

# cmake_library NAME SOURCE [OPTIONS...]: configured, built and installed
# into the prefix once; a stamp says it is done.
cmake_library() {
  local name="$1" src="$2"
  shift 2
  [ -f "$cache/$name.done" ] && return
  echo "building $name for $target (once; cached in $cache)"
  rm -rf "$cache/build-$name"
  "${configure[@]}" -S "$src" -B "$cache/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" \
    > "$cache/build-$name.log" 2>&1 &&
    cmake --build "$cache/build-$name" -j"$jobs" >> "$cache/build-$name.log" 2>&1 &&
    cmake --install "$cache/build-$name" >> "$cache/build-$name.log" 2>&1 ||
    { tail -30 "$cache/build-$name.log" >&2; echo "$name failed to build" >&2; exit 1; }
  touch "$cache/$name.done"
}

# zlib_library SOURCE [ENVIRONMENT...]: Debian's zlib source leaves out the
# Windows files its CMake build asks for, so it is built with its own
# configure script, in a copy of the source, as a static library alone. A
# wrapper such as emconfigure/emmake, or variables such as CHOST=..., come
# from the caller's zlib_configure and zlib_make arrays.
zlib_library() {
  local src="$1"
  [ -f "$cache/zlib.done" ] && return
  echo "building zlib for $target (once; cached in $cache)"
  rm -rf "$cache/build-zlib"
  cp -r "$src" "$cache/build-zlib"
  (cd "$cache/build-zlib" && "${zlib_configure[@]}" ./configure --static --prefix="$prefix" &&
     "${zlib_make[@]}" make -j"$jobs" libz.a && "${zlib_make[@]}" make install) \
    > "$cache/build-zlib.log" 2>&1 ||
    { tail -30 "$cache/build-zlib.log" >&2; echo "zlib failed to build" >&2; exit 1; }
  touch "$cache/zlib.done"
}

# header_libraries: the header-only libraries are Debian's own, copied
# beside the others so that the build sees no header of the desktop's system.
header_libraries() {
  mkdir -p "$prefix/include"
  for dir in nlohmann CLI; do
    [ -d "/usr/include/$dir" ] ||
      { echo "/usr/include/$dir is missing: run tools/install-deps.sh" >&2; exit 2; }
    rm -rf "$prefix/include/$dir"
    cp -r "/usr/include/$dir" "$prefix/include/$dir"
  done
}
