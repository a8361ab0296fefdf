#!/usr/bin/env bash
# Checks the Debian package scripts/package.sh made (CI runs it after the tests):
#   - lintian finds no errors (its warnings and notes are printed);
#   - the desktop entry and the AppStream metadata validate;
#   - unpacked into a fresh folder, the installed program prints the project's version, finds its
#     content and plays a headless level, and a window run keeps its data in the player's
#     XDG_DATA_HOME, never in the install folder;
#   - the icons are PNGs of their sizes, and the dependencies are the libraries the program links,
#     nothing only the build needs.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }
shopt -s nullglob
debs=(build/package/dollclub_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package in build/package, found ${#debs[@]}"
DEB=${debs[0]}
VERSION=$(sed -n 's/^project(DollClub VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
APP_ID=org.dollclub.dollclub
echo "package-test: $DEB ($(du -k "$DEB" | cut -f1) KiB)"

lint=$(lintian --tag-display-limit 0 -I "$DEB" 2>&1 | grep -v 'running with root privileges' || true)
[ -n "$lint" ] && echo "$lint"
if grep -q '^E:' <<<"$lint"; then fail "lintian reports errors"; fi

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
ROOT=$WORK/root
dpkg-deb -x "$DEB" "$ROOT"
desktop-file-validate "$ROOT/usr/share/applications/$APP_ID.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "the AppStream metadata does not validate"
grep -q "<release version=\"$VERSION\"" "$ROOT/usr/share/metainfo/$APP_ID.metainfo.xml" ||
  fail "the metadata does not name release $VERSION"

for size in 64 128 256 512; do
  icon=$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $icon is not a $size px PNG"
done
[ -s "$ROOT/usr/share/man/man6/dollclub.6.gz" ] || fail "no manual page"

GAME=$ROOT/usr/games/dollclub
[ "$("$GAME" --version)" = "dollclub $VERSION" ] || fail "--version does not print $VERSION"

before=$(cd "$ROOT" && find . -printf '%p %s %T@\n' | sort)
export XDG_DATA_HOME=$WORK/xdg HOME=$WORK/home
mkdir -p "$HOME"
dump=$(SDL_VIDEODRIVER=offscreen "$GAME" --headless --autoplay --levels 1 --dump) ||
  fail "the installed program did not play a headless level"
grep -q '"levelsCompleted":1' <<<"$dump" || fail "the headless level did not complete: $dump"
# A window run saves the game: under Xvfb, for a moment, with the software renderer.
# (SDL_VIDEODRIVER is unset for it: CI sets the offscreen driver, which would make the run headless.)
env -u SDL_VIDEODRIVER LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 600x1000x24" "$GAME" --frames 30 ||
  fail "the installed program did not run in a window"
[ -f "$XDG_DATA_HOME/dollclub/prefs.sqlite3" ] || fail "no saved game in \$XDG_DATA_HOME/dollclub"
after=$(cd "$ROOT" && find . -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the program wrote into its install folder: $(diff <(echo "$before") <(echo "$after") | head)"

depends=$(dpkg-deb -f "$DEB" Depends)
echo "package-test: Depends: $depends"
for lib in libsdl2 libbullet librecast libsqlite3 libepoxy fonts-dejavu-core; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib"
done
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g')
if grep -Ex -- '.*-dev|cmake|ninja-build|gcc(-[0-9]+)?|g\+\+(-[0-9]+)?|lib(gtest|gmock|benchmark).*' <<<"$names"; then
  fail "Depends names a build-only package"
fi
echo "package-test: passed"
