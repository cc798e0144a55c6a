#!/usr/bin/env bash
# Installs the build into a scratch staging folder (DESTDIR) and checks the
# program folder, the launcher and the icon; a user's archive in the folder
# survives a second install; an archive an earlier install left in the old,
# hidden folder is moved into the program folder, but never over one already
# there. Usage: check_install.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
stage=$scratch/stage
fail() { echo "FAIL: $*" >&2; exit 1; }
cached() { cmake -L -N "$build" 2>/dev/null | sed -n "s|^$1:[A-Z]*=||p"; }
install_staged() { DESTDIR=$stage cmake --install "$build" >/dev/null 2>"$scratch/install.log" || { cat "$scratch/install.log" >&2; fail "the install failed"; }; }
fresh() { rm -rf "$scratch"; mkdir -p "$scratch"; }

prefix=$(cached CMAKE_INSTALL_PREFIX)
folder=$(cached MEMORA_FOLDER)
[ "$folder" = "$HOME/Memora" ] || fail "the program folder is $folder, not ~/Memora"
old=$stage$prefix/lib/memora

fresh
install_staged
[ -x "$stage$folder/memora" ] || fail "no executable in $folder"
[ -f "$stage$folder/Avviso.mp3" ] || fail "no alert sound in $folder"
[ -f "$stage$folder/Guida.pdf" ] || fail "no guide in $folder"
[ ! -e "$old" ] || fail "the hidden $prefix/lib/memora was made"
[ -f "$stage$prefix/share/icons/hicolor/scalable/apps/memora.svg" ] || fail "no icon"
[ -f "$stage$prefix/share/metainfo/org.example.memora.metainfo.xml" ] || fail "no metainfo"
launcher=$stage$prefix/share/applications/memora.desktop
grep -qx "Exec=\"$folder/memora\"" "$launcher" || fail "the launcher does not start $folder/memora"
grep -qx "Path=$folder" "$launcher" || fail "the launcher does not start in $folder"
desktop-file-validate "$launcher" || fail "the installed launcher is not valid"

# Installing again never touches the user's cards.
printf 'cards' > "$stage$folder/Archivio_Scadenze.pro"
install_staged
[ "$(cat "$stage$folder/Archivio_Scadenze.pro")" = cards ] || fail "a second install changed the archive"

# An earlier install's archive comes across, once, whole; its old program
# goes, the exports left beside it stay.
fresh
mkdir -p "$old"
head -c 2530 /dev/urandom > "$scratch/earlier.pro"
cp "$scratch/earlier.pro" "$old/Archivio_Scadenze.pro"
printf 'old program' > "$old/memora"
printf 'export' > "$old/Scadenze_Imminenti.xls"
install_staged
cmp -s "$scratch/earlier.pro" "$stage$folder/Archivio_Scadenze.pro" || fail "the earlier archive did not come across whole"
[ ! -e "$old/Archivio_Scadenze.pro" ] || fail "the earlier archive is still in the old folder"
[ ! -e "$old/memora" ] || fail "the old program is still in the old folder"
[ "$(cat "$old/Scadenze_Imminenti.xls")" = export ] || fail "an old export was lost"
[ -x "$stage$folder/memora" ] || fail "no executable after the move"

# Never over an archive already in the program folder: both stay as they were.
fresh
mkdir -p "$old" "$stage$folder"
printf 'earlier cards' > "$old/Archivio_Scadenze.pro"
printf 'current cards' > "$stage$folder/Archivio_Scadenze.pro"
install_staged
[ "$(cat "$stage$folder/Archivio_Scadenze.pro")" = "current cards" ] || fail "the archive in the program folder was overwritten"
[ "$(cat "$old/Archivio_Scadenze.pro")" = "earlier cards" ] || fail "the earlier archive was lost"
echo "install layout ok"
