# Sourced by the other scripts: installs the Debian packages that are
# missing, and nothing else. Works as root or through sudo.

dorvask_install() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the program needs (the layout is drawn for PT Sans Narrow).
DORVASK_BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-paratype)
