# Each man page lists the options its program's --help lists, no more and no
# fewer, and groff formats it without a warning; each program answers
# --version and refuses an option it does not know with a message and a
# failing exit status.
# Called by CTest with -DPAGES=<name=binary|…> -DMAN=<docs/man> -DGROFF=<groff or empty>.
string(REPLACE "|" ";" pages "${PAGES}")

# The long options and DOS switches a text names, sorted and unique.
# --com1 to --com4 count as one, however the text names the range.
function(options_of text out)
  string(REGEX REPLACE "[][|]" " " text "${text}")
  string(REGEX MATCHALL "(--[a-z][a-z0-9-]*|(^|[ \n])/[A-Z]+)" found "${text}")
  list(TRANSFORM found STRIP)
  list(TRANSFORM found REPLACE "^--com[1-4]$" "--comN")
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The text of the man page section NAME, up to the next section.
function(section_of roff name out)
  string(FIND "${roff}" "\n.SH ${name}\n" start)
  if(start LESS 0)
    message(FATAL_ERROR "no section ${name}")
  endif()
  string(SUBSTRING "${roff}" ${start} -1 rest)
  string(SUBSTRING "${rest}" 1 -1 rest)
  string(FIND "${rest}" "\n.SH " end)
  string(SUBSTRING "${rest}" 0 ${end} section)
  set(${out} "${section}" PARENT_SCOPE)
endfunction()

foreach(page ${pages})
  string(REGEX REPLACE "=.*" "" name "${page}")
  string(REGEX REPLACE "^[^=]*=" "" binary "${page}")
  execute_process(COMMAND ${binary} --help RESULT_VARIABLE rc OUTPUT_VARIABLE help TIMEOUT 30)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name} --help failed (${rc})")
  endif()
  options_of("${help}" help_options)

  execute_process(COMMAND ${binary} --version RESULT_VARIABLE rc OUTPUT_VARIABLE version TIMEOUT 30)
  if(NOT rc EQUAL 0 OR NOT version MATCHES "^${name} [^\n]+\n$")
    message(FATAL_ERROR "${name} --version failed (${rc}): ${version}")
  endif()
  execute_process(COMMAND ${binary} --no-such-option RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE refusal
                  TIMEOUT 30)
  if(rc EQUAL 0 OR NOT refusal MATCHES "--no-such-option")
    message(FATAL_ERROR "${name} took --no-such-option (${rc}): ${refusal}")
  endif()

  # The man page's SYNOPSIS and OPTIONS sections, with roff's escaped minus
  # signs read as plain ones.
  file(READ ${MAN}/${name}.1 roff)
  section_of("${roff}" SYNOPSIS synopsis)
  section_of("${roff}" OPTIONS options)
  set(sections "${synopsis}\n${options}")
  string(REPLACE "\\-" "-" sections "${sections}")
  string(REGEX REPLACE "\\\\f[BIRP]" "" sections "${sections}")
  options_of("${sections}" man_options)
  if(NOT help_options STREQUAL man_options)
    message(FATAL_ERROR "${name}: --help lists ${help_options}\nbut ${name}.1 lists ${man_options}")
  endif()

  if(NOT GROFF)
    message(FATAL_ERROR "groff is not installed (scripts/install-deps.sh installs groff-base)")
  endif()
  execute_process(COMMAND ${GROFF} -man -ww -z -Tutf8 ${MAN}/${name}.1
                  RESULT_VARIABLE rc ERROR_VARIABLE warnings TIMEOUT 30)
  if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${name}.1 has groff warnings (${rc}):\n${warnings}")
  endif()
endforeach()
