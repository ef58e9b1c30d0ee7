# Copies the shipped language and data folders beside the program, and the
# files that lie in the program's own folder (program/), so that a build runs
# like an installed program. Missing folders are skipped.
foreach(folder lan data)
  if(EXISTS "${SOURCE_DIR}/${folder}")
    file(COPY "${SOURCE_DIR}/${folder}" DESTINATION "${TARGET_DIR}")
  endif()
endforeach()
if(EXISTS "${SOURCE_DIR}/program")
  file(COPY "${SOURCE_DIR}/program/" DESTINATION "${TARGET_DIR}")
endif()
