# Platform libraries of the renderer (GL ES 3) and the desktop front end
# (GLFW 3 with an EGL context). The game library links none of them, so the
# headless build and the tests run on machines without a display.
if(NOT TT_HAVE_RENDER)
  # Without the renderer the executable is the headless front end only.
  get_target_property(TT_APP_SOURCES_NOW threadtill SOURCES)
  list(FILTER TT_APP_SOURCES_NOW EXCLUDE REGEX "/src/app/(desktop_app|tools/demo_scene)\\.cpp$")
  set_property(TARGET threadtill PROPERTY SOURCES ${TT_APP_SOURCES_NOW})
  return()
endif()

if(EMSCRIPTEN)
  # The browser provides GLFW, WebGL 2 (GL ES 3.0 semantics) and EGL.
  target_link_options(threadtill PRIVATE -sUSE_GLFW=3 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
  return()
endif()

find_library(TT_GLESV2_LIBRARY GLESv2 REQUIRED)
find_library(TT_EGL_LIBRARY EGL REQUIRED)
find_path(TT_GLES3_INCLUDE_DIR GLES3/gl3.h REQUIRED)
find_path(TT_STB_INCLUDE_DIR stb/stb_image_write.h REQUIRED)
target_include_directories(ttrender SYSTEM PUBLIC ${TT_GLES3_INCLUDE_DIR} ${TT_STB_INCLUDE_DIR})
target_link_libraries(ttrender PUBLIC ${TT_GLESV2_LIBRARY} ${TT_EGL_LIBRARY})

find_package(glfw3 3.3 CONFIG QUIET)
if(TARGET glfw)
  target_link_libraries(threadtill PRIVATE glfw)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(TT_GLFW3 REQUIRED IMPORTED_TARGET glfw3)
  target_link_libraries(threadtill PRIVATE PkgConfig::TT_GLFW3)
endif()

# The UI font goes into the build's own folder, so a build runs without the
# fonts package once it is made (the web bundle preloads the same files).
set(TT_FONT_SOURCE_DIR /usr/share/fonts/truetype/dejavu)
set(TT_FONT_BUILD_DIR ${CMAKE_BINARY_DIR}/fonts)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(EXISTS ${TT_FONT_SOURCE_DIR}/${font})
    configure_file(${TT_FONT_SOURCE_DIR}/${font} ${TT_FONT_BUILD_DIR}/${font} COPYONLY)
  else()
    message(WARNING "${TT_FONT_SOURCE_DIR}/${font} is missing (package fonts-dejavu-core): texts will not draw")
  endif()
endforeach()
target_compile_definitions(threadtill PRIVATE TT_FONT_DIR="${TT_FONT_BUILD_DIR}")
