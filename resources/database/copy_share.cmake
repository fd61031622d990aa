# Copies the program's data folder into the build tree: help topics into
# help/, the training's narration files into mp3/, and the files of
# resources/program/ (defaults of the settings) beside them.
file(MAKE_DIRECTORY "${OUT}/help")
if(EXISTS "${SRC}/help")
  file(COPY "${SRC}/help/" DESTINATION "${OUT}/help")
endif()
if(EXISTS "${SRC}/mp3")
  file(COPY "${SRC}/mp3/" DESTINATION "${OUT}/mp3")
endif()
if(EXISTS "${SRC}/program")
  file(COPY "${SRC}/program/" DESTINATION "${OUT}")
endif()
