# Tests of the platform layer, included from the test section.
#
# The renderer's parts without GL (TT_RENDER_CPU_SOURCES) are compiled straight
# into the test binary and checked on machines without a display or GL.
target_sources(tt_tests PRIVATE ${TT_RENDER_CPU_SOURCES})
target_compile_definitions(tt_tests PRIVATE TT_TEST_FONT_DIR="${TT_SYSTEM_FONT_DIR}")

# A real window under a virtual X server (Mesa's software GL ES through EGL):
# renders a screenshot and checks it is not blank. Only where xvfb-run exists.
find_program(TT_XVFB_RUN xvfb-run)
if(TT_XVFB_RUN AND TARGET ttrender)
  # The game as it boots on the first floor ...
  add_test(NAME window_smoke_game
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/window-smoke --exe $<TARGET_FILE:threadtill> --frames 120
            --out ${CMAKE_SOURCE_DIR}/build/artifacts/desktop-game.png)
  # ... on a phone held upright and on a landscape screen, seven seconds into play
  # with the autopilot (the pictures the README shows) ...
  add_test(NAME window_smoke_portrait
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/window-smoke --exe $<TARGET_FILE:threadtill> --frames 420 --size 390x844
            --args "--autoplay" --out ${CMAKE_SOURCE_DIR}/build/artifacts/desktop-portrait.png)
  add_test(NAME window_smoke_landscape
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/window-smoke --exe $<TARGET_FILE:threadtill> --frames 420 --size 1280x720
            --args "--autoplay" --out ${CMAKE_SOURCE_DIR}/build/artifacts/desktop-landscape.png)
  # ... and the demo store under the UI showcase; both must be full pictures.
  add_test(NAME window_smoke
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/window-smoke --exe $<TARGET_FILE:threadtill> --args "--demo --ui-test"
            --out ${CMAKE_SOURCE_DIR}/build/artifacts/desktop.png)
  # Surface painting on the real GL path: a red spot painted on a plane must
  # show at the centre of the picture while a far corner keeps the plane's colour.
  add_test(NAME window_paint_check
    COMMAND ${TT_XVFB_RUN} -a -s "-screen 0 1080x1920x24" $<TARGET_FILE:threadtill> --paint-check --frames 12
            --size 256x256 --save-dir ${CMAKE_BINARY_DIR}/paint-check-save
            --screenshot ${CMAKE_SOURCE_DIR}/build/artifacts/paint-check.png)
  # Ctrl-C and SIGTERM close the window like its close button, and the game is saved.
  add_test(NAME window_quit_signal
    COMMAND ${CMAKE_SOURCE_DIR}/tests/app/window_quit_signal.sh $<TARGET_FILE:threadtill>)
  # The GL driver and X libraries keep allocations past exit, from modules
  # they have already unloaded (no suppression can name them); leaks in our
  # own code are caught by the headless tests under the same sanitizers.
  set_tests_properties(window_smoke window_smoke_game window_paint_check window_quit_signal
  window_smoke_portrait window_smoke_landscape PROPERTIES TIMEOUT 180 LABELS smoke
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
if(TT_XVFB_RUN AND TARGET ttrender)
  # The debug test scene opens in the window and draws its scene and button.
  add_test(NAME window_test_scene
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/window-smoke --exe $<TARGET_FILE:threadtill> --size 390x844
            --args "--test-scene --cheats" --out ${CMAKE_SOURCE_DIR}/build/artifacts/desktop-test-scene.png)
  set_tests_properties(window_test_scene PROPERTIES TIMEOUT 180 LABELS smoke ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
endif()
if(TT_XVFB_RUN AND TARGET ttrender)
  # Seven seconds of autoplay drawn by a software GL in a debug build take a while.
  set_tests_properties(window_smoke_portrait window_smoke_landscape window_quit_signal PROPERTIES TIMEOUT 400)
endif()
