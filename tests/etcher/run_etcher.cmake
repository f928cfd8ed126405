# Whole-program runs of the built etcher: a headless run that loads a bundled
# map, saves a copy, views the map list and quits; a run whose script ends at
# a prompt; command lines etcher must refuse; and a run that traces a road
# from a replayed digitizer tablet.
# Called by CTest with -DETCHER=<binary> -DSRC=<source dir> -DOUT=<scratch dir>.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

execute_process(
  COMMAND ${ETCHER} --headless --home ${OUT}/home --clock 2026-12-22T12:00:00
          --keys ${SRC}/tests/etcher/scripts/load_save_quit.txt --shot ${OUT}/shot.png
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed (${rc}): ${err}")
endif()
foreach(shot map.png maplist.png files_open.png not_yet.png shot.png)
  file(READ ${OUT}/${shot} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 size)
  if(NOT size STREQUAL "000002800000015e")
    message(FATAL_ERROR "${shot} is not a 640x350 PNG: ${header}")
  endif()
endforeach()

# The copy is the bundled map saved Compressed: the same header and points.
file(READ ${OUT}/home/MAPS/COPY.map copy LIMIT 400)
file(READ ${SRC}/data/station/MAPS/DENVER.MAP original LIMIT 400)
if(NOT copy STREQUAL original)
  message(FATAL_ERROR "COPY.map does not begin as DENVER.MAP does")
endif()
file(GLOB leftovers ${OUT}/home/MAPS/.kivu-write.*)
if(leftovers)
  message(FATAL_ERROR "a save left its temporary file: ${leftovers}")
endif()

# A script that ends at the load prompt ends the run, with status 0.
file(WRITE ${OUT}/short.txt "x\nden")
execute_process(
  COMMAND ${ETCHER} --headless --home ${OUT}/home --keys ${OUT}/short.txt --linger 5
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a short script failed (${rc}): ${err}")
endif()

# The station program's switches are refused (the digitizer takes COM1 or
# COM2 only).
foreach(switch "/B" "--com3;pty" "/ABC")
  execute_process(COMMAND ${ETCHER} --headless --home ${OUT}/home ${switch}
                  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "${switch} was not refused (${rc}): ${err}")
  endif()
endforeach()

# A tablet on COM1 (the built-in tablet: device replaying its records): the
# set-up with its two reference points, a red road begun with button 1 at the
# map's centre and two points added, saved in the normal encoding.
execute_process(
  COMMAND ${ETCHER} --headless --home ${OUT}/home --clock 2026-12-22T12:00:00
          --com1 tablet:${SRC}/tests/etcher/scripts/tablet_trace.tab
          --keys ${SRC}/tests/etcher/scripts/tablet_trace.txt
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the tablet run failed (${rc}): ${err}")
endif()
file(READ ${OUT}/home/MAPS/COTAB.map traced)
string(REGEX MATCH "\n 4 ,Red Rd\r?\n1418,897\r?\n1608,897\r?\n1780,1069\r?\n" road "${traced}")
if(NOT road)
  message(FATAL_ERROR "COTAB.map lacks the traced road")
endif()
