# Helpers shared by every layer.

set_property(GLOBAL PROPERTY INTEGWEB_CORE_LIBRARIES "")

# integweb_library(NAME <target> SOURCES ... [DEPS ...] [GUI])
# A layer library; include paths start at src/, so headers read "db/Connection.h".
function(integweb_library)
  cmake_parse_arguments(ARG "GUI" "NAME" "SOURCES;DEPS" ${ARGN})
  # A layer whose files are still being written is left out rather than breaking the
  # whole configure step; anything that links it fails to build, loudly.
  foreach(src IN LISTS ARG_SOURCES)
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    if(NOT EXISTS ${src} AND NOT src MATCHES "${CMAKE_BINARY_DIR}")
      message(WARNING "${ARG_NAME} left out: ${src} does not exist")
      return()
    endif()
  endforeach()
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
  set_target_properties(${ARG_NAME} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  if(NOT ARG_GUI)
    set_property(GLOBAL APPEND PROPERTY INTEGWEB_CORE_LIBRARIES ${ARG_NAME})
  endif()
endfunction()

# The core knows nothing of widgets: fail the configure step if a core library links Qt.
function(integweb_check_core_without_qt)
  get_property(core GLOBAL PROPERTY INTEGWEB_CORE_LIBRARIES)
  foreach(lib IN LISTS core)
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(deps)
      foreach(dep IN LISTS deps)
        if(dep MATCHES "^Qt")
          message(FATAL_ERROR "${lib} is a core library and must not link ${dep}")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

# integweb_test(NAME <target> SOURCES ... [DEPS ...] LABELS ...)
# One GoogleTest executable; every test case is registered with CTest under the labels.
function(integweb_test)
  cmake_parse_arguments(ARG "" "NAME;TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT})
endfunction()
