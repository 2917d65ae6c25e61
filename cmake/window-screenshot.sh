#!/usr/bin/env bash
# Runs under an X server of its own (cmake/xvfb.sh): starts a graphical program with a fresh home, waits
# for its top-level window by title, checks the window's size, takes a
# screenshot of it and checks that it is not blank. Exits non-zero with a
# reason on any failure.
#   window-screenshot.sh --program P --title T --min-size WxH --max-size WxH
#                        --shot file.png [--data folder] [--setup script]
#                        [--step script.xdo] [--beside title]... -- [program args]
# The program runs with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
# XDG_RUNTIME_DIR in a fresh folder $work, into which --data is copied;
# --setup is then sourced (it may start helpers in the background, which
# end with the test). Another top-level window of the program (a message
# box over it) fails the test, except those titled --beside (the windows the
# checked one was opened through). --step is an xdotool script run once the
# window shows (its "$1" is the window's id), before the screenshot: a
# menu opened, a key pressed.
set -euo pipefail
trap 'echo "window-screenshot.sh: line $LINENO ended with status $?" >&2' ERR

program= title= min= max= shot= data= setup= step= beside=
while [ $# -gt 0 ]; do
  case $1 in
    --program) program=$2; shift 2 ;;
    --title) title=$2; shift 2 ;;
    --min-size) min=$2; shift 2 ;;
    --max-size) max=$2; shift 2 ;;
    --shot) shot=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    --setup) setup=$2; shift 2 ;;
    --step) step=$2; shift 2 ;;
    --beside) beside+="$2"$'\n'; shift 2 ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done

. "$(dirname "${BASH_SOURCE[0]}")/fresh-home.sh"
# The fixture holds config/ and data/ (and more) as the fresh home's folders;
# "@WORK@" in its settings files becomes the home's path.
if [ -n "$data" ]; then
  cp -a "$data"/. "$work"/
  find "$XDG_CONFIG_HOME" -name '*.ini' -exec sed -i "s|@WORK@|$work|g" {} +
fi
if [ -n "$setup" ]; then . "$setup"; fi
export QT_QPA_PLATFORM=xcb

"$program" "$@" > "$work/out.txt" 2>&1 &
pid=$!

# The window, found by its exact title.
id=
for _ in $(seq 1 200); do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "program ended before showing \"$title\":" >&2
    cat "$work/out.txt" >&2
    exit 1
  fi
  # The tree walk fails when a window goes while it is read: try again.
  id=$(LC_ALL=C.UTF-8 xwininfo -root -tree 2>/dev/null | awk -v t="\"$title\":" 'index($0, t) { print $1; exit }') || id=
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && break
  id=
  sleep 0.1
done
if [ -z "$id" ]; then
  echo "no window titled \"$title\"; windows:" >&2
  xwininfo -root -tree >&2 || true
  exit 1
fi

# Nothing else of the program on the screen: no message box, no dialog.
others=
for _ in $(seq 1 5); do
  # Named windows only: Qt keeps a nameless helper window of its own.
  others=$(xdotool search --maxdepth 1 --onlyvisible --pid "$pid" --name '' 2>/dev/null | while read -r w; do
    name=$(xdotool getwindowname "$w" 2>/dev/null || true)
    [ "$((w))" = "$((id))" ] || [ -z "$name" ] || grep -Fxq -- "$name" <<< "$beside" ||
      echo "$w \"$name\""
  done)
  [ -n "$others" ] && break
  sleep 0.1
done
if [ -n "$others" ]; then
  echo "other windows of the program are open besides \"$title\":" >&2
  echo "$others" >&2
  exit 1
fi

if [ -n "$step" ]; then
  xdotool "$step" "$id"
  sleep 0.3
fi

size=$(xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
IFS=x read -r w h <<< "$size"
IFS=x read -r minw minh <<< "$min"
IFS=x read -r maxw maxh <<< "$max"
if [ "$w" -lt "$minw" ] || [ "$h" -lt "$minh" ] || [ "$w" -gt "$maxw" ] || [ "$h" -gt "$maxh" ]; then
  echo "window \"$title\" is $size, expected between $min and $max" >&2
  exit 1
fi

# Painting may follow the mapping by a moment: retry until the picture has
# enough colours to be more than an empty frame.
mkdir -p "$(dirname "$shot")"
colours=0
for _ in $(seq 1 30); do
  sleep 0.2
  import -window "$id" "$shot" 2>/dev/null || continue
  colours=$(convert "$shot" -format '%k' info: 2>/dev/null || echo 0)
  [ "$colours" -ge 16 ] && break
done
if [ "$colours" -lt 16 ]; then
  echo "window \"$title\" looks blank ($colours colours) in $shot" >&2
  exit 1
fi
shotsize=$(identify -format '%wx%h' "$shot")
if [ "$shotsize" != "$size" ]; then
  echo "screenshot is $shotsize, window is $size" >&2
  exit 1
fi
echo "window \"$title\" $size, $colours colours: $shot"
