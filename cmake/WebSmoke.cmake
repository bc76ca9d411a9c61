# The browser smoke test runs only where its tools are installed (scripts/setup puts them there).
find_program(TT_EMCC emcc)
find_program(TT_NODE node)
find_program(TT_CHROMIUM NAMES chromium chromium-browser)
if(TT_EMCC AND TT_NODE AND TT_CHROMIUM AND EXISTS ${CMAKE_SOURCE_DIR}/scripts/web-smoke/node_modules/playwright-core)
  add_test(NAME web_smoke COMMAND ${CMAKE_SOURCE_DIR}/scripts/web-smoke/run)
  set_tests_properties(web_smoke PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
else()
  message(STATUS "web smoke test skipped: needs emcc, node, chromium and scripts/web-smoke/node_modules")
endif()
# The emscripten cache copy the web build works on, checked against a stand-in cache.
add_test(NAME web_cache_copy COMMAND ${CMAKE_SOURCE_DIR}/tests/tools/web_cache_test.sh)
