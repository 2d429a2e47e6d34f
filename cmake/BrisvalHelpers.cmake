# brisval_add_test(NAME [QT_MAIN] SOURCES... LIBS ...): one GoogleTest program, registered with CTest.
function(brisval_add_test name)
  cmake_parse_arguments(T "QT_MAIN" "" "SOURCES;LIBS;ENV" ${ARGN})
  if(T_QT_MAIN)
    # Widget tests: a main() that builds the QApplication (tests/ui/qtestmain.cpp).
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/ui/qtestmain.cpp)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest Qt6::Test)
  else()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    BRISVAL_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    BRISVAL_STAGE_DIR="${BRISVAL_STAGE_DIR}"
    BRISVAL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# brisval_stage(FILES... DESTINATION subdir): copy program data into the staging
# program folder at build time and install it the same way.
function(brisval_stage)
  cmake_parse_arguments(S "" "DESTINATION" "FILES" ${ARGN})
  foreach(f ${S_FILES})
    get_filename_component(n ${f} NAME)
    configure_file(${f} ${BRISVAL_STAGE_DIR}/${S_DESTINATION}/${n} COPYONLY)
  endforeach()
  install(FILES ${S_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/brisval/${S_DESTINATION})
endfunction()
