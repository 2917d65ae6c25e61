# Sourced before the program starts: the own address is known, so the
# wizard opens without its warning; a helper in the background waits for
# the main window and the start-up (its one-second key wait), then opens
# "Zentralenverbindung einrichten..." from the menu "Konfigurieren", again
# after a key that went astray. Its steps show in the test's output.
echo "OWNIP=192.168.1.5" >> "$XDG_CONFIG_HOME/Velmorandi/k-varenta/INITALL.ini"
(
  set -x
  main=$(xdotool search --sync --onlyvisible --name '^k-varenta$' | head -n 1)
  sleep 2.5
  for _ in $(seq 1 10); do
    xdotool search --onlyvisible --name '^Konfigurationsassistent$' > /dev/null && break
    xdotool windowfocus --sync "$main"
    xdotool key --clearmodifiers alt+k
    sleep 0.3
    xdotool key z
    sleep 0.5
    xdotool search --onlyvisible --name '^Konfigurationsassistent$' > /dev/null && break
    xdotool key Escape
  done
) >&2 &
