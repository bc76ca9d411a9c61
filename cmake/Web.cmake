# Link settings of the web bundle (emscripten): WebGL 2, GLFW and OpenAL
# from the toolchain, the assets and the fonts in the preloaded data file.
set(TT_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(TT_WEB_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf)

# The renderer bakes only these code points (render/font_face.cpp: printable
# ASCII, Latin-1 and the dotted capital I), so the web data file carries the
# fonts cut down to them: the full faces were 97% of it. fontTools does the
# cutting (Debian's python3-fonttools); without it the full faces go in.
set(TT_WEB_GLYPHS "U+0020-007E,U+00A0-00FF,U+0130")
set(TT_FONT_SUBSET_COMMAND "")
find_program(TT_PYFTSUBSET pyftsubset)
if(TT_PYFTSUBSET)
  set(TT_FONT_SUBSET_COMMAND ${TT_PYFTSUBSET})
else()
  foreach(python /usr/bin/python3 python3)
    execute_process(COMMAND ${python} -c "import fontTools.subset" RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_QUIET)
    if(status EQUAL 0)
      set(TT_FONT_SUBSET_COMMAND ${python} -m fontTools.subset)
      break()
    endif()
  endforeach()
endif()

set(TT_WEB_FONT_FILES "")
if(TT_FONT_SUBSET_COMMAND)
  set(TT_WEB_FONT_DIR ${CMAKE_BINARY_DIR}/web-fonts)
  foreach(font ${TT_WEB_FONTS})
    add_custom_command(OUTPUT ${TT_WEB_FONT_DIR}/${font}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${TT_WEB_FONT_DIR}
      COMMAND ${TT_FONT_SUBSET_COMMAND} ${TT_FONT_DIR}/${font} --unicodes=${TT_WEB_GLYPHS}
              --layout-features= --no-hinting --desubroutinize --notdef-outline --name-IDs=1,2
              --drop-tables+=kern,GPOS,GSUB,GDEF,FFTM --output-file=${TT_WEB_FONT_DIR}/${font}
      DEPENDS ${TT_FONT_DIR}/${font}
      COMMENT "Cutting ${font} down to the glyphs the game draws"
      VERBATIM)
    list(APPEND TT_WEB_FONT_FILES ${TT_WEB_FONT_DIR}/${font})
  endforeach()
  add_custom_target(web_fonts DEPENDS ${TT_WEB_FONT_FILES})
  add_dependencies(threadtill web_fonts)
  set_property(TARGET threadtill APPEND PROPERTY LINK_DEPENDS ${TT_WEB_FONT_FILES})
else()
  message(WARNING "fontTools (python3-fonttools) not found: the web bundle carries the full fonts")
  set(TT_WEB_FONT_DIR ${TT_FONT_DIR})
endif()

set(TT_WEB_FONT_PRELOADS "")
foreach(font ${TT_WEB_FONTS})
  list(APPEND TT_WEB_FONT_PRELOADS "SHELL:--preload-file ${TT_WEB_FONT_DIR}/${font}@/fonts/${font}")
endforeach()

target_link_options(threadtill PRIVATE
  -sUSE_GLFW=3 -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sENVIRONMENT=web
  # threadtill.js.symbols (beside the build, not in the bundle) names what
  # made it into the wasm: how stream or locale code is caught creeping in.
  --emit-symbol-map
  -lopenal
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  ${TT_WEB_FONT_PRELOADS})
target_compile_definitions(threadtill PRIVATE TT_WEB=1)

# The game logic (stations, characters, saves, JSON) is a small share of a
# frame next to drawing, so the web build compiles it for size: the download
# shrinks by a fifth while the renderer keeps full speed.
target_compile_options(ttgame PRIVATE -Os)
