#!/bin/sh
# The installed system, used as a developer uses it: install.sh CASE WORK BUILD SAMPLE [ARG...]
#
# WORK is the folder of the install tests (the build's install-tests); the
# case "setup" installs the build once into WORK/root with DESTDIR for the
# prefix /opt/zolm, so that the prefix the other cases use,
# WORK/root/opt/zolm, is not the one the files were installed for: a
# relocated prefix. The other cases work in folders of their own below WORK
# and use nothing of the build and the source tree but the texts of the
# sample program in SAMPLE (its descriptions and macros, as a developer
# keeps them). No PKG_CONFIG_PATH, and no PATH to the build: the tools of
# the prefix find their own files.
#
#   setup                 the install (DESTDIR, --prefix /opt/zolm)
#   layout VERSION PROGRAMS TOOLS
#                         every program is in bin/, every tool answers
#                         --version with VERSION, the libraries with their
#                         links, zolm.h, zolmc.pc, the CMake package and the
#                         pictures are there, and nothing installed names
#                         the build or the source tree
#   batch static|shared   the sample generated with zolm-generate and built
#                         with zolm-batch (the DLL calling convention for the
#                         shared library) runs headless
#   cmake                 an outside CMake project with find_package(Zolm)
#                         builds the sample static and shared; both run
#   missing               tools of a prefix that lacks zolmc.pc, zolm.h or
#                         the library name what is missing and fail, and so
#                         does find_package(Zolm)
#   package               the Debian package (cpack -G DEB) depends on the
#                         packages of the libraries it links, holds only
#                         files below /usr, and the sample built from it,
#                         unpacked into a folder (dpkg-deb -x), static and
#                         shared, runs headless
#   unwritable BUILD      an install into a prefix that cannot be written
#                         fails with CMake's message; a second install into
#                         it, once it can be written, completes it
set -eu
case=$1 work=$2 build=$3 sample=$4
shift 4
prefix=$work/root/opt/zolm
unset PKG_CONFIG_PATH CMAKE_PREFIX_PATH LD_LIBRARY_PATH LD_RUN_PATH ZOLM_CC || true
PATH=/usr/local/bin:/usr/bin:/bin
export PATH

fail() {
    echo "$*" >&2
    exit 1
}

# A fresh folder of the case below WORK.
folder() {
    rm -rf "${work:?}/$1"
    mkdir -p "$work/$1"
    echo "$work/$1"
}

# runs PROGRAM headless in its folder: article mode, F9 enters the three
# example articles, the dump shows the program's message
run_sample() {
    run_dir=$(dirname "$1")
    printf 'key 1\nkey F9\ndump angelegt\nkey Esc\n' > "$run_dir/script.txt"
    (cd "$run_dir" && ZOLM_DISPLAY=headless ZOLM_SCRIPT=script.txt ZOLM_SNAPSHOTS=. ZOLM_SCRIPT_TIMEOUT=60 \
        ZOLM_WINDIR="$run_dir" ZOLMINI="$run_dir" "$1" > run.txt 2>&1) || fail "$1 ended with $?: $(cat "$run_dir/run.txt")"
    grep -q "Drei Beispiel-Artikel angelegt" "$run_dir/angelegt.txt" ||
        fail "$1 did not enter the articles: $(cat "$run_dir/angelegt.txt")"
    [ -f "$run_dir/artikel" ] || fail "$1 wrote no file artikel"
}

# PROGRAM uses the shared library of the prefix PREFIX, or none (static)
check_linkage() {
    from=${3:-$prefix}
    needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    case $2 in
        shared)
            echo "$needed" | grep -qx 'libzolmc.so.10' || fail "$1 needs no libzolmc.so.10: $needed"
            lib=$(ldd "$1" | sed -n 's/.*libzolmc.so.10 => \([^ ]*\).*/\1/p')
            [ "$(realpath "$lib")" = "$(realpath "$from/lib/libzolmc.so.10")" ] || fail "$1 takes libzolmc from $lib" ;;
        static)
            echo "$needed" | grep -q zolmc && fail "$1 needs a shared libzolmc: $needed"
            true ;;
    esac
}

# builds the sample in DIR with the tools of PREFIX (static or shared:
# the DLL calling convention links the shared library) and runs it; its
# variables are its own (b_), as sh knows no local ones
batch_sample() {
    b_kind=$1 b_dir=$2 b_from=$3
    convention=N
    [ "$b_kind" = shared ] && convention=J
    (cd "$b_dir" &&
        "$b_from/bin/zolm-load" --dir . "$sample/artikel.txt" "$sample/zolmbsp1.txt" "$sample/macros.txt" > load.txt &&
        "$b_from/bin/zolm-generate" --quiet --target win32 --dll-convention $convention ZOLMBSP1 > generate.txt 2>&1 &&
        "$b_from/bin/zolm-batch" zolmcc.bat > batch.txt 2>&1) ||
        fail "the build from $b_from failed: $(cat "$b_dir"/*.txt)"
    check_linkage "$b_dir/zolmbsp1.exe" "$b_kind" "$b_from"
    run_sample "$b_dir/zolmbsp1.exe"
}

