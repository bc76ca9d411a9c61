# Link settings of the web bundle (emscripten): WebGL 2, GLFW and OpenAL
# from the toolchain, the assets and the baked UI atlas in the preloaded data file.
set(TT_FONT_DIR /usr/share/fonts/truetype/dejavu)
set(TT_WEB_FONTS DejaVuSans.ttf DejaVuSans-Bold.ttf)

# The UI atlas (sprites and both font weights) is baked here, by the game's
# own code compiled for node, and shipped in the data file: the page then
# draws its first frame without rasterising a glyph, and the fonts stay out
# of the download.
find_program(TT_NODE node REQUIRED)
add_executable(ui_atlas_bake ${CMAKE_SOURCE_DIR}/tools/ui_atlas_bake.cpp
  ${CMAKE_SOURCE_DIR}/src/render/atlas_image.cpp ${CMAKE_SOURCE_DIR}/src/render/sprite_atlas.cpp
  ${CMAKE_SOURCE_DIR}/src/render/font_face.cpp ${CMAKE_SOURCE_DIR}/src/render/ui_atlas.cpp)
target_link_libraries(ui_atlas_bake PRIVATE ttgame)
# One file, compiled at once: node of today would try to fetch() a separate wasm.
target_link_options(ui_atlas_bake PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1
  -sWASM_ASYNC_COMPILATION=0)
set(TT_WEB_UI_ATLAS ${CMAKE_BINARY_DIR}/ui-atlas.bin)
set(TT_WEB_FONT_FILES "")
foreach(font ${TT_WEB_FONTS})
  list(APPEND TT_WEB_FONT_FILES ${TT_FONT_DIR}/${font})
endforeach()
add_custom_command(OUTPUT ${TT_WEB_UI_ATLAS}
  COMMAND ${TT_NODE} $<TARGET_FILE:ui_atlas_bake> ${TT_FONT_DIR} ${TT_WEB_UI_ATLAS}
  DEPENDS ui_atlas_bake ${TT_WEB_FONT_FILES}
  COMMENT "Baking the UI atlas"
  VERBATIM)
add_custom_target(web_ui_atlas DEPENDS ${TT_WEB_UI_ATLAS})
add_dependencies(threadtill web_ui_atlas)
set_property(TARGET threadtill APPEND PROPERTY LINK_DEPENDS ${TT_WEB_UI_ATLAS})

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
  "SHELL:--preload-file ${TT_WEB_UI_ATLAS}@/ui-atlas.bin")
target_compile_definitions(threadtill PRIVATE TT_WEB=1)

# The game logic (stations, characters, saves, JSON) is a small share of a
# frame next to drawing, so the web build compiles it for size, and the
# renderer too (its CPU side is small next to the GPU's work); the page reads
# the baked UI atlas, so the renderer carries no rasteriser. Everything is
# optimised across files at link time.
target_compile_options(ttgame PRIVATE -Os -flto)
target_compile_options(ttrender PRIVATE -Os -flto)
target_compile_options(threadtill PRIVATE -flto)
target_compile_definitions(ttrender PRIVATE TT_UI_ATLAS_BAKED_ONLY=1)
target_link_options(threadtill PRIVATE -Os -flto)
