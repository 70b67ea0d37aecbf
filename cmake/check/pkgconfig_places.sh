#!/bin/sh
# pkgconfig_places.sh PC LIBDIR INCLUDEDIR: the zolmc.pc that `cmake --install`
# installs, put into two prefixes that are not the configured one (as
# `cmake --install build --prefix DIR` and a DESTDIR install put it), names
# the libraries and zolm.h of that prefix: pkg-config's libdir and includedir
# (which its -L and -I flags are made of) lead to LIBDIR and INCLUDEDIR below
# it.
set -eu
pc=$1 libdir=$2 includedir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for prefix in "$work/opt/zolm" "$work/stage/usr/local"; do
    mkdir -p "$prefix/$libdir/pkgconfig" "$prefix/$includedir"
    cp "$pc" "$prefix/$libdir/pkgconfig/zolmc.pc"
    export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
    for v in libdir:"$libdir" includedir:"$includedir"; do
        got=$(pkg-config --variable="${v%%:*}" zolmc)
        if [ "$(realpath -m "$got")" != "$(realpath -m "$prefix/${v#*:}")" ]; then
            echo "${v%%:*} of a zolmc.pc installed in $prefix is $got" >&2
            exit 1
        fi
    done
done
