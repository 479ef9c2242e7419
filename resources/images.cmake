# The plug-in's pictures, from their SVG sources to the resources compiled into the plug-in.
#
# qor_image_resources(<library> LISTS <file.images>... SOURCES <folder> OUTPUT <folder>)
#
# Reads the image lists (format below) when CMake configures, and makes, at build time:
#   - for each SVG source it uses, a checked light copy and a dark copy (resources/svg_variants.cmake);
#   - each listed PNG, with rsvg-convert at the zoom of its place (1, 1.5, 2, 3, 4), light or dark;
#   - the "IDTOFILE" text, one "<id> <file name>" line per id;
#   - the static library <library>, defining qor::pluginResources() with IDTOFILE and every PNG.
# Only what a change touches is made again: editing one SVG renders that picture's PNGs and packs again.
#
# A list line is "<source> <fileBase> <id>..." with one id (one picture for every scale and theme), six (light
# 1x, 1.5x, 2x, dark 1x, 1.5x, 2x) or ten (light 1x, 1.5x, 2x, 3x, 4x, then dark); 0 = not supplied; "#" starts
# a comment. The 1x file is <fileBase>.png, the others end in @3to2x, @2x, @3x, @4x; the dark ones put "Dark"
# after the base, or where the base has a "|" ("xformX|Over": xformXOver.png, xformXDarkOver.png).

find_program(QOR_RSVG_CONVERT rsvg-convert REQUIRED)

if(NOT TARGET qor_pack_resources)
  add_executable(qor_pack_resources ${CMAKE_SOURCE_DIR}/resources/pack_resources.cpp)
  target_link_libraries(qor_pack_resources PRIVATE qor_warnings)
endif()

# The scale suffixes of the ten places, light then dark.
set(_QOR_IMAGE_ZOOMS 1 1.5 2 3 4 1 1.5 2 3 4)
set(_QOR_IMAGE_SUFFIXES "" "@3to2x" "@2x" "@3x" "@4x" "" "@3to2x" "@2x" "@3x" "@4x")

