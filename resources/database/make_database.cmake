# Builds OUT from the SQL files in SQL (in order) into a fresh file, then renames
# it into place, so a failed build never leaves a half-made database behind.
set(tmp "${OUT}.tmp")
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(REMOVE "${tmp}")
foreach(f IN LISTS SQL)
  execute_process(COMMAND ${SQLITE3} -bail "${tmp}" ".read ${f}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE "${tmp}")
    message(FATAL_ERROR "sqlite3 failed on ${f}: ${err}")
  endif()
endforeach()
file(RENAME "${tmp}" "${OUT}")
