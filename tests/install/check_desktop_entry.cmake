# The desktop entry is valid by desktop-file-validate and starts kivu.
# Called by CTest with -DVALIDATE=<desktop-file-validate or empty> -DENTRY=<kivu.desktop>.
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is not installed (scripts/install-deps.sh installs desktop-file-utils)")
endif()
execute_process(COMMAND ${VALIDATE} ${ENTRY} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate ${ENTRY} (${rc}):\n${out}${err}")
endif()
file(STRINGS ${ENTRY} exec REGEX "^Exec=")
file(STRINGS ${ENTRY} icon REGEX "^Icon=")
if(NOT exec STREQUAL "Exec=kivu" OR NOT icon STREQUAL "Icon=kivu")
  message(FATAL_ERROR "the desktop entry does not start kivu with its icon: ${exec} ${icon}")
endif()