function(qor_image_resources library)
  cmake_parse_arguments(ARG "" "SOURCES;OUTPUT" "LISTS" ${ARGN})
  if(NOT ARG_SOURCES OR NOT ARG_OUTPUT)
    message(FATAL_ERROR "qor_image_resources(${library}): give SOURCES and OUTPUT (and the LISTS, if any)")
  endif()
  set(out ${ARG_OUTPUT})
  file(MAKE_DIRECTORY ${out}/svg ${out}/png)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_LISTS})

  set(ids)          # every id listed
  set(idLines)      # "<id> <file>" per id
  set(files)        # every PNG file name
  set(sources)      # every SVG source used
  set(pngs)         # every PNG path
  foreach(list IN LISTS ARG_LISTS)
    file(READ ${list} text)
    # Semicolons separate CMake list items; a list line holds none outside comments.
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\r" "" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(lineNo 0)
    foreach(line IN LISTS lines)
      math(EXPR lineNo "${lineNo} + 1")
      set(where "${list}:${lineNo}")
      string(FIND "${line}" "#" hash)
      if(NOT hash EQUAL -1)
        string(SUBSTRING "${line}" 0 ${hash} line)
      endif()
      string(REGEX MATCHALL "[^ \t]+" words "${line}")
      list(LENGTH words count)
      if(count EQUAL 0)
        continue()
      endif()
      if(NOT (count EQUAL 3 OR count EQUAL 8 OR count EQUAL 12))
        math(EXPR given "${count} - 2")
        message(FATAL_ERROR "${where}: a line is \"<source> <fileBase> <id>...\" with 1, 6 or 10 ids, not ${given}")
      endif()
      list(POP_FRONT words source base)
      if(NOT source MATCHES "^[A-Za-z0-9_.-]+$")
        message(FATAL_ERROR "${where}: \"${source}\" is not a source name (letters, digits, '_', '-', '.')")
      endif()
      if(NOT EXISTS ${ARG_SOURCES}/${source}.svg)
        message(FATAL_ERROR "${where}: there is no ${ARG_SOURCES}/${source}.svg")
      endif()
      if(NOT base MATCHES "^[A-Za-z0-9_-]+(\\|[A-Za-z0-9_-]+)?$")
        message(FATAL_ERROR "${where}: \"${base}\" is not a file base (letters, digits, '_', '-', one '|' where \"Dark\" goes)")
      endif()
      string(FIND "${base}" "|" bar)
      if(bar EQUAL -1)
        set(head "${base}")
        set(tail "")
      else()
        string(SUBSTRING "${base}" 0 ${bar} head)
        math(EXPR after "${bar} + 1")
        string(SUBSTRING "${base}" ${after} -1 tail)
      endif()
      # The places the ids stand for, as indexes into the ten.
      if(count EQUAL 3)
        set(places 0)
      elseif(count EQUAL 8)
        set(places 0 1 2 5 6 7)
      else()
        set(places 0 1 2 3 4 5 6 7 8 9)
      endif()
      list(GET words 0 first)
      if(first EQUAL 0)
        message(FATAL_ERROR "${where}: the light 1x id is 0; every picture has its 1x one")
      endif()
      set(lineIds)
      foreach(id place IN ZIP_LISTS words places)
        if(NOT id MATCHES "^[0-9]+$")
          message(FATAL_ERROR "${where}: \"${id}\" is not an id")
        endif()
        if(id EQUAL 0)
          continue()
        endif()
        if(id IN_LIST lineIds)
          message(FATAL_ERROR "${where}: id ${id} is given twice; give 0 for a scale the picture does not supply")
        endif()
        if(id IN_LIST ids)
          get_property(before GLOBAL PROPERTY _QOR_IMAGE_ID_${library}_${id})
          message(FATAL_ERROR "${where}: id ${id} is listed already, at ${before}")
        endif()
        set_property(GLOBAL PROPERTY _QOR_IMAGE_ID_${library}_${id} "${where}")
        list(APPEND lineIds ${id})
        list(APPEND ids ${id})
        list(GET _QOR_IMAGE_ZOOMS ${place} zoom)
        list(GET _QOR_IMAGE_SUFFIXES ${place} suffix)
        if(place LESS 5)
          set(name "${head}${tail}${suffix}.png")
          set(variant "${out}/svg/${source}.svg")
        else()
          set(name "${head}Dark${tail}${suffix}.png")
          set(variant "${out}/svg/${source}.dark.svg")
        endif()
        if(name IN_LIST files)
          message(FATAL_ERROR "${where}: the file ${name} is made by an earlier line already")
        endif()
        list(APPEND files "${name}")
        list(APPEND idLines "${id} ${name}")
        add_custom_command(OUTPUT ${out}/png/${name}
          COMMAND ${QOR_RSVG_CONVERT} --zoom ${zoom} --output ${out}/png/${name} ${variant}
          DEPENDS ${variant}
          COMMENT "Rendering ${name}"
          VERBATIM)
        list(APPEND pngs ${out}/png/${name})
      endforeach()
      if(NOT source IN_LIST sources)
        list(APPEND sources ${source})
        add_custom_command(OUTPUT ${out}/svg/${source}.svg ${out}/svg/${source}.dark.svg
          COMMAND ${CMAKE_COMMAND} -DIN=${ARG_SOURCES}/${source}.svg -DLIGHT=${out}/svg/${source}.svg
                  -DDARK=${out}/svg/${source}.dark.svg -P ${CMAKE_SOURCE_DIR}/resources/svg_variants.cmake
          DEPENDS ${ARG_SOURCES}/${source}.svg ${CMAKE_SOURCE_DIR}/resources/svg_variants.cmake
          VERBATIM)
      endif()
    endforeach()
  endforeach()

  list(SORT idLines COMPARE NATURAL)
  list(JOIN idLines "\n" idText)
  # Rewritten only when it changes, so that configuring again does not pack again.
  set(oldText "")
  if(EXISTS ${out}/IDTOFILE)
    file(READ ${out}/IDTOFILE oldText)
  endif()
  if(NOT oldText STREQUAL "${idText}\n")
    file(WRITE ${out}/IDTOFILE "${idText}\n")
  endif()

  add_custom_command(OUTPUT ${out}/resources.cpp
    COMMAND qor_pack_resources ${out}/IDTOFILE ${out}/png ${out}/resources.cpp
    DEPENDS qor_pack_resources ${out}/IDTOFILE ${pngs}
    COMMENT "Packing the pictures of ${library}"
    VERBATIM)
  add_library(${library} STATIC ${out}/resources.cpp)
  target_include_directories(${library} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${library} PRIVATE qor_warnings)
  # Pictures are long literals; the compiler takes them whole.
  target_compile_options(${library} PRIVATE -Wno-overlength-strings)
endfunction()
