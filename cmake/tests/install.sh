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
#   layout VERSION PROGRAMS SOURCE
#                         every program is in bin/ with its manual page, the
#                         libraries with their links, zolm.h, zolmc.pc, the
#                         CMake package, the pictures, the workbench's
#                         desktop entry and icon, and the copyright and
#                         changelog of every package are there; a program
#                         that uses the shared library finds the prefix's
#                         from its own folder and no program has another run
#                         path; nothing installed names the build or the
#                         source tree (SOURCE), nor do the build's static
#                         libraries
#   options VERSION TOOLS every tool a user runs by name answers --help with
#                         its usage and --version with VERSION on stdout,
#                         with exit status 0, and writes no file: not in
#                         the folder it runs in, nor in its home, settings,
#                         run-time or temporary folders
#   jni JAVA              libZolmJNIServer.so exports the native methods of
#                         the Java class (JAVA, its source) and nothing else
#   batch static|shared   the sample generated with zolm-generate and built
#                         with zolm-batch (the DLL calling convention for the
#                         shared library) runs headless
#   cmake                 an outside CMake project with find_package(Zolm)
#                         builds the sample static and shared; both run
#   cmake-without-dev     the same project where the development files of
#                         the static library's libraries are not to be
#                         found: its default program is linked with the
#                         shared library, which the configure step says
#   missing               tools of a prefix that lacks zolmc.pc, zolm.h or
#                         the library name what is missing and fail, and so
#                         does find_package(Zolm)
#   package SOURCE        the Debian packages (cpack -G DEB, uncompressed):
#                         libzolmc10, libzolmc-dev, zolm and zolm-data hold
#                         together what the install holds, each file once,
#                         each part where it belongs (the shared library
#                         alone with its shlibs and ldconfig trigger, the
#                         development files, the programs, the data of no
#                         architecture), all below /usr; each depends on the
#                         package of every library its files link or the
#                         sources name for opening at run time (as dpkg -S
#                         finds them here) unless a package of its own
#                         dependencies holds it, the tools on the fonts, a C
#                         compiler and pkg-config, and the library on no
#                         compiler; each has the copyright and the changelog
#                         of its version; static libraries without debugging
#                         information, and no file names the build or the
#                         source tree (SOURCE); they are unpacked (dpkg-deb
#                         -x) into WORK/package/root
#   package-build static|shared|without-dev
#                         the sample built with the tools of the unpacked
#                         package runs headless: static, shared, and static
#                         on a machine without the development files of the
#                         libraries (a compiler that finds none of them),
#                         where zolm-link links the shared library and says so
#   first-start [package] the first start of the installed workbench (of
#                         the unpacked package with "package"), headless,
#                         as its desktop entry starts it (HOME a folder of
#                         the case's, the start directory ~/Zolm), with the
#                         question for the folder Beispiel answered "Ja":
#                         Beispiel holds the sample ZOLMBSP1 as zolm-load
#                         makes it from SAMPLE, every library sound; a
#                         Beispiel that has a file description library
#                         already is left as it was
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

# DOCDIR holds the copyright and a changelog whose last entry is VERSION
check_doc() {
    [ -s "$1/copyright" ] || fail "$1/copyright is missing"
    grep -q '^Copyright: ' "$1/copyright" || fail "$1/copyright names no copyright"
    [ -f "$1/changelog.gz" ] || fail "$1/changelog.gz is missing"
    entry=$(gzip -dc "$1/changelog.gz" | head -1)
    case $entry in
        "zolm ($2) "*) ;;
        *) fail "the changelog's last entry is not that of $2: $entry" ;;
    esac
}

# builds the sample in DIR with the tools of PREFIX (static or shared:
# the DLL calling convention links the shared library), checks that it was
# linked as LINKED (the kind unless given) and runs it; its variables are
# its own (b_), as sh knows no local ones
batch_sample() {
    b_kind=$1 b_dir=$2 b_from=$3 b_linked=${4:-$1}
    convention=N
    [ "$b_kind" = shared ] && convention=J
    (cd "$b_dir" &&
        "$b_from/bin/zolm-load" --dir . "$sample/artikel.txt" "$sample/zolmbsp1.txt" "$sample/macros.txt" > load.txt &&
        "$b_from/bin/zolm-generate" --quiet --target win32 --dll-convention $convention ZOLMBSP1 > generate.txt 2>&1 &&
        "$b_from/bin/zolm-batch" zolmcc.bat > batch.txt 2>&1) ||
        fail "the build from $b_from failed: $(cat "$b_dir"/*.txt)"
    check_linkage "$b_dir/zolmbsp1.exe" "$b_linked" "$b_from"
    run_sample "$b_dir/zolmbsp1.exe"
}

