# A new station directory holds no configuration, so the first run asks its
# questions; the answers of tests/scripts/first_run_keys.txt (call KD0XYZ,
# TNC on COM1, time zone -7) set up the TNC and are saved from the SETUP menu.
# A configuration file that is empty, or whose own call is garbage, is no
# configuration either.
# Called by CTest with -DKIVU=<binary> -DSRC=<source dir> -DOUT=<scratch dir>.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

function(first_run name)
  execute_process(
    COMMAND ${KIVU} --headless --home ${OUT}/${name} --clock 2026-12-22T12:00:00
            --com1 sim:${SRC}/data/demo/DEMOTRAF.TXT?tx=${OUT}/${name}.log
            --keys ${SRC}/tests/scripts/first_run_keys.txt --linger 5
    RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the first run failed (${rc}): ${err}")
  endif()
  set(stderr_text "${err}" PARENT_SCOPE)
  file(READ ${OUT}/${name}.log transcript)
  foreach(expected "CMD MYCALL KD0XYZ" "TX KD0XYZ>KIVU,RELAY,WIDE:>221900zStartup.")
    string(FIND "${transcript}" "${expected}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${name}: the transcript lacks \"${expected}\":\n${transcript}")
    endif()
  endforeach()
  if(transcript MATCHES "N0CALL|NOCALL|MYCALL *\n")
    message(FATAL_ERROR "${name}: a call that was not typed reached the TNC:\n${transcript}")
  endif()
  file(STRINGS ${OUT}/${name}/CFIG790.KIV lines)
  list(GET lines 0 own_position)
  list(GET lines 3 tnc_port)
  if(NOT own_position MATCHES "^KD0XYZ    @221900z" OR NOT tnc_port STREQUAL "\"COM1:\",\"TNC\"")
    message(FATAL_ERROR "${name}: the saved configuration is not the one answered:\n${lines}")
  endif()
endfunction()

# A fresh station directory: the seed brings the folders and system files only.
first_run(fresh)
if(NOT IS_DIRECTORY ${OUT}/fresh/SYSTEM OR NOT IS_DIRECTORY ${OUT}/fresh/BAKS
   OR NOT EXISTS ${OUT}/fresh/MAPLISTS/MAPLIST.USA)
  message(FATAL_ERROR "the fresh station directory was not seeded")
endif()

# A deleted configuration is not brought back from anywhere: the setup asks again.
file(REMOVE ${OUT}/fresh/CFIG790.KIV)
first_run(fresh)

# An empty configuration file (a first run on a full disk) and one of binary
# junk hold no own call: each is told on standard error, and the setup asks.
foreach(kind empty junk)
  file(REMOVE_RECURSE ${OUT}/${kind})
  if(kind STREQUAL "empty")
    file(WRITE ${OUT}/${kind}/CFIG790.KIV "")
  else()
    string(ASCII 27 1 3 127 junk)
    file(WRITE ${OUT}/${kind}/CFIG790.KIV "${junk}ELF${junk}\r\n${junk}[2J\r\n")
  endif()
  first_run(${kind})
  if(NOT stderr_text MATCHES "CFIG790.KIV line 1: .*first-run setup")
    message(FATAL_ERROR "${kind}: the bad configuration was not told:\n${stderr_text}")
  endif()
endforeach()

# A configuration with bad lines is loaded as far as it is valid: the bad
# lines are named, and nothing built from them reaches the TNC.
file(REMOVE_RECURSE ${OUT}/bad-lines)
file(STRINGS ${SRC}/data/demo/CFIG790.KIV demo)
list(TRANSFORM demo APPEND "\r\n")
string(ASCII 27 escape)
list(REMOVE_AT demo 4 6 7)
list(INSERT demo 4 " 0, 0,-1,\"8280222280\",\"ECHO\"\r\n")
list(INSERT demo 6 " 0 , Maximum seconds between packets\r\n" " VIA ${escape}JUNK\r\n")
string(REPLACE ";" "" demo "${demo}")
file(WRITE ${OUT}/bad-lines/CFIG790.KIV "${demo}")
execute_process(
  COMMAND ${KIVU} --headless --home ${OUT}/bad-lines --clock 2026-12-22T12:00:00
          --com1 sim:${SRC}/data/demo/DEMOTRAF.TXT?tx=${OUT}/bad-lines.log
          --keys ${SRC}/tests/scripts/demo_keys.txt --linger 120
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
foreach(expected "line 5: item 4: \"8280222280\" is not a baud rate" "line 7: \"0\" is out of range"
                 "line 8: holds control characters")
  string(FIND "${err}" "${expected}" at)
  if(NOT rc EQUAL 0 OR at LESS 0)
    message(FATAL_ERROR "bad lines: standard error lacks \"${expected}\" (${rc}):\n${err}")
  endif()
endforeach()
file(READ ${OUT}/bad-lines.log transcript)
string(FIND "${transcript}" "CMD UN KIVU VIA RELAY,WIDE" at)
if(at LESS 0 OR transcript MATCHES "JUNK")
  message(FATAL_ERROR "bad lines: the path of a bad line reached the TNC:\n${transcript}")
endif()
# With the default 1800 s between packets, two minutes hold a handful of own
# position beacons, not one every periodic pass.
string(REGEX MATCHALL "TX N0CALL>KIVU[^:\n]*:[@!=]" beacons "${transcript}")
list(LENGTH beacons count)
if(count GREATER 6)
  message(FATAL_ERROR "bad lines: ${count} position beacons in two minutes:\n${transcript}")
endif()
