# Checks a picture's SVG source and writes its two variants for rsvg-convert: the light one (the source as
# drawn) and the dark one, whose five colours are replaced by their dark-interface partners.
# Run as: cmake -DIN=<source.svg> -DLIGHT=<out.svg> -DDARK=<out.svg> -P svg_variants.cmake
foreach(var IN ITEMS IN LIGHT DARK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "svg_variants.cmake: ${var} is not set")
  endif()
endforeach()

# light -> dark, as the image format lays down
set(palette "#333333=#d6d6d6" "#ffffff=#3a3a3a" "#8c8c8c=#9a9a9a" "#1f7ae0=#4ea1ff" "#cfe3fa=#24456b")

file(READ "${IN}" svg)
string(REGEX MATCH "<svg[^>]*>" root "${svg}")
if(NOT root)
  message(FATAL_ERROR "${IN}: not an SVG picture (no <svg> element)")
endif()
foreach(dim IN ITEMS width height)
  if(NOT root MATCHES "[ \t\r\n]${dim}=\"[0-9.]+(px)?\"")
    message(FATAL_ERROR "${IN}: the <svg> element needs a ${dim} in pixels (the picture's 1x size)")
  endif()
endforeach()

# Every colour a fill, stroke or stop names must be one of the palette's, written in lower case, so that the
# dark variant replaces it; none, transparent, inherit, currentColor and url(...) references are fine.
set(allowed)
foreach(pair IN LISTS palette)
  string(REGEX REPLACE "=.*" "" light "${pair}")
  list(APPEND allowed "${light}")
endforeach()
string(REGEX MATCHALL "(fill|stroke|stop-color|flood-color|lighting-color|color)[ \t]*(=[ \t]*\"[^\"]*\"|=[ \t]*'[^']*'|:[ \t]*[^;\"']*)" uses "${svg}")
foreach(use IN LISTS uses)
  string(REGEX REPLACE "^[a-z-]+[ \t]*[=:][ \t]*[\"']?" "" value "${use}")
  string(REGEX REPLACE "[\"' \t]+$" "" value "${value}")
  if(value STREQUAL "" OR value MATCHES "^(none|transparent|inherit|currentColor|url\\(#[^)]*\\))$")
    continue()
  endif()
  list(FIND allowed "${value}" at)
  if(at EQUAL -1)
    string(JOIN " " names ${allowed})
    message(FATAL_ERROR "${IN}: the colour \"${value}\" (in ${use}) is not one of the palette's: ${names}")
  endif()
endforeach()

set(dark "${svg}")
foreach(pair IN LISTS palette)
  string(REGEX REPLACE "=.*" "" light "${pair}")
  string(REGEX REPLACE ".*=" "" darkColor "${pair}")
  string(REPLACE "${light}" "${darkColor}" dark "${dark}")
endforeach()

file(WRITE "${LIGHT}" "${svg}")
file(WRITE "${DARK}" "${dark}")
