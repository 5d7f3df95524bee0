#!/bin/sh
# strip as Debian's dh_strip strips a program: the compilers' .comment and
# .note sections go with the symbols (lintian's binary-has-unneeded-section).
# tools/build-package.sh hands it to CMake as CMAKE_STRIP.
exec strip --remove-section=.comment --remove-section=.note "$@"
