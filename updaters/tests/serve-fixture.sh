# Sourced by the window tests of the updaters in the fresh home $work:
# serves $work/www with the stand-in update server and puts its port into
# the settings ("@PORT@").
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../core/tests/update_server.py" "$work/www" "$work/requests.log" \
  > "$work/port" &
for _ in $(seq 1 100); do
  [ -s "$work/port" ] && break
  sleep 0.05
done
find "$XDG_CONFIG_HOME" -name '*.ini' -exec sed -i "s|@PORT@|$(head -1 "$work/port")|g" {} +