case $case in
setup)
    rm -rf "$work"
    mkdir -p "$work"
    DESTDIR=$work/root cmake --install "$build" --prefix /opt/zolm --strip > "$work/install.txt" 2>&1 ||
        fail "the install failed: $(tail -5 "$work/install.txt")"
    ;;

layout)
    version=$1 programs=$2 tools=$3
    for p in $programs; do
        [ -x "$prefix/bin/$p" ] || fail "bin/$p is not installed"
    done
    for t in $tools; do
        got=$("$prefix/bin/$t" --version) || fail "$t --version ended with $?"
        [ "$got" = "$t (Zolm) $version" ] || fail "$t --version says: $got"
    done
    [ "$(ls "$prefix/bin" | sort)" = "$(echo $programs | tr ' ' '\n' | sort)" ] ||
        fail "bin/ holds more than the programs: $(ls "$prefix/bin" | tr '\n' ' ')"
    for f in include/zolm.h lib/libzolmc.a lib/libzolmc_main.a lib/libzolmc.so.$version lib/pkgconfig/zolmc.pc \
             lib/cmake/Zolm/ZolmConfig.cmake lib/cmake/Zolm/ZolmConfigVersion.cmake lib/cmake/Zolm/ZolmProgram.cmake \
             share/zolm/fonts.map share/zolm/hilfe/index.html share/zolm/hilfe/zolmbhb.html \
             share/zolm/hilfe/BEFEHLE/LEFT_.html share/zolm/hilfe/BEFEHLE/themen.html share/zolm/icons/f1.ico share/zolm/pictures/animsample/kugel_1.jpg; do
        [ -f "$prefix/$f" ] || fail "$f is not installed"
    done
    [ "$(readlink "$prefix/lib/libzolmc.so")" = libzolmc.so.10 ] || fail "libzolmc.so links to $(readlink "$prefix/lib/libzolmc.so")"
    [ "$(readlink "$prefix/lib/libzolmc.so.10")" = "libzolmc.so.$version" ] || fail "libzolmc.so.10 is no link to the library"
    soname=$(readelf -d "$prefix/lib/libzolmc.so.$version" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
    [ "$soname" = libzolmc.so.10 ] || fail "the soname is $soname"
    [ -d "$prefix/share/zolm/tools" ] && fail "share/zolm holds the scripts that drew the pictures"
    # the Java side of the bridge, where the build had a JDK: a Java
    # program compiles against the installed jar alone
    if [ -f "$build/lib/ZolmJNIServer.jar" ]; then
        [ -f "$prefix/lib/libZolmJNIServer.so" ] || fail "lib/libZolmJNIServer.so is not installed"
        java=$work/java
        rm -rf "$java" && mkdir -p "$java"
        printf '%s\n' 'public class Probe implements ZolmJNICallback {' \
            '  public int jniAbfrageClient(int code, int session, String t1, String t2) { return code == KEY_POLL ? ESC : 0; }' \
            '  static int alive() { return ZolmJNIServer.sendeLebenszeichen(); }' '}' > "$java/Probe.java"
        javac -cp "$prefix/lib/ZolmJNIServer.jar" -d "$java" "$java/Probe.java" > "$java/javac.txt" 2>&1 ||
            fail "a Java program does not compile against lib/ZolmJNIServer.jar: $(cat "$java/javac.txt")"
        rm -rf "$java"
    fi
    PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --modversion zolmc | grep -qx "$version" || fail "zolmc.pc names another version"
    # a compile against zolm.h gets its folder and nothing of the libraries below it
    cflags=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags zolmc | sed 's/ *$//')
    [ "$cflags" = "-I$prefix/lib/pkgconfig/../../include -fexceptions" ] || fail "zolmc.pc's Cflags: $cflags"
    for f in "$prefix/lib/pkgconfig/zolmc.pc" "$prefix/lib/cmake/Zolm/ZolmConfig.cmake"; do
        grep -q -e "$build" -e "$sample" -e /opt/zolm "$f" && fail "$f names the build, the source tree or the prefix"
    done
    for p in $programs; do
        readelf -d "$prefix/bin/$p" | grep -q -e RPATH -e RUNPATH && fail "bin/$p has a run path"
    done
    true
    ;;

batch)
    batch_sample "$1" "$(folder "batch-$1")" "$prefix"
    ;;

cmake)
    dir=$(folder cmake)
    cat > "$dir/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(outside C)
