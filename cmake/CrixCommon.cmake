# Shared build settings of every deliverable.

function(crix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

if(CRIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A call from one of our libraries to a function of its own goes straight
# to it, as within Qt's libraries: the dynamic loader then looks up only the
# names a library takes from another, which the program pays for at every
# start.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")

# Our libraries and programs are mapped as two pieces (code with its
# read-only data, and the writable data) rather than four: fewer mappings
# and page faults for the loader at every start.
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-z,noseparate-code")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,-z,noseparate-code")

# The program loads at start only the libraries its first page needs; a
# library of ours is marked as needing another only when it uses it, so a
# library on the link line for the sake of the headers (Qt Pdf on the GUI
# library's interface) is not loaded with it.
function(crix_link_as_needed target)
  target_link_options(${target} PRIVATE -Wl,--as-needed)
endfunction()

# Version marker: every binary carries one string the version list of the tools
# part reads back from the file.
set(CRIX_VERSION_STRING "${PROJECT_VERSION}")

# Decodes an interface picture at build time (cmake/tools/rawimage.cpp).
add_executable(crix_rawimage ${CMAKE_CURRENT_LIST_DIR}/tools/rawimage.cpp)
target_link_libraries(crix_rawimage PRIVATE Qt6::Gui)
# Renders the program's icon at one size (cmake/tools/rendericon.cpp).
add_executable(crix_rendericon ${CMAKE_CURRENT_LIST_DIR}/tools/rendericon.cpp)
target_link_libraries(crix_rendericon PRIVATE Qt6::Gui Qt6::Svg)

# Embeds resources/<module>/ (string table, figures, images) into a target under
# the prefix ":/<module>". The resource base name is unique per call, because two
# resource files of one base name in two shared objects hide one another.
function(crix_module_resources target module)
  set(options)
  set(oneValue FOLDER)
  cmake_parse_arguments(ARG "${options}" "${oneValue}" "" ${ARGN})
  if(NOT ARG_FOLDER)
    set(ARG_FOLDER ${module})
  endif()
  set(base ${CMAKE_SOURCE_DIR}/resources/${ARG_FOLDER})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${base} ${base}/*)
  list(FILTER files EXCLUDE REGEX "(^|/)(README|CMakeLists)")
  # The pictures go in decoded (<name>.pixels): decoding PNGs at start cost
  # the program more than anything else it draws. The interface pictures
  # (images/) are small and shown at once, and stay uncompressed; the page
  # figures are many and large, and are compressed (smaller than the PNGs,
  # and quicker to unpack than a PNG is to decode).
  set(pictures ${files})
  list(FILTER pictures INCLUDE REGEX "^(images|figures)/[^/]+\\.png$")
  list(FILTER files EXCLUDE REGEX "^(images|figures)/[^/]+\\.png$")
  if(files)
    list(TRANSFORM files PREPEND ${base}/)
    qt_add_resources(${target} "res_${target}_${ARG_FOLDER}"
      PREFIX "/${module}"
      BASE ${base}
      FILES ${files})
  endif()
  set(rawbase ${CMAKE_CURRENT_BINARY_DIR}/pixels_${target}_${ARG_FOLDER})
  # The figure on the page shown at start is stored as it is, as the
  # interface pictures are: it is then shown from the library's own pages
  # rather than unpacked into fresh memory at every start.
  set(first_page_figures figures/FIG0100.png)
  # The pictures a window shows only as pixmaps (its labels' pictures, tree
  # and tool button icons) are stored premultiplied, as a pixmap holds them
  # (rawimage --pixmap): the window shows the library's own rows rather than
  # converting each picture into fresh memory at every start. Pictures a
  # control reads as an image (the part buttons' glyphs) keep the PNG's form.
  set(pixmap_pictures "^$")
  if(module STREQUAL "crix")
    set(pixmap_pictures "^images/(iPart[1-5]|iHarbex40|iFooterLogo|ImageList1_[0-9]+)\\.png$")
  elseif(module STREQUAL "crix_part1")
    set(pixmap_pictures "^images/")
  endif()
  set(stored)
  set(packed)
  foreach(png IN LISTS pictures)
    string(REGEX REPLACE "\\.png$" ".pixels" raw ${png})
    get_filename_component(kind ${png} DIRECTORY)
    set(form)
    if(png MATCHES "${pixmap_pictures}")
      set(form --pixmap)
    endif()
    add_custom_command(OUTPUT ${rawbase}/${raw}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${rawbase}/${kind}
      # In the sanitizer build the tool is built with them too; what Qt
      # keeps until the process ends is no fault of the picture's.
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
              $<TARGET_FILE:crix_rawimage> ${form} ${base}/${png} ${rawbase}/${raw}
      DEPENDS ${base}/${png} crix_rawimage
      VERBATIM)
    if(kind STREQUAL "images" OR (module STREQUAL "crix_part1" AND png IN_LIST first_page_figures))
      list(APPEND stored ${rawbase}/${raw})
    else()
      list(APPEND packed ${rawbase}/${raw})
    endif()
  endforeach()
  if(stored)
    qt_add_resources(${target} "res_${target}_${ARG_FOLDER}_images"
      PREFIX "/${module}"
      BASE ${rawbase}
      OPTIONS -no-compress
      FILES ${stored})
  endif()
  if(packed)
    qt_add_resources(${target} "res_${target}_${ARG_FOLDER}_figures"
      PREFIX "/${module}"
      BASE ${rawbase}
      FILES ${packed})
  endif()
endfunction()

# A version marker compiled into a binary.
function(crix_version_marker target)
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.cpp)
  file(WRITE ${src}.in "extern \"C\" __attribute__((used)) const char crix_version_marker_${target}[] = \"CRIX-VERSION:${target}:${CRIX_VERSION_STRING}\";\n")
  configure_file(${src}.in ${src} COPYONLY)
  target_sources(${target} PRIVATE ${src})
endfunction()

# A part library (training, guided analysis, plan generation, appendices,
# tools): every source of the calling folder, built on the shared controls and
# the platform GUI, with its module name, its resources (resources/<target>/)
# and its version marker. The list of sources is left in <target>_SOURCES for
# the caller. Extra libraries follow PUBLIC or PRIVATE as in
# target_link_libraries.
function(crix_part_library target)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} SHARED ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC CRIX2 crixgui ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  target_compile_definitions(${target} PRIVATE CRIX_MODULE="${target}")
  crix_module_resources(${target} ${target})
  crix_warnings(${target})
  crix_version_marker(${target})
  crix_link_as_needed(${target})
  set(${target}_SOURCES ${sources} PARENT_SCOPE)
endfunction()
