# Installs the Debian packages the build and the tests need, when any is missing.
# Sourced by run.sh and test.sh.

PLANT_BREEDER_PACKAGES=(
    build-essential cmake pkg-config
    liballegro4-dev libpng-dev libsqlite3-dev sqlite3 libx11-dev libxcb1-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xdotool xclip x11-utils imagemagick faketime strace librsvg2-bin libxml2-utils
    dpkg-dev file desktop-file-utils man-db lintian
    clang libclang-rt-14-dev clang-format-14
    chromium chromium-driver python3-selenium
)

ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -q &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
}
