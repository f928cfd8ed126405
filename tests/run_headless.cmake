# Whole-program runs of the built kivu: a headless run of the demo station (a
# station directory set up with the demo's configuration, data/demo/) that
# quits through the quit sequence against the built-in TNC emulator, and a key
# script that must be refused.
# Called by CTest with -DKIVU=<binary> -DSRC=<source dir> -DOUT=<scratch dir>.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${SRC}/data/demo/DEMOTRAF.TXT DESTINATION ${OUT})
file(COPY ${SRC}/data/demo/CFIG790.KIV DESTINATION ${OUT}/home)

execute_process(
  COMMAND ${KIVU} --headless --home ${OUT}/home --clock 2026-12-22T12:00:00
          --com1 sim:${OUT}/DEMOTRAF.TXT?tx=${OUT}/tx.log
          --keys ${SRC}/tests/scripts/quit_keys.txt --linger 60 --shot ${OUT}/shot.png
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed (${rc}): ${err}")
endif()

# The screenshot is a 640x350 PNG (width and height in the IHDR chunk).
file(READ ${OUT}/shot.png header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "000002800000015e")
  message(FATAL_ERROR "shot.png is not a 640x350 PNG: ${header}")
endif()

# The station directory was seeded around the demo's configuration, and the
# quit handed the TNC back: command mode, the beacon text every 20 minutes,
# the restore file and AUTOLF.
if(NOT IS_DIRECTORY ${OUT}/home/SYSTEM OR NOT IS_DIRECTORY ${OUT}/home/BAKS)
  message(FATAL_ERROR "the station directory was not seeded")
endif()
file(READ ${OUT}/tx.log transcript)
foreach(expected "CMD B E 120" "CMD BEACON EVERY 0" "CMD UNPROTO CQ" "CMD AUTOLF ON")
  string(FIND "${transcript}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "transcript lacks \"${expected}\":\n${transcript}")
  endif()
endforeach()

# At start the TNC was initialised, in this order: the command file's lines
# (its comments left out), UNPROTO with the path, MYCALL, the alias, converse.
set(previous -1)
foreach(expected "CMD MONITOR ON" "CMD DIGIPEAT ON" "CMD UN KIVU VIA RELAY,WIDE" "CMD MYCALL N0CALL"
                 "CMD MYA RELAY" "CMD conv")
  string(FIND "${transcript}" "${expected}" at)
  if(at LESS_EQUAL previous)
    message(FATAL_ERROR "the initialisation lacks \"${expected}\" in its place:\n${transcript}")
  endif()
  set(previous ${at})
endforeach()
string(FIND "${transcript}" "CMD *" comment_at)
if(NOT comment_at LESS 0)
  message(FATAL_ERROR "a comment line of the command file reached the TNC:\n${transcript}")
endif()

# Ten simulated minutes of the demo station with no keys: it keeps running and
# ends by itself after its linger time.
execute_process(
  COMMAND ${KIVU} --headless --home ${OUT}/home --clock 2026-12-22T23:55:00
          --com1 sim:${OUT}/DEMOTRAF.TXT?tx=${OUT}/tx2.log --keys ${SRC}/tests/scripts/demo_keys.txt
          --linger 570 --shot ${OUT}/ten_minutes.png
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/ten_minutes.png)
  message(FATAL_ERROR "ten simulated minutes of the demo station failed (${rc}): ${err}")
endif()

# The demo traffic holds a message to the own call, numbered 1: it was
# acknowledged at once in today's message form, through the TNC in converse mode.
file(READ ${OUT}/tx2.log transcript)
string(FIND "${transcript}" "TX N0CALL>KIVU,RELAY,WIDE::KB0AAA   :ack1" at)
if(at LESS 0)
  message(FATAL_ERROR "the demo message was not acknowledged:\n${transcript}")
endif()

# The demo station sent its status beacon and its position beacon.
if(NOT transcript MATCHES "TX N0CALL>KIVU[^:\n]*:>[^\n]")
  message(FATAL_ERROR "the demo station sent no status beacon:\n${transcript}")
endif()
if(NOT transcript MATCHES "TX N0CALL>KIVU[^:\n]*:@[0-9]+z[0-9]")
  message(FATAL_ERROR "the demo station sent no position beacon:\n${transcript}")
endif()

# A key script naming an unknown key is refused at start with its line and column.
file(WRITE ${OUT}/bad_keys.txt "abc\nde{Nonsense}f\n")
execute_process(
  COMMAND ${KIVU} --headless --home ${OUT}/home --keys ${OUT}/bad_keys.txt
  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 30)
if(rc EQUAL 0 OR NOT err MATCHES "line 2, column 3")
  message(FATAL_ERROR "a bad key script was not refused with its place (${rc}): ${err}")
endif()
