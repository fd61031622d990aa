# Builds OUT into a fresh file: the files of the first delivered database (SQL,
# in name order), then every migration (MIGRATIONS, in order), just as the
# program upgrades an older file, then a VACUUM so the delivered file has no
# free pages. The file is renamed into place only when all of it worked, so a
# failed build never leaves a half-made database behind.
set(tmp "${OUT}.tmp")
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(REMOVE "${tmp}")
foreach(f IN LISTS SQL MIGRATIONS)
  execute_process(COMMAND ${SQLITE3} -bail "${tmp}" ".read ${f}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE "${tmp}")
    message(FATAL_ERROR "sqlite3 failed on ${f}: ${err}")
  endif()
endforeach()
execute_process(COMMAND ${SQLITE3} -bail "${tmp}" "VACUUM" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "sqlite3 failed on VACUUM: ${err}")
endif()
file(RENAME "${tmp}" "${OUT}")