# A C compiler on a machine that has the libraries but not their
# development files: it links the C library and the run-time library and
# nothing else (with the linker's message for a -l it cannot find), as a
# machine with only the package and a compiler does. Written as DIR/cc.
bare_compiler() {
    cat > "$1/cc" <<'EOF'
#!/bin/sh
for a do
    case $a in
        -l:libzolmc.a|-lzolmc|-lzolmc_main|-lc|-lm|-lpthread|-ldl|-lrt) ;;
        -l*) echo "ld: cannot find $a: No such file or directory" >&2; exit 1 ;;
    esac
done
exec cc "$@"
EOF
    chmod +x "$1/cc"
}

case $case in
setup)
    rm -rf "$work"
    mkdir -p "$work"
    DESTDIR=$work/root cmake --install "$build" --prefix /opt/zolm --strip > "$work/install.txt" 2>&1 ||
        fail "the install failed: $(tail -5 "$work/install.txt")"
    ;;

layout)
    version=$1 programs=$2 source=$3
    for p in $programs; do
        [ -x "$prefix/bin/$p" ] || fail "bin/$p is not installed"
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
    # the sample's texts, which the workbench's first start loads
    for f in artikel.txt zolmbsp1.txt macros.txt; do
        cmp -s "$sample/$f" "$prefix/share/zolm/beispiel/$f" || fail "share/zolm/beispiel/$f is not the sample's $f"
    done
    # the Java side of the bridge, where the build had a JDK: a Java
    # program compiles against the installed jar alone
    if [ -f "$build/lib/ZolmJNIServer.jar" ]; then
        [ -f "$prefix/lib/jni/libZolmJNIServer.so" ] || fail "lib/jni/libZolmJNIServer.so is not installed"
        java=$work/java
        rm -rf "$java" && mkdir -p "$java"
        printf '%s\n' 'public class Probe implements ZolmJNICallback {' \
            '  public int jniAbfrageClient(int code, int session, String t1, String t2) { return code == KEY_POLL ? ESC : 0; }' \
            '  static int alive() { return ZolmJNIServer.sendeLebenszeichen(); }' '}' > "$java/Probe.java"
        javac -cp "$prefix/share/java/zolm-jniserver.jar" -d "$java" "$java/Probe.java" > "$java/javac.txt" 2>&1 ||
            fail "a Java program does not compile against share/java/zolm-jniserver.jar: $(cat "$java/javac.txt")"
        rm -rf "$java"
    fi
    PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --modversion zolmc | grep -qx "$version" || fail "zolmc.pc names another version"
    # a compile against zolm.h gets its folder and nothing of the libraries below it
    cflags=$(PKG_CONFIG_PATH=$prefix/lib/pkgconfig pkg-config --cflags zolmc | sed 's/ *$//')
    [ "$cflags" = "-I$prefix/lib/pkgconfig/../../include -fexceptions" ] || fail "zolmc.pc's Cflags: $cflags"
    for f in "$prefix/lib/pkgconfig/zolmc.pc" "$prefix/lib/cmake/Zolm/ZolmConfig.cmake"; do
        grep -q -e "$build" -e "$sample" -e /opt/zolm "$f" && fail "$f names the build, the source tree or the prefix"
    done
    for d in zolm libzolmc10 libzolmc-dev zolm-data; do
        check_doc "$prefix/share/doc/$d" "$version"
    done
    # nothing installed names the folders it was built in, nor does what an
    # install without --strip takes from the build
    named=$(grep -rlF -e "$build" -e "$source" "$prefix" "$build/lib/libzolmc.a" "$build/lib/libzolmc_main.a" || true)
    [ -z "$named" ] || fail "these files name the build or the source tree: $named"
    # the programs that use the shared library take the prefix's, wherever
    # the prefix lies, by a run path relative to their own folder; the
    # system's generated programs are among them
    shared_users=""
    for p in $programs; do
        runpath=$(readelf -d "$prefix/bin/$p" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')
        if readelf -d "$prefix/bin/$p" | grep -q 'NEEDED.*\[libzolmc\.so\.10\]'; then
            shared_users="$shared_users $p"
            [ "$runpath" = '$ORIGIN/../lib' ] || fail "bin/$p needs libzolmc.so.10 and has the run path \"$runpath\""
            check_linkage "$prefix/bin/$p" shared
        else
            [ -z "$runpath" ] || fail "bin/$p has the run path $runpath"
        fi
    done
    for p in zolmsample zolmtest; do
        case " $shared_users " in
            *" $p "*) ;;
            *) fail "the generated program $p does not use the shared library (these do:$shared_users)" ;;
        esac
    done
    # a manual page for every program, compressed as Debian wants it: at
    # the highest level, without name and time in the header
    for p in $programs; do
        page=$prefix/share/man/man1/$p.1.gz
        [ -f "$page" ] || fail "share/man/man1/$p.1.gz is missing"
        gzip -t "$page" || fail "$page is no gzip file"
        [ "$(od -An -tx1 -j3 -N5 "$page" | tr -d ' ')" = 0000000000 ] || fail "$page names a file or a time in its header"
        gzip -dc "$page" | grep -q "^\.TH $(echo "$p" | tr a-z A-Z | sed 's/-/\\\\-/g') 1 " ||
            fail "$page is not the manual page of $p"
    done
    # the workbench on the desktop: an entry that starts it and its icon
    entry=$prefix/share/applications/zolmgen.desktop
    [ -f "$entry" ] || fail "share/applications/zolmgen.desktop is missing"
    grep -q '^Exec=.*exec zolmgen"$' "$entry" || fail "the desktop entry does not start zolmgen: $(cat "$entry")"
    grep -qx 'Icon=zolmgen' "$entry" || fail "the desktop entry names no icon zolmgen"
    for icon in 32x32/apps/zolmgen.png 48x48/apps/zolmgen.png scalable/apps/zolmgen.svg; do
        [ -s "$prefix/share/icons/hicolor/$icon" ] || fail "share/icons/hicolor/$icon is missing"
    done
    if command -v desktop-file-validate > /dev/null; then
        desktop-file-validate "$entry" || fail "the desktop entry is not valid"
    fi
    true
    ;;

