# Writes a manual page for a tool from its own --help and --version and the
# hand-written sections beside it, so that the page cannot drift from the
# tool. Run as: cmake -DTOOL=path -DNAME=name -DSECTIONS=file.sections -DOUT=page.1 -P ManPage.cmake
#
# The sections file holds "[TITLE]" lines, each followed by troff text; NAME
# comes first, then the tool's help (kept as the tool prints it), then the
# other sections in their order.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE help_status)
execute_process(COMMAND ${TOOL} --version OUTPUT_VARIABLE version RESULT_VARIABLE version_status)
if(NOT help_status EQUAL 0 OR NOT version_status EQUAL 0)
  message(FATAL_ERROR "${TOOL} --help or --version failed")
endif()
# The help names the tool as it was started; the page names it plainly.
string(REPLACE "${TOOL}" "${NAME}" help "${help}")
string(STRIP "${version}" version)
string(REGEX REPLACE "^[^ ]+ " "" version "${version}")

# Troff must print the help as it stands: backslashes escaped, no line taken
# for a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")

file(READ ${SECTIONS} sections)
string(REGEX MATCHALL "\\[[A-Z ]+\\][^[]*" parts "${sections}")
set(name_part "")
set(other_parts "")
foreach(part IN LISTS parts)
  string(REGEX MATCH "^\\[([A-Z ]+)\\]\n?(.*)$" _ "${part}")
  set(title "${CMAKE_MATCH_1}")
  set(body "${CMAKE_MATCH_2}")
  if(title STREQUAL "NAME")
    set(name_part ".SH NAME\n${body}")
  else()
    string(APPEND other_parts ".SH ${title}\n${body}")
  endif()
endforeach()

string(TOUPPER "${NAME}" upper)
file(WRITE ${OUT} ".TH ${upper} 1 \"\" \"${NAME} ${version}\" \"User Commands\"\n"
                  "${name_part}"
                  ".SH SYNOPSIS\n.nf\n${help}.fi\n"
                  "${other_parts}")
