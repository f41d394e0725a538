# Sourced by the scripts: require_packages <Debian package>... installs the missing ones with
# apt-get when run as root, otherwise prints the one apt-get line to run and fails;
# offer_packages does the same but does not fail (the tests that need them are then skipped).
require_packages() {
  local p missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" = 0 ]; then
    echo "Installing the missing Debian packages:$missing" >&2
    DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing >/dev/null
  else
    echo "These Debian packages are missing; install them with:" >&2
    echo "  sudo apt-get install$missing" >&2
    return 1
  fi
}

offer_packages() {
  require_packages "$@" && return 0
  echo "(the tests that need them are skipped)" >&2
  return 0
}