options)
    version=$1 tools=$2
    dir=$(folder options)
    for t in $tools; do
        for option in --help --version; do
            rm -rf "$dir/run" "$dir/home" "$dir/runtime" "$dir/tmp"
            mkdir -p "$dir/run" "$dir/home/.config" "$dir/runtime" "$dir/tmp"
            chmod 700 "$dir/runtime"
            # headless, so that a tool that ignored the option would not
            # wait for a display; it would end at the deadline
            (cd "$dir/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u ZOLM_SCRIPT -u ZOLMINI -u ZOLM_WINDIR \
                HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" XDG_RUNTIME_DIR="$dir/runtime" \
                TMPDIR="$dir/tmp" ZOLM_DISPLAY=headless \
                timeout 120 "$prefix/bin/$t" $option > "$dir/out.txt" 2> "$dir/err.txt") ||
                fail "$t $option ended with $?: $(cat "$dir/out.txt" "$dir/err.txt")"
            [ -s "$dir/err.txt" ] && fail "$t $option wrote to stderr: $(cat "$dir/err.txt")"
            written=$(cd "$dir" && find run home runtime tmp -mindepth 1 ! -path home/.config)
            [ -z "$written" ] || fail "$t $option wrote $written"
            case $option in
                --help)
                    head -1 "$dir/out.txt" | grep -q "^usage: $t\( \|\$\)" ||
                        fail "$t --help shows no usage: $(cat "$dir/out.txt")" ;;
                --version)
                    expected="$t (Zolm) $version"
                    [ "$t" = zolmgen ] && expected="zolmgen Version 12.03 (Zolm $version)"
                    [ "$(cat "$dir/out.txt")" = "$expected" ] || fail "$t --version says: $(cat "$dir/out.txt")" ;;
            esac
        done
    done
    rm -rf "$dir"
    ;;

