# Sourced before the preview starts: the real FHZ programs run in the fresh
# home (they record themselves in its process registry) and an FHZ 2000
# unit has signed on at Fhz2000Link; the window's clean-up ends them.
bin=$(dirname "$program")/../bin
here=$(dirname "${BASH_SOURCE[0]}")
mkdir -p "$XDG_CONFIG_HOME/Velmorandi"
printf 'Bind=127.0.0.1\nStartDelayMs=50\n' > "$XDG_CONFIG_HOME/Velmorandi/Fhz2000Link.ini"
printf 'Bind=127.0.0.1\nPort=0\nStartDelayMs=50\n' > "$XDG_CONFIG_HOME/Velmorandi/Fhz1xxxLink.ini"
"$bin/Fhz2000Link" 127.0.0.1:2110 > "$work/fhz2000.txt" 2>&1 &
"$bin/Fhz1xxxLink" COM5 127.0.0.1:2110 > "$work/fhz1xxx.txt" 2>&1 &
/usr/bin/python3 "$here/../../core/tests/FhzLanUnit.py" 909 SER1 120 > "$work/unit.txt" 2>&1 &
for _ in $(seq 1 100); do
  grep -q READY "$work/unit.txt" 2>/dev/null && break
  sleep 0.1
done
grep -q READY "$work/unit.txt" || { echo "the FHZ 2000 unit did not sign on" >&2; cat "$work"/*.txt >&2; exit 1; }
