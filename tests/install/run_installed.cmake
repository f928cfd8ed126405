# The installed programs: `cmake --install` into a scratch DESTDIR, then the
# installed kivu's --version and a short headless run on a fresh station
# directory, which must be seeded from the installed share/kivu/ and not from
# the source tree.  Everything the run reads (key script, replay file) is
# written here, outside the source tree.
# Called by CTest with -DBUILD=<build dir> -DSRC=<source dir> -DOUT=<scratch dir>
# -DPREFIX=<install prefix> -DBINDIR=… -DDATADIR=… -DMANDIR=… (GNUInstallDirs, relative).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(root ${OUT}/root)
set(bin ${root}${PREFIX}/${BINDIR})
set(data ${root}${PREFIX}/${DATADIR}/kivu)

function(fail what)
  message(FATAL_ERROR "${what}\nstatus: ${rc}\nstdout: ${out}\nstderr: ${err}")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  fail("cmake --install failed")
endif()

# What an installation holds: the programs, the seed without configuration or
# placeholder files, the man pages, the desktop entry and its icons.
foreach(file ${bin}/kivu ${bin}/tncsim ${data}/SYSTEM/CHARS.SYS ${data}/SYSTEM/KIVUHLP.sys
             ${data}/MAPLISTS/MAPLIST.USA ${data}/MAPS/DENVER.MAP ${data}/README/START.TXT
             ${root}${PREFIX}/${MANDIR}/man1/kivu.1 ${root}${PREFIX}/${MANDIR}/man1/tncsim.1
             ${root}${PREFIX}/${DATADIR}/applications/kivu.desktop
             ${root}${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/kivu.svg
             ${root}${PREFIX}/${DATADIR}/icons/hicolor/128x128/apps/kivu.png)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "the installation lacks ${file}")
  endif()
endforeach()
# Each device simulator with its man page.
set(simulators tncsim tabletsim gpssim wxsim dfsim clustersim)
foreach(program ${simulators})
  foreach(file ${bin}/${program} ${root}${PREFIX}/${MANDIR}/man1/${program}.1)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "the installation lacks ${file}")
    endif()
  endforeach()
endforeach()
foreach(folder BAKS HSTS LOGS POS)
  if(NOT IS_DIRECTORY ${data}/${folder})
    message(FATAL_ERROR "the installed seed lacks the folder ${folder}")
  endif()
endforeach()
file(GLOB_RECURSE unwanted ${data}/*CFIG790* ${data}/*.keep ${data}/*.tx)
if(unwanted)
  message(FATAL_ERROR "the installed seed holds files a new station must not get: ${unwanted}")
endif()

foreach(program kivu ${simulators})
  execute_process(COMMAND ${bin}/${program} --version RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 30)
  if(NOT rc EQUAL 0 OR NOT out MATCHES "^${program} [0-9]+\\.[0-9]+\\.[0-9]+\n$")
    fail("the installed ${program} --version")
  endif()
endforeach()

# The first-run answers (call KD0XYZ, TNC on COM1, time zone -7), saved, with
# one station heard on the way.
file(WRITE ${OUT}/keys.txt "{wait 1}\nkd0xyz{Enter}\n{Enter}{Enter}{Enter}{Enter}{Enter}\n{Enter}-7{Enter}\n"
                           "{Enter}\n{wait 20}\n{Alt-S}S{Enter}\n{wait 2}\n")
file(WRITE ${OUT}/traffic.txt "@5 KB0AAA>KIVU,WIDE*:!3945.10N/10513.20W-Home station\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=KIVU_DATA_DIR --unset=KIVU_HOME
          ${bin}/kivu --headless --home ${OUT}/station --clock 2026-12-22T12:00:00
          --com1 sim:${OUT}/traffic.txt?tx=${OUT}/tx.log --keys ${OUT}/keys.txt --linger 5
          --shot ${OUT}/shot.png
  WORKING_DIRECTORY ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  fail("the installed kivu's headless run failed")
endif()
string(FIND "${err}" "kivu: new station directory ${OUT}/station, seeded from ${data}\n" told)
if(told LESS 0)
  fail("the new station directory was not seeded from the installed data ${data}")
endif()
string(FIND "${err}" "${SRC}/data" names_source)
if(NOT names_source LESS 0)
  fail("the installed kivu names the source tree's data ${SRC}/data")
endif()

# The seeded files are the installed ones, and the station came up: the TNC
# got the call typed and the start-up beacon went out.
foreach(file SYSTEM/CHARS.SYS SYSTEM/KIVUHLP.sys MAPLISTS/MAPLIST.USA MAPS/DENVER.MAP)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${data}/${file} ${OUT}/station/${file}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "the station's ${file} is not the installed one")
  endif()
endforeach()
file(READ ${OUT}/tx.log transcript)
foreach(expected "CMD MYCALL KD0XYZ" "TX KD0XYZ>KIVU,RELAY,WIDE:>221900zStartup.")
  string(FIND "${transcript}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the transcript lacks \"${expected}\":\n${transcript}")
  endif()
endforeach()
if(NOT EXISTS ${OUT}/station/CFIG790.KIV OR NOT EXISTS ${OUT}/shot.png)
  message(FATAL_ERROR "the installed kivu saved no configuration or wrote no shot")
endif()
