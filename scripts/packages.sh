# Debian packages of the build and of the tests, and an installer that
# skips what is present. Sourced by the scripts in this folder.
BUILD_PACKAGES=(g++ cmake ninja-build libssl-dev zlib1g-dev qt6-base-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev python3 socat locales faketime clang libclang-rt-14-dev
  openssl python3-aiosmtpd xvfb xauth x11-utils imagemagick mosquitto mosquitto-clients python3-paho-mqtt
  clang-format ccache xdotool qt6-translations-l10n qt6-speech-dev qt6-speech-flite-plugin qt6-declarative-dev qt6-multimedia-dev openssh-server putty-tools poppler-utils)
# scripts/package-check: cpack's DEB generator with dpkg-shlibdeps, and the
# checks of the installed package.
TEST_PACKAGES+=(dpkg-dev file fakeroot desktop-file-utils systemd adduser util-linux)
# The benchmarks' baselines beyond the tests' packages: interp_bench runs
# its program through Lua 5.4.
BENCH_PACKAGES=(lua5.4)

install_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "missing packages (run as root to install): ${missing[*]}" >&2
      return 1
    fi
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# The German locale the window tests run one program under.
ensure_german_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "locale de_DE.UTF-8 missing (run as root to generate it)" >&2
    return 1
  fi
  sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen
}