jni)
    java=$1
    lib=$prefix/lib/jni/libZolmJNIServer.so
    methods=$(sed -n 's/.* native [A-Za-z]* \([A-Za-z0-9_]*\)(.*/Java_ZolmJNIServer_\1/p' "$java" | sort)
    [ -n "$methods" ] || fail "$java declares no native method"
    exported=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort)
    [ "$exported" = "$methods" ] ||
        fail "lib/jni/libZolmJNIServer.so exports $(echo $exported) instead of the native methods $(echo $methods)"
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

cmake-without-dev)
    dir=$(folder cmake-without-dev)
    cat > "$dir/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.25)
project(outside C)
find_package(Zolm 10 REQUIRED)
zolm_generated_program(sample PROGRAM ZOLMBSP1 TEXTS $sample/artikel.txt $sample/zolmbsp1.txt $sample/macros.txt)
EOF
    # libraries are looked for below an empty folder alone: none is found,
    # as on a machine without their development files
    mkdir -p "$dir/nothing"
    (cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$dir/nothing" \
        -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY > "$dir/configure.txt" 2>&1 &&
        cmake --build "$dir/build" > "$dir/build.txt" 2>&1) || fail "the outside project failed: $(cat "$dir"/*.txt)"
    grep -q "sample is linked with the shared run-time library libzolmc.so: the development files of .*-lcairo" \
        "$dir/configure.txt" || fail "the configure step did not say it links the shared library: $(cat "$dir/configure.txt")"
    mkdir -p "$dir/run"
    cp "$dir/build/sample" "$dir/run/"
    check_linkage "$dir/run/sample" shared
    run_sample "$dir/run/sample"
    rm -rf "$dir"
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
    source=$1
    dir=$(folder package)
    # uncompressed: the contents are those of `make package`, the test
    # spares itself the compression
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir/out" -D CPACK_DEBIAN_COMPRESSION_TYPE=none \
        > "$dir/cpack.txt" 2>&1 || fail "cpack failed: $(tail -20 "$dir/cpack.txt")"
    version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
    arch=$(dpkg --print-architecture) multiarch=$(cc -print-multiarch)
    root=$dir/root
    # the four packages, each unpacked alone (parts/NAME) and all together
    # (root), as a machine that installs them all has them
    for p in libzolmc10 libzolmc-dev zolm zolm-data; do
        a=$arch
        [ $p = zolm-data ] && a=all
        deb=$dir/out/${p}_${version}_$a.deb
        [ -f "$deb" ] || fail "cpack made no ${p}_${version}_$a.deb: $(ls "$dir/out")"
        [ "$(dpkg-deb -f "$deb" Package)" = $p ] || fail "$deb is the package $(dpkg-deb -f "$deb" Package)"
        outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v -e '^\./$' -e '^\./usr/' || true)
        [ -z "$outside" ] || fail "$p holds files outside /usr: $outside"
        mkdir -p "$dir/parts/$p" "$root" "$dir/control"
        dpkg-deb -x "$deb" "$dir/parts/$p"
        dpkg-deb -x "$deb" "$root"
        dpkg-deb -e "$deb" "$dir/control/$p"
        check_doc "$dir/parts/$p/usr/share/doc/$p" "$(dpkg-deb -f "$deb" Version)"
    done
    deb_of() { echo "$dir/out/$1_${version}_$([ $1 = zolm-data ] && echo all || echo $arch).deb"; }
    files_of() { (cd "$dir/parts/$1" && find . ! -type d | sed 's|^\./usr/||' | sort); }
    # together they hold what the install holds, each file in one package
    (cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) > "$dir/installed.txt"
    for p in libzolmc10 libzolmc-dev zolm zolm-data; do files_of $p; done | sort > "$dir/packed.txt"
    twice=$(uniq -d "$dir/packed.txt")
    [ -z "$twice" ] || fail "these files are in two packages: $twice"
    missing=$(comm -23 "$dir/installed.txt" "$dir/packed.txt" || true)
    [ -z "$missing" ] || fail "the packages lack what the install holds: $missing"
    extra=$(comm -13 "$dir/installed.txt" "$dir/packed.txt" || true)
    [ -z "$extra" ] || fail "the packages hold what the install does not: $extra"
    # each part where it belongs (lib: the build's folder of libraries)
    lib=lib
    others=$(files_of libzolmc10 | grep -v -e "^$lib/libzolmc\.so\.10$" -e "^$lib/libzolmc\.so\.$version$" \
        -e '^share/doc/libzolmc10/' || true)
    [ -z "$others" ] || fail "libzolmc10 holds more than the shared library: $others"
    files_of libzolmc-dev | grep -qx "$lib/libzolmc.so" || fail "libzolmc-dev holds no link libzolmc.so"
    for f in include/zolm.h $lib/libzolmc.a $lib/libzolmc_main.a $lib/pkgconfig/zolmc.pc $lib/cmake/Zolm/ZolmConfig.cmake; do
        files_of libzolmc-dev | grep -qx "$f" || fail "libzolmc-dev holds no $f"
    done
    [ -z "$(files_of zolm | grep -v -e '^bin/' -e '^share/' -e "^$lib/jni/")" ] ||
        fail "zolm holds files of the library: $(files_of zolm | grep -v -e '^bin/' -e '^share/' -e "^$lib/jni/")"
    [ -z "$(files_of zolm-data | grep -v -e '^share/zolm/' -e '^share/doc/zolm-data/')" ] ||
        fail "zolm-data holds more than share/zolm: $(files_of zolm-data | grep -v -e '^share/zolm/' -e '^share/doc/')"
    # the ELF files below FOLDERs (programs and shared libraries): those
    # that begin with the ELF magic, in one grep per batch of files
    elves_in() {
        find "$@" -type f ! -name '*.a' -exec env LC_ALL=C grep -l -m1 -P '^\x7fELF' {} + || true
    }
    for f in artikel.txt zolmbsp1.txt macros.txt; do
        files_of zolm-data | grep -qx "share/zolm/beispiel/$f" || fail "zolm-data holds no share/zolm/beispiel/$f"
    done
    elf_in_data=$(elves_in "$dir/parts/zolm-data")
    [ -z "$elf_in_data" ] || fail "zolm-data, a package of no architecture, holds programs: $elf_in_data"
    # the library's shlibs and the trigger that runs ldconfig
    [ "$(cat "$dir/control/libzolmc10/shlibs")" = "libzolmc 10 libzolmc10 (>= $version)" ] ||
        fail "libzolmc10's shlibs: $(cat "$dir/control/libzolmc10/shlibs" 2>&1)"
    [ "$(cat "$dir/control/libzolmc10/triggers")" = "activate-noawait ldconfig" ] ||
        fail "libzolmc10's triggers: $(cat "$dir/control/libzolmc10/triggers" 2>&1)"
    # a field of a package's control, and a package name as a whole word of it
    field() { dpkg-deb -f "$(deb_of $1)" "$2"; }
    names() { echo "$1" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -v '^$' || true; }
    has() { names "$(field $1 "$2")" | grep -qx "$3"; }
    for d in "libzolmc-dev libzolmc10" "zolm libzolmc-dev" "zolm zolm-data" "zolm libzolmc10"; do
        set -- $d
        field $1 Depends | tr ',' '\n' | grep -qx " *$2 (= $version)" || fail "$1 does not depend on $2 (= $version): $(field $1 Depends)"
    done
    for p in pkgconf gcc fonts-dejavu-core fonts-liberation; do
        has zolm Depends $p || fail "zolm does not depend on $p: $(field zolm Depends)"
    done
    has libzolmc-dev Depends libc6-dev || fail "libzolmc-dev does not depend on libc6-dev: $(field libzolmc-dev Depends)"
    # a machine that only runs programs gets no compiler with the library
    for p in gcc libc6-dev pkgconf libzolmc-dev zolm; do
        has libzolmc10 Depends $p && fail "libzolmc10 depends on $p: $(field libzolmc10 Depends)"
    done
    for p in libzolmc10 zolm; do
        has $p Recommends cups-client || fail "$p does not recommend cups-client: $(field $p Recommends)"
    done
    # Every library a package's files link (NEEDED), or that the system's
    # code names for opening at run time (a soname literal in its sources,
    # for the packages with the run time: libzolmc10 and zolm), is held by
    # the package or one of its own dependencies, or its owner of this
    # machine's architecture is a dependency: of the package, or of one of
    # them (libasound of SDL); libcurl, which only FTP and mail open, is a
    # recommendation.
    opened=$(grep -rhoE --include='*.c' --include='*.cpp' --include='*.h' --exclude-dir=tests --exclude-dir=fuzz \
        '"lib[A-Za-z0-9_+.-]+\.so(\.[0-9]+)+"' "$source/platform" "$source/runtime" "$source/javabridge" |
        tr -d '"' | sort -u)
    echo "$opened" | grep -qx libcurl.so.4 || fail "the sources name no library opened at run time: $opened"
    # the owners of this machine's architecture (not a 32-bit copy's) of
    # every library any package needs, in one question to dpkg
    all_needed=$(for f in $(elves_in "$root/usr/bin" "$root/usr/lib"); do
        readelf -d "$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; done | sort -u)
    patterns=$(for so in $all_needed $opened; do echo "*/$so"; done)
    owners=$(set -f; dpkg -S $patterns 2>/dev/null | grep -e "^[^ ]*:$arch: " -e "/$multiarch/" || true)
    owner_of() { echo "$owners" | grep "/$1\$" | head -1 | sed 's/[:,].*//'; }
    ours_below() {
        case $1 in
            zolm) echo zolm libzolmc-dev libzolmc10 zolm-data ;;
            libzolmc-dev) echo libzolmc-dev libzolmc10 ;;
            *) echo $1 ;;
        esac
    }
    mkdir -p "$dir/names"
    for p in libzolmc10 libzolmc-dev zolm zolm-data; do
        find "$dir/parts/$p" ! -type d | sed 's|.*/||' > "$dir/names/$p"
    done
    for p in libzolmc10 libzolmc-dev zolm; do
        elves=$(elves_in "$dir/parts/$p/usr/bin" "$dir/parts/$p/usr/lib" 2>/dev/null)
        needed=$(for f in $elves; do readelf -d "$f" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; done | sort -u)
        case $p in libzolmc10|zolm) needed="$needed $opened" ;; esac
        wanted=$(names "$(field $p Depends)")
        for q in $wanted; do
            wanted="$wanted $(names "$(dpkg-query -W -f='${Depends}' "$q" 2>/dev/null)")"
        done
        for so in $needed; do
            held=""
            for q in $(ours_below $p); do
                grep -qxF "$so" "$dir/names/$q" && held=$q
            done
            [ -n "$held" ] && continue
            owner=$(owner_of "$so")
            [ -n "$owner" ] || fail "no package of this machine holds $so, which $p needs"
            case $so in
                libcurl*) has $p Recommends "$owner" || fail "$p does not recommend $owner (for $so): $(field $p Recommends)" ;;
                *) echo " $wanted " | tr ' ' '\n' | grep -qx "$owner" ||
                       fail "$p does not depend on $owner (for $so): $(field $p Depends)" ;;
            esac
        done
    done
    for a in libzolmc.a libzolmc_main.a; do
        objdump -h "$root/usr/$lib/$a" | grep -q '\.debug_' && fail "usr/$lib/$a holds debugging information"
    done
    named=$(grep -rlF -e "$build" -e "$source" "$root" || true)
    [ -z "$named" ] || fail "these files of the packages name the build or the source tree: $named"
    ;;

