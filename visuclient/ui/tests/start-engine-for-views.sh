# Sourced by cmake/window-screenshot.sh before Panorel starts: the real
# Taskrunner runs the compiled visu house on a free port in the background,
# and Panorel's settings connect to it at start with "STARTVIEW=Wohnzimmer"
# (views_start, Windows-1252 bytes, names another start view).
# Panorel's callback server takes the fixed port 21947 (the test holds a
# resource lock on it).
views_src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
views_bin=$(dirname "$program")
mkdir -p "$work/engine" "$XDG_CONFIG_HOME/Velmorandi/Panorel"
house="$work/engine/Act_File.\$\$\$"
# views_house_sed (when set) changes the house further.
sed -e 's/PORT/0/' ${views_house_sed:+-e "$views_house_sed"} \
  "$views_src/engine/services/tests/fixtures/visu-house/Act_File.\$\$\$" > "$house"
"$views_bin/OVCompile" "$house" "$views_src/compiler/tests/fixtures/lang/" > "$work/compile.txt" 2>&1
(cd "$work/engine" && ASAN_OPTIONS=detect_leaks=0 exec "$views_bin/Taskrunner" Act_File.KEX NOHDW > out.txt 2>&1) &
views_engine=$!
views_port=
for _ in $(seq 1 200); do
  views_port=$(ss -ltnpH 2>/dev/null | awk -v p="pid=$views_engine," 'index($0, p) { n = split($4, a, ":"); print a[n]; exit }')
  [ -n "$views_port" ] && break
  sleep 0.05
done
if [ -z "$views_port" ]; then
  echo "Taskrunner does not listen:" >&2
  cat "$work/engine/out.txt" >&2
  exit 1
fi
printf '; Panorel\\CONNECT\nAUTOCON=1\nIPADRC=127.0.0.1\nIPPORTC=%s\nIPPORTO=21947\nALIVECHECK=1\n' "$views_port" \
  > "$XDG_CONFIG_HOME/Velmorandi/Panorel/CONNECT.ini"
printf '; Panorel\\STARTVAL\nDIRBMP=%s/\nSTARTVIEW=%s\n' "$XDG_DATA_HOME" "${views_start:-Wohnzimmer}" \
  > "$XDG_CONFIG_HOME/Velmorandi/Panorel/STARTVAL.ini"
# The engine executes its program a moment after it listens.
sleep 2
export ASAN_OPTIONS=detect_leaks=0
