# Debian's changelog of the package, written from NEWS so that the two never
# say different things:
#   cmake -DNEWS=<NEWS> -DOUTPUT=<changelog> -DPACKAGE=<name> -DMAINTAINER=<name <mail>> -P DebianChangelog.cmake
# Each released version of NEWS ("1.0.0 (2026-12-16)" underlined, then its
# "* " items) becomes one entry; a section without a version and date, such
# as what is not released yet, has no place in a package's history and is
# left out. The package's version has no Debian revision, so dpkg and lintian
# read this file as the changelog of a native package.
cmake_minimum_required(VERSION 3.22)
foreach(var NEWS OUTPUT PACKAGE MAINTAINER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "DebianChangelog.cmake needs -D${var}=...")
  endif()
endforeach()

# The trailer's date, with the day of the week Debian's tools check. The
# time of day is fixed so that the file, and the package, are reproducible.
function(debian_date day out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C TZ=UTC date -u -R -d "${day} 00:00:00"
                  OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "NEWS: '${day}' is not a date")
  endif()
  set(${out} "${stamp}" PARENT_SCOPE)
endfunction()

# file(STRINGS) would drop the empty lines and read ';' as a list separator:
# the text is split by hand, with the semicolons kept apart.
file(READ "${NEWS}" text)
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")

set(changelog "")
set(version "")
set(items "")
macro(end_entry)
  if(version)
    if(NOT items)
      message(FATAL_ERROR "NEWS: version ${version} lists nothing")
    endif()
    debian_date(${date} stamp)
    string(APPEND changelog "${PACKAGE} (${version}) unstable; urgency=medium\n\n${items}\n -- ${MAINTAINER}  ${stamp}\n\n")
  endif()
  set(version "")
  set(items "")
endmacro()

foreach(line IN LISTS lines)
  if(line MATCHES "^([0-9][0-9A-Za-z.+~]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    end_entry()
    set(version "${CMAKE_MATCH_1}")
    set(date "${CMAKE_MATCH_2}")
  elseif(line MATCHES "^[A-Za-z]")
    # A heading without a version (or the file's own title): what follows
    # is not released.
    end_entry()
  elseif(version AND line MATCHES "^(\\* |  )")
    string(APPEND items "  ${line}\n")
  endif()
endforeach()
end_entry()

if(NOT changelog)
  message(FATAL_ERROR "NEWS: no released version")
endif()
string(REPLACE "<semicolon>" ";" changelog "${changelog}")
# One empty line between entries, none at the end.
string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
file(WRITE "${OUTPUT}" "${changelog}")
