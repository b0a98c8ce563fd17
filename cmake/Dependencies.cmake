# Every library comes from Debian's packages; nothing is downloaded.
# Header-only libraries are reached through interface targets so the web build
# can point at the same headers without pulling in the host's /usr/include.

if(NOT TH_WEB)
  find_package(SQLite3 REQUIRED)
  find_package(Threads REQUIRED)
  find_package(tinyxml2 CONFIG REQUIRED)
  find_package(nlohmann_json 3 CONFIG REQUIRED)
  find_package(glm CONFIG REQUIRED)
  if(TH_TESTS)
    find_package(GTest REQUIRED)
  endif()
  if(TH_BENCH)
    find_package(benchmark REQUIRED)
  endif()
  add_library(th_glm INTERFACE)
  target_link_libraries(th_glm INTERFACE glm::glm)
  add_library(th_json INTERFACE)
  target_link_libraries(th_json INTERFACE nlohmann_json::nlohmann_json)
else()
  include(cmake/WebDependencies.cmake)
endif()
