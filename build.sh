#!/usr/bin/env bash
# ./build.sh run   installs what is missing, builds in release mode and starts the drill.
# ./build.sh test  installs what is missing, builds with the tests and runs every test.
# ./build.sh package  builds the .deb in build/package from the release build.
# ./build.sh dist  makes a release of the last commit in build/dist: the source archive, the .deb,
#                  the page's folder as a zip and their SHA-256 sums (packaging/dist.sh).
# ./build.sh web   installs what is missing, builds the browser page in build/web/page and serves
#                  it on http://127.0.0.1:8080/ (PORT=... for another port), where a browser
#                  installs it as an app (127.0.0.1 is treated as secure, like HTTPS).
set -euo pipefail
cd "$(dirname "$0")"

usage() {
    echo "usage: ./build.sh run | test | package | web | dist" >&2
    exit 2
}
[ $# -eq 1 ] || usage
command=$1

# dpkg-dev for dpkg-buildflags, which gives the release build Debian's flags.
build_packages=(g++ cmake ninja-build qt6-base-dev qt6-svg-dev libgl-dev dpkg-dev)
run_packages=(qt6-qpa-plugins libqt6svg6 fonts-ipafont-gothic)
package_packages=(dpkg-dev file)
# git archive for the source, Python's zipfile for the page's zip.
dist_packages=(git python3)
# fast_float and fmt only as the tests' and fuzz targets' reference for the core's numbers; man-db
# renders the manual pages for their check; gdb prints the backtrace of a test that crashed;
# Mozc under fcitx5 and under IBus, whose settings gsettings writes into dconf.
test_packages=(googletest libgtest-dev libbenchmark-dev libfast-float-dev libfmt-dev
    qt6-base-private-dev dpkg-dev file desktop-file-utils appstream clang libclang-rt-14-dev valgrind
    xvfb dbus libxtst-dev fcitx5 fcitx5-mozc fcitx5-frontend-qt6
    ibus ibus-mozc dconf-service dconf-gsettings-backend libglib2.0-bin
    orca speech-dispatcher python3-pyatspi at-spi2-core locales xdotool
    lintian diffoscope-minimal disorderfs gir1.2-appstream-1.0 python3-gi python3 man-db gdb)
# The page: Emscripten (with its own clang, binaryen and prebuilt system libraries) and Node.js;
# rsvg-convert renders the app's icons from the icon artwork; the web preset builds the core's
# tests too, with their fast_float and fmt reference.
web_packages=(emscripten nodejs librsvg2-bin libfast-float-dev libfmt-dev googletest cmake ninja-build)
# The browser tests: headless Chromium; Firefox ESR, and WebKitGTK's WebKitWebDriver with the
# MiniBrowser of libwebkit2gtk, both on an Xvfb of their own, with held keys through xdotool;
# Firefox ESR and Chromium with Orca for the screen reader checks of the page; npm for
# puppeteer-core and the checkers; Mozc typing into the browsers under fcitx5 and under IBus
# through their GTK 3 and GTK 4 input-method modules (test_packages has both frameworks and
# Mozc), xmodmap giving IBus's Hankaku/Zenkaku key a key code; Java for the Nu Html Checker.
# Node.js from elsewhere (such as NodeSource's) carries its own npm, which Debian's would clash
# with.
browser_test_packages=(chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb xdotool
    fcitx5-frontend-gtk3 fcitx5-frontend-gtk4 ibus-gtk3 ibus-gtk4 x11-xserver-utils
    default-jre-headless)
command -v npm >/dev/null || browser_test_packages+=(npm)

case $command in
run) packages=("${build_packages[@]}" "${run_packages[@]}") ;;
test) packages=("${build_packages[@]}" "${run_packages[@]}" "${test_packages[@]}"
    "${web_packages[@]}" "${browser_test_packages[@]}") ;;
package) packages=("${build_packages[@]}" "${package_packages[@]}") ;;
web) packages=("${web_packages[@]}") ;;
dist) packages=("${build_packages[@]}" "${package_packages[@]}" "${web_packages[@]}"
    "${dist_packages[@]}") ;;
