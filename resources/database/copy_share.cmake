# Copies the program's data folder into the build tree: help topics into
# help/, and the files of resources/program/ (defaults of the settings) beside it.
file(MAKE_DIRECTORY "${OUT}/help")
if(EXISTS "${SRC}/help")
  file(COPY "${SRC}/help/" DESTINATION "${OUT}/help")
endif()
if(EXISTS "${SRC}/program")
  file(COPY "${SRC}/program/" DESTINATION "${OUT}")
endif()