find_package(Zolm 10 REQUIRED)
set(texts $sample/artikel.txt $sample/zolmbsp1.txt $sample/macros.txt)
zolm_generated_program(sample_static PROGRAM ZOLMBSP1 TEXTS \${texts})
zolm_generated_program(sample_shared PROGRAM ZOLMBSP1 TEXTS \${texts} SHARED)
EOF
    (cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" > "$dir/configure.txt" 2>&1 &&
        cmake --build "$dir/build" > "$dir/build.txt" 2>&1) || fail "the outside project failed: $(cat "$dir"/*.txt)"
    for kind in static shared; do
        mkdir -p "$dir/$kind"
        cp "$dir/build/sample_$kind" "$dir/$kind/"
        check_linkage "$dir/$kind/sample_$kind" $kind
        run_sample "$dir/$kind/sample_$kind"
    done
    ;;

missing)
    dir=$(folder missing)
    broken=$dir/prefix
    mkdir -p "$broken/bin" "$broken/lib/pkgconfig" "$broken/include"
    for t in zolm-batch zolm-cl zolm-link; do cp "$prefix/bin/$t" "$broken/bin/"; done
    printf 'int main(void) { return 0; }\n' > "$dir/prog.c"
    printf 'cl -c prog.c\nlink prog.obj\n' > "$dir/build.bat"
    # expects the build to fail and its messages to name the file
    expect() {
        cp "$dir/build.bat" "$dir/bau.bat"
        if (cd "$dir" && "$broken/bin/zolm-batch" bau.bat > out.txt 2>&1); then
            fail "a build with $1 missing succeeded"
        fi
        grep -qF "$1" "$dir/out.txt" || fail "the build does not name $1: $(cat "$dir/out.txt")"
    }
    expect "$broken/lib/pkgconfig/zolmc.pc is missing"
    cp "$prefix/lib/pkgconfig/zolmc.pc" "$broken/lib/pkgconfig/"
    expect "$broken/include/zolm.h is missing"
    cp "$prefix/include/zolm.h" "$broken/include/"
    expect "$broken/lib/libzolmc.a is missing"
    mkdir -p "$broken/lib/cmake/Zolm"
    cp "$prefix"/lib/cmake/Zolm/* "$broken/lib/cmake/Zolm/"
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(outside C)\nfind_package(Zolm REQUIRED)\n' > "$dir/CMakeLists.txt"
    if cmake -S "$dir" -B "$dir/build" -DCMAKE_PREFIX_PATH="$broken" > "$dir/cmake.txt" 2>&1; then
        fail "find_package(Zolm) found a prefix without its library"
    fi
    (grep -q lacks "$dir/cmake.txt" && grep -q "$broken/lib/libzolmc.a" "$dir/cmake.txt") ||
        fail "find_package(Zolm) does not name what is missing: $(cat "$dir/cmake.txt")"
    ;;

package)
    dir=$(folder package)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir/out" > "$dir/cpack.txt" 2>&1 ||
        fail "cpack failed: $(tail -20 "$dir/cpack.txt")"
    deb=$(ls "$dir"/out/zolm_*.deb) || fail "cpack made no zolm_*.deb: $(ls "$dir/out")"
    depends=$(dpkg-deb -f "$deb" Depends)
    for p in libc6 libcairo2 libfontconfig1 libodbc2 libjpeg62-turbo pkg-config; do
        echo "$depends" | grep -q "$p" || fail "the package does not depend on $p: $depends"
    done
    outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v -e '^\./$' -e '^\./usr/' || true)
    [ -z "$outside" ] || fail "the package holds files outside /usr: $outside"
    dpkg-deb -x "$deb" "$dir/root"
    for kind in static shared; do
        mkdir -p "$dir/$kind"
        batch_sample $kind "$dir/$kind" "$dir/root/usr"
    done
    rm -rf "$dir"
    ;;

unwritable)
    dir=$(folder unwritable)
    target=$dir/prefix
    mkdir -p "$target"
    # lib cannot be made: a file is in its place (so also for root)
    echo blocked > "$target/lib"
    if cmake --install "$build" --prefix "$target" --strip > "$dir/first.txt" 2>&1; then
        fail "an install into a prefix whose lib cannot be made succeeded"
    fi
    grep -q "CMake Error" "$dir/first.txt" || fail "the failed install gave no CMake error: $(tail -5 "$dir/first.txt")"
    rm "$target/lib"
    cmake --install "$build" --prefix "$target" --strip > "$dir/second.txt" 2>&1 ||
        fail "the install after the failed one failed: $(tail -5 "$dir/second.txt")"
    for f in lib/libzolmc.so.10 lib/pkgconfig/zolmc.pc include/zolm.h lib/cmake/Zolm/ZolmConfig.cmake; do
        [ -e "$target/$f" ] || fail "$f is missing after the second install"
    done
    "$target/bin/zolm-generate" --version > /dev/null || fail "the tools of the second install do not run"
    rm -rf "$dir"
    ;;

*)
    fail "install.sh: no case $case"
    ;;
esac