*) usage ;;
esac

install_missing() {
    local missing=() package
    # Each package once, however many of the lists name it.
    for package in $(printf '%s\n' "$@" | sort -u); do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || {
            echo "missing packages: ${missing[*]}; run as root or install sudo" >&2
            exit 1
        }
        sudo=(sudo)
    fi
    echo "Installing Debian packages: ${missing[*]}"
    # Another apt on the machine (an update running at boot) holds the lock for a while: wait
    # for it rather than fail.
    local apt=(apt-get -o DPkg::Lock::Timeout=900)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -q --no-install-recommends "${missing[@]}"
}

# Configures once; later runs only rebuild what changed.
build() {
    local preset=$1
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset"
    fi
    cmake --build --preset "$preset"
}

package() {
    build release
    # CPack gives the .deb's members the modes of the files it writes: umask 022 makes them
    # rw-r--r-- as dpkg-deb's are, whatever the caller's umask.
    (cd build/release && umask 022 && cpack -G DEB -B "$PWD/../package")
}

# The page's folder alone, without the core's tests that the web preset also builds.
build_page() {
    if [ ! -f build/web/build.ninja ]; then
        cmake --preset web
    fi
    cmake --build --preset web --target mirelantu_web
}

# Runs a preset's tests, each failing test's output shown; when any fails, the backtrace of each
# core left in the preset's build folder, and the browser tests' evidence kept.
run_tests() {
    local preset=$1
    find "build/$preset" -type f \( -name core -o -name 'core.[0-9]*' \) -delete
    rm -rf "build/$preset/evidence"
    if ! ctest --preset "$preset"; then
        tests/backtraces.sh "build/$preset"
        local kept=("build/$preset"/evidence/*/)
        if [ -d "${kept[0]}" ]; then
            echo "the failing tests' evidence (event logs, stderr, screenshots, Orca's logs):"
            printf '%s\n' "${kept[@]}"
        fi
        return 1
    fi
}

install_missing "${packages[@]}"

# Every artefact takes its times from the source, not from the clock: the last commit's time, or
# in an unpacked tarball with no git its newest file's, unless the caller gives one.
: "${SOURCE_DATE_EPOCH:=$(packaging/source_date_epoch.sh .)}"
export SOURCE_DATE_EPOCH

case $command in
run)
    build release
    exec ./build/release/desktop/mirelantu
    ;;
test)
    # A test program or browser that crashes leaves its core in the folder it ran in, and a
    # failed run prints each core's backtrace (tests/backtraces.sh); the browser tests keep their
    # evidence in build/web/evidence (tests/web/evidence.mjs).
    ulimit -c unlimited
    # The npm packages of the tests: the page's browser tests and checkers, and the documents'
    # link checker, which the debug suite runs.
    if [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
        # npm trusts the certificate authorities the system trusts, as apt does, and not only
        # the ones Node.js carries.
        if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
            export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
        fi
        # No package's install script runs: vnu-jar's would download a Java runtime where it
        # finds none, and the checker runs on Debian's.
        (cd tests/web && npm ci --no-audit --no-fund --ignore-scripts)
    fi
    # Every test; memcheck over the core's and the window's; the fuzz targets for a bounded
    # time; and the suite again under AddressSanitizer and UBSan, but for the package and
    # client labels.
    build debug
    run_tests debug
    tests/memcheck.sh build/debug
    build fuzz
    run_tests fuzz
    build asan
    run_tests asan
    # The page: the core's tests compiled to WebAssembly under Node.js, and the page in
    # Chromium, Firefox ESR and WebKitGTK.
    build web
    run_tests web
    ;;
package)
    package
    ls build/package/*.deb
    ;;
web)
    build_page
    exec node web/serve.mjs build/web/page "${PORT:-8080}"
    ;;
dist)
    # The source archive is the last commit, so the package and the page must be built from it.
    if [ -n "$(git status --porcelain)" ]; then
        echo "./build.sh dist releases the last commit: commit or stash these changes first:" >&2
        git status --short >&2
        exit 1
    fi
    package
    build_page
    packaging/dist.sh . . build/dist
    ;;
esac
