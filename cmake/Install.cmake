# Installing: `cmake --install build [--prefix DIR]` (DESTDIR is honoured).
#   bin/                     kivu, etcher, tncsim and the other device simulators
#   share/kivu/              the seed of new station directories (data/station/:
#                            system files, maps, map lists, help texts; no configuration)
#   share/man/man1/          the man page of each program above (docs/man/)
#   share/applications/      kivu.desktop, with its icon in share/icons/hicolor/
# The installed programs find share/kivu/ beside themselves (the bin-to-data
# path below is compiled in); shared/platform/seed_location.h tells the order
# in which the data directories are tried.
include(GNUInstallDirs)

set(KIVU_INSTALLED_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/kivu)
file(RELATIVE_PATH KIVU_BIN_TO_DATA_DIR ${CMAKE_INSTALL_FULL_BINDIR} ${KIVU_INSTALLED_DATA_DIR})
if(TARGET kivu_shared)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/shared/platform/seed_location.cpp
    TARGET_DIRECTORY kivu_shared
    PROPERTIES COMPILE_DEFINITIONS
      "KIVU_INSTALLED_DATA_DIR=\"${KIVU_INSTALLED_DATA_DIR}\";KIVU_BIN_TO_DATA_DIR=\"${KIVU_BIN_TO_DATA_DIR}\"")
endif()

# The programs an operator runs, each with its man page docs/man/NAME.1; the
# simulators of the devices not built yet are installed as soon as they are.
set(KIVU_PROGRAMS kivu etcher tncsim tabletsim gpssim wxsim dfsim clustersim)
set(KIVU_MAN_PAGES "")
foreach(program ${KIVU_PROGRAMS})
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    if(EXISTS ${CMAKE_SOURCE_DIR}/docs/man/${program}.1)
      install(FILES ${CMAKE_SOURCE_DIR}/docs/man/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
      list(APPEND KIVU_MAN_PAGES "${program}=$<TARGET_FILE:${program}>")
    endif()
  endif()
endforeach()

install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/station/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kivu
        PATTERN .keep EXCLUDE)

if(TARGET kivu)
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/kivu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/kivu.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/kivu.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
endif()

# ---- Tests of what is installed ----
if(TARGET kivu)
  # Installs into a scratch DESTDIR and runs the installed kivu on a fresh
  # station directory seeded from the installed data.
  add_test(NAME installed_station
           COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSRC=${CMAKE_SOURCE_DIR}
                   -DOUT=${CMAKE_BINARY_DIR}/install-run -DPREFIX=${CMAKE_INSTALL_PREFIX}
                   -DBINDIR=${CMAKE_INSTALL_BINDIR} -DDATADIR=${CMAKE_INSTALL_DATADIR}
                   -DMANDIR=${CMAKE_INSTALL_MANDIR}
                   -P ${CMAKE_SOURCE_DIR}/tests/install/run_installed.cmake)

  # The man pages list exactly the options --help lists, and groff reads them
  # without a warning.
  find_program(KIVU_GROFF groff)
  string(JOIN "|" pages ${KIVU_MAN_PAGES})
  add_test(NAME man_pages
           COMMAND ${CMAKE_COMMAND} "-DPAGES=${pages}" -DMAN=${CMAKE_SOURCE_DIR}/docs/man
                   -DGROFF=${KIVU_GROFF} -P ${CMAKE_SOURCE_DIR}/tests/install/check_man_pages.cmake)

  find_program(KIVU_DESKTOP_FILE_VALIDATE desktop-file-validate)
  add_test(NAME desktop_entry
           COMMAND ${CMAKE_COMMAND} -DVALIDATE=${KIVU_DESKTOP_FILE_VALIDATE}
                   -DENTRY=${CMAKE_SOURCE_DIR}/data/desktop/kivu.desktop
                   -P ${CMAKE_SOURCE_DIR}/tests/install/check_desktop_entry.cmake)
endif()
