# Writes the manual page dollclub.6 from the program's own --help text, so the two never disagree,
# and gzips it as Debian keeps manual pages.
#   cmake -DPROGRAM=<dollclub> -DOUTPUT=<dir>/dollclub.6 -DVERSION=<x.y.z> -DDATE=<yyyy-mm-dd> -P ManPage.cmake
cmake_minimum_required(VERSION 3.22)
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${status})")
endif()

# roff: a backslash is \e, a hyphen in an option is \-, a line may not start with a dot or quote.
function(roff_escape text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(description "")
set(options "")
set(exit_status "")
set(section synopsis)
foreach(line IN LISTS lines)
  if(line MATCHES "^Usage: (.*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND synopsis ".br\n${text}\n")
  elseif(section STREQUAL "synopsis" AND line MATCHES "^       (dollclub.*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND synopsis ".br\n${text}\n")
  elseif(section STREQUAL "synopsis" AND line MATCHES "^                      (.*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND synopsis "${text}\n")
  elseif(line MATCHES "^Exit status: (.*)$")
    set(section exit)
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND exit_status "${text}\n")
  elseif(line MATCHES "^  (-[^ ]+( [A-Z][A-Z,x]*)?) +(.*)$")
    set(section options)
    roff_escape("${CMAKE_MATCH_1}" name)
    roff_escape("${CMAKE_MATCH_3}" text)
    string(APPEND options ".TP\n.B ${name}\n${text}\n")
  elseif(section STREQUAL "options" AND line MATCHES "^                        (.*)$")
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND options "${text}\n")
  elseif(line STREQUAL "")
    if(section STREQUAL "synopsis")
      set(section description)
    endif()
  elseif(section STREQUAL "description")
    roff_escape("${line}" text)
    string(APPEND description "${text}\n")
  elseif(section STREQUAL "exit")
    roff_escape("${line}" text)
    string(APPEND exit_status "${text}\n")
  endif()
endforeach()

file(WRITE ${OUTPUT} ".TH DOLLCLUB 6 \"${DATE}\" \"dollclub ${VERSION}\" \"Games\"
.SH NAME
dollclub \\- a doll runner with an idle club
.SH SYNOPSIS
.nf
${synopsis}.fi
.SH DESCRIPTION
${description}.PP
A doll runs down a track and is changed by gates, obstacles, pipes and pick\\-ups; at the finish
she performs. Between runs the player walks the overdog through the club, buys units, places the
finished dolls in them and collects the money customers leave.
.SH OPTIONS
${options}.SH EXIT STATUS
${exit_status}.SH FILES
.TP
.I $XDG_DATA_HOME/dollclub/prefs.sqlite3
the saved game (else under
.IR ~/.local/share/dollclub );
written at every change.
.TP
.I $XDG_DATA_HOME/dollclub/settings.json
account settings the player may set; read at start\\-up, never written.
.TP
.I /usr/share/dollclub/content
the game's data files: levels, the doll, the club.
")
execute_process(COMMAND gzip -9nf ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip ${OUTPUT} failed")
endif()
