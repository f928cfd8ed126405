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
