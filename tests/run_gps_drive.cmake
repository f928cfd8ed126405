# The demo station with a GPS on port 2: gpssim drives the demo route and its
# sentences, led by their times, are replayed on the simulated clock by the
# built-in emulator on port 2.  The own station follows the vehicle: its
# position beacons carry the new positions, and the screenshot shows it moved.
# Called by CTest with -DKIVU=<binary> -DGPSSIM=<binary> -DSRC=<source dir> -DOUT=<scratch dir>.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/home)
file(COPY ${SRC}/data/demo/DEMOTRAF.TXT DESTINATION ${OUT})
# The demo's configuration with "GPS on port 2" (its tenth line: -1,"COM2:").
file(READ ${SRC}/data/demo/CFIG790.KIV config)
string(REGEX REPLACE "\n 0,\"NONE\"(\r?)\n" "\n-1,\"COM2:\"\\1\n" config "${config}")
if(NOT config MATCHES "\n-1,\"COM2:\"")
  message(FATAL_ERROR "the demo configuration has no port-2 line to set")
endif()
file(WRITE ${OUT}/home/CFIG790.KIV "${config}")

execute_process(
  COMMAND ${GPSSIM} --stdout --timed --route ${SRC}/tools/gpssim/demo_route.txt --speed 60
          --start 2026-12-22T19:00:00 --seconds 900
  OUTPUT_FILE ${OUT}/drive.log RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gpssim failed (${rc}): ${err}")
endif()

execute_process(
  COMMAND ${KIVU} --headless --home ${OUT}/home --clock 2026-12-22T12:00:00
          --com1 sim:${OUT}/DEMOTRAF.TXT?tx=${OUT}/tx.log --com2 sim:${OUT}/drive.log?tx=${OUT}/gps.tx
          --keys ${SRC}/tests/scripts/demo_keys.txt --linger 840 --shot ${OUT}/drive.png
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/drive.png)
  message(FATAL_ERROR "the drive of the demo station failed (${rc}): ${err}")
endif()
file(READ ${OUT}/drive.png header LIMIT 24 HEX)
string(SUBSTRING "${header}" 32 16 size)
if(NOT size STREQUAL "000002800000015e")
  message(FATAL_ERROR "drive.png is not a 640x350 PNG: ${header}")
endif()

# Every own position beacon carries a position from the GPS ("/KIVU" and a
# fix text), none the configured spot, and no two the same: the vehicle drove on.
file(STRINGS ${OUT}/tx.log beacons REGEX "TX N0CALL>KIVU[^:]*:@")
list(LENGTH beacons count)
if(count LESS 2)
  file(READ ${OUT}/tx.log transcript)
  message(FATAL_ERROR "fewer than two position beacons:\n${transcript}")
endif()
set(seen "")
foreach(beacon IN LISTS beacons)
  if(NOT beacon MATCHES ":@[0-9][0-9][0-9][0-9][0-9][0-9]z([0-9][0-9][0-9][0-9]\\.[0-9][0-9][NS]/[0-9]+\\.[0-9][0-9][EW])-[0-9][0-9][0-9]/[0-9][0-9][0-9]/KIVU/good (RMC|GGA) F")
    message(FATAL_ERROR "a position beacon without a GPS fix: ${beacon}")
  endif()
  set(position ${CMAKE_MATCH_1})
  if(position STREQUAL "3944.50N/10459.20W")
    message(FATAL_ERROR "a position beacon from the configured spot: ${beacon}")
  endif()
  list(FIND seen ${position} at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "two position beacons from the same spot ${position}")
  endif()
  list(APPEND seen ${position})
endforeach()
# The drive goes north-west from Denver towards Boulder: the last beacon lies
# north of the start.
list(GET seen -1 last)
string(SUBSTRING "${last}" 0 7 last_lat)
if(last_lat LESS_EQUAL 3944.50)
  message(FATAL_ERROR "the last beacon ${last} is not north of the start")
endif()
