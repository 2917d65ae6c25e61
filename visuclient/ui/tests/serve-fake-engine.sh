# Sourced by Panorel's window test in the fresh home $work: starts the
# scripted engine and puts its port into the settings ("@PORT@").
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../../tests/FakeEngine.py" 120 > "$work/engine" &
for _ in $(seq 1 100); do
  [ -s "$work/engine" ] && break
  sleep 0.05
done
find "$XDG_CONFIG_HOME" -name '*.ini' -exec sed -i "s|@PORT@|$(head -1 "$work/engine" | cut -d' ' -f2)|g" {} +