package-build)
    kind=$1
    root=$work/package/root
    [ -d "$root/usr/bin" ] || fail "the package was not unpacked into $root"
    dir=$(folder "package-$kind")
    case $kind in
        static|shared)
            batch_sample "$kind" "$dir" "$root/usr" ;;
        without-dev)
            mkdir -p "$dir/bin"
            bare_compiler "$dir/bin"
            ZOLM_CC=$dir/bin/cc
            export ZOLM_CC
            batch_sample static "$dir" "$root/usr" shared
            grep -q "zolm-link: .*zolmbsp1.exe is linked with the shared run-time library libzolmc.so: the development files of .*-lcairo.*, which the static one needs, are not installed" "$dir/batch.txt" ||
                fail "zolm-link did not say that it linked the shared library: $(cat "$dir/batch.txt")" ;;
    esac
    rm -rf "$dir"
    ;;

first-start)
    from=$prefix
    [ "${1:-}" = package ] && from=$work/package/root/usr
    [ -x "$from/bin/zolmgen" ] || fail "no workbench in $from"
    dir=$(folder "first-start-${1:-install}")
    slow=${ZOLM_TEST_SLOWDOWN:-1}
    # the libraries of the sample as zolm-load makes them from the texts
    # of the source tree, dumped
    mkdir -p "$dir/expected"
    "$from/bin/zolm-load" --dir "$dir/expected" "$sample/artikel.txt" "$sample/zolmbsp1.txt" "$sample/macros.txt" ||
        fail "zolm-load of the sample failed"
    # starts the workbench for the first time in HOME/Zolm: the question
    # for Beispiel answered with Enter ("Ja"), the menu left with "Ende"
    first_start() {
        home=$1
        mkdir -p "$home/Zolm" "$home/runtime"
        chmod 700 "$home/runtime"
        printf 'key Enter\nkey Alt+e\n' > "$home/script.txt"
        (cd "$home/Zolm" && env -u DISPLAY -u WAYLAND_DISPLAY -u ZOLMINI -u ZOLM_WINDIR -u ZOLM_HELP \
            HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/runtime" ZOLM_DISPLAY=headless \
            ZOLM_SCRIPT="$home/script.txt" ZOLM_SNAPSHOTS="$home" ZOLM_SCRIPT_TIMEOUT=$((120 * slow)) \
            "$from/bin/zolmgen" > "$home/out.txt" 2>&1) ||
            fail "the first start ended with $?: $(cat "$home/out.txt")"
    }
    # the homes in a short temporary folder: a working directory has at
    # most 64 characters
    homes=$(mktemp -d "${TMPDIR:-/tmp}/zolm-XXXXXX")
    trap 'rm -rf "$homes"' EXIT
    # a start directory of its own: Beispiel holds the sample
    first_start "$homes/fresh"
    beispiel=$homes/fresh/Zolm/Beispiel
    for lib in zolmdlib zolmmlib.mcr zolmbsp1.pgm; do
        "$from/bin/zolm-dump" "$dir/expected/$lib" > "$dir/expected.txt" 2>&1 || fail "zolm-dump $lib: $(cat "$dir/expected.txt")"
        "$from/bin/zolm-dump" "$beispiel/$lib" > "$dir/loaded.txt" 2>&1 ||
            fail "the first start left no sample's $lib in Beispiel: $(cat "$dir/loaded.txt")"
        cmp -s "$dir/expected.txt" "$dir/loaded.txt" ||
            fail "Beispiel/$lib is not the sample's: $(diff "$dir/expected.txt" "$dir/loaded.txt" | head -20)"
    done
    grep -q '^name = "zolmbsp1"$' "$dir/loaded.txt" || fail "the program library is not ZOLMBSP1's: $(head "$dir/loaded.txt")"
    for lib in zolmdlib zolmmlib zolmmlok zolmbsp1; do
        "$from/bin/zolmtree-check" -q "$beispiel/$lib" > "$dir/check.txt" 2>&1 || fail "Beispiel/$lib: $(cat "$dir/check.txt")"
    done
    # a Beispiel with a file description library of the user's: nothing
    # of the sample is written into it
    mkdir -p "$homes/own/Zolm/Beispiel"
    printf 'library = ZOLMDLIB\nname = "zolmdlib"\n' > "$dir/own.txt"
    "$from/bin/zolm-load" --dir "$homes/own/Zolm/Beispiel" "$dir/own.txt" || fail "zolm-load of an empty zolmdlib failed"
    "$from/bin/zolm-dump" "$homes/own/Zolm/Beispiel/zolmdlib" > "$dir/before.txt" 2>&1
    first_start "$homes/own"
    "$from/bin/zolm-dump" "$homes/own/Zolm/Beispiel/zolmdlib" > "$dir/after.txt" 2>&1
    cmp -s "$dir/before.txt" "$dir/after.txt" || fail "the user's zolmdlib was changed: $(cat "$dir/after.txt")"
    [ -e "$homes/own/Zolm/Beispiel/zolmbsp1.pgm" ] && fail "the sample was loaded beside the user's zolmdlib"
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
