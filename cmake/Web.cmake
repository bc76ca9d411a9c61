# Link settings of the web bundle (emscripten): WebGL 2, GLFW and OpenAL
# from the toolchain, the assets and the fonts in the preloaded data file.
set(TT_FONT_DIR /usr/share/fonts/truetype/dejavu)
target_link_options(threadtill PRIVATE
  -sUSE_GLFW=3 -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXPORTED_RUNTIME_METHODS=ccall
  -sENVIRONMENT=web
  -lopenal
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${TT_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${TT_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
target_compile_definitions(threadtill PRIVATE TT_WEB=1)
