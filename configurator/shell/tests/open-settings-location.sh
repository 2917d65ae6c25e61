# Sourced before the program starts: a location file of three places in
# the common data folder, then "Einstellungen" is opened.
mkdir -p "$XDG_DATA_HOME/Velmorandi"
printf '10115 Berlin;13.40;52.52\r\n20095 Hamburg;10.00;53.55\r\n80331 M\xfcnchen;11.58;48.14\r\n' \
  > "$XDG_DATA_HOME/Velmorandi/GEOPOS.DAT"
. "$(dirname "${BASH_SOURCE[0]}")/open-settings.sh"
