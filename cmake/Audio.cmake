# Sound output: OpenAL for the game executable (desktop: the system's
# OpenAL Soft; web: emscripten's own, linked by -lopenal in Web.cmake).
# Without OpenAL the game still builds and runs silent.
if(EMSCRIPTEN)
  target_compile_definitions(threadtill PRIVATE TT_HAVE_OPENAL=1)
  return()
endif()

find_package(OpenAL)
if(NOT OPENAL_FOUND)
  message(WARNING "OpenAL not found (libopenal-dev): the game builds without sound")
  return()
endif()
target_link_libraries(threadtill PRIVATE OpenAL::OpenAL)
target_compile_definitions(threadtill PRIVATE TT_HAVE_OPENAL=1)

# A hand check of the sound output: opens the device (or says there is none),
# writes every synthesised clip as a WAV file and plays a short sequence.
add_executable(threadtill-audio-check
  ${CMAKE_SOURCE_DIR}/tools/audio-check/audio_check.cpp
  ${CMAKE_SOURCE_DIR}/src/app/audio_setup.cpp
  ${CMAKE_SOURCE_DIR}/src/app/openal_audio_device.cpp)
target_include_directories(threadtill-audio-check PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(threadtill-audio-check PRIVATE ttgame_whole OpenAL::OpenAL)
target_compile_definitions(threadtill-audio-check PRIVATE TT_HAVE_OPENAL=1)
target_compile_options(threadtill-audio-check PRIVATE ${TT_WARNINGS})
if(TT_BUILD_TESTS)
  add_test(NAME audio_check
    COMMAND threadtill-audio-check --no-play --wav-dir ${CMAKE_BINARY_DIR}/artifacts/audio)
endif()
