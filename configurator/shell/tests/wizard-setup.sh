# The own address is known: the wizard opens without its warning.
echo "OWNIP=192.168.1.5" >> "$XDG_CONFIG_HOME/Velmorandi/k-varenta/INITALL.ini"
