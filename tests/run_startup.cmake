# What the built programs say at start: --version and --help, a missing
# replay file refused without a stray transcript, the warning when no serial
# device is given, the path of a new pseudo-terminal, and no sound-library
# noise from a window run without a sound card.
# Called by CTest with -DKIVU=<binary> -DTNCSIM=<binary> -DWINDOW=<ON|OFF> -DOUT=<scratch dir>.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/no_keys.txt "")

function(fail what)
  message(FATAL_ERROR "${what}\nstatus: ${rc}\nstdout: ${out}\nstderr: ${err}")
endfunction()

# --version and --help print and end with status 0.
foreach(program kivu tncsim)
  if(program STREQUAL kivu)
    set(binary ${KIVU})
  else()
    set(binary ${TNCSIM})
  endif()
  execute_process(COMMAND ${binary} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^${program} [0-9]+\\.[0-9]+\\.[0-9]+\n$")
    message(FATAL_ERROR "${program} --version (${rc}): ${out}${err}")
  endif()
  execute_process(COMMAND ${binary} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "usage: ${program}" OR NOT out MATCHES "--version")
    message(FATAL_ERROR "${program} --help (${rc}): ${out}${err}")
  endif()
endforeach()

# A replay file that is not there: a clear message, a failing status, and no
# transcript beside the missing path.
execute_process(
  COMMAND ${KIVU} --headless --home ${OUT}/home --clock 2026-12-22T12:00:00 --com1 sim:${OUT}/missing.log
          --keys ${OUT}/no_keys.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(rc EQUAL 0 OR NOT err MATCHES "no replay file ${OUT}/missing.log")
  fail("kivu took a missing replay file")
endif()
if(EXISTS ${OUT}/missing.log.tx)
  message(FATAL_ERROR "kivu wrote a transcript beside the missing replay file")
endif()
execute_process(COMMAND ${TNCSIM} --tcp 1 ${OUT}/missing.log
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(rc EQUAL 0 OR NOT err MATCHES "no replay file")
  fail("tncsim took a missing replay file")
endif()
if(EXISTS ${OUT}/missing.log.tx)
  message(FATAL_ERROR "tncsim wrote a transcript beside the missing replay file")
endif()

# No serial device at all is worth a warning; the run itself is fine.
execute_process(
  COMMAND ${KIVU} --headless --home ${OUT}/home --clock 2026-12-22T12:00:00 --keys ${OUT}/no_keys.txt
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT err MATCHES "no serial device given \\(--com1")
  fail("no warning without a serial device")
endif()

# A new pseudo-terminal's path goes to standard error, for the other program.
if(EXISTS /dev/ptmx)
  execute_process(
    COMMAND ${KIVU} --headless --home ${OUT}/home --clock 2026-12-22T12:00:00 --com1 pty --keys ${OUT}/no_keys.txt
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0 OR NOT err MATCHES "kivu: COM1: pty: open /dev/pts/[0-9]+\n")
    fail("the pty path was not told")
  endif()
endif()

# A window run where no sound card answers: one line says the speaker is
# silent, and nothing of the sound library's own messages comes through.
# (What the sound library keeps at exit is not ours to free: a sanitizer
# build does not look for leaks in this run.)
if(WINDOW)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ASAN_OPTIONS=detect_leaks=0
            ${KIVU} --home ${OUT}/home --clock 2026-12-22T12:00:00 --com1 pty --keys ${OUT}/no_keys.txt
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT rc EQUAL 0)
    fail("the window run failed")
  endif()
  if(err MATCHES "ALSA")
    fail("the sound library spoke on standard error")
  endif()
  string(REGEX REPLACE "[^\n]*\n" "" unfinished "${err}")
  if(NOT unfinished STREQUAL "")
    fail("a line on standard error has no line end")
  endif()
endif()
