# The development package as a user of the installed library meets it: the
# libcelvadra0 and libcelvadra-dev components installed into a scratch root,
# every public header compiled on its own, and a program that uses the
# library's times, positions and sights built with nothing but
# "pkg-config --cflags --libs celvadra" and run.
# Arguments: -DBUILD_DIR= -DWORK_DIR= -DCXX=
foreach(v BUILD_DIR WORK_DIR CXX)
  if(NOT ${v})
    message(FATAL_ERROR "${v} is not set")
  endif()
endforeach()
find_program(PKG_CONFIG pkg-config REQUIRED)

file(REMOVE_RECURSE ${WORK_DIR})
set(root ${WORK_DIR}/root)
foreach(component libcelvadra0 libcelvadra-dev)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
                          ${CMAKE_COMMAND} --install ${BUILD_DIR} --component ${component}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(rc)
    message(FATAL_ERROR "installing ${component} failed: ${err}")
  endif()
endforeach()

file(GLOB_RECURSE pcfiles ${root}/*/celvadra.pc)
list(LENGTH pcfiles n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "expected one celvadra.pc in the installed tree, found: ${pcfiles}")
endif()
get_filename_component(pcdir ${pcfiles} DIRECTORY)
set(pkgenv PKG_CONFIG_PATH=${pcdir} PKG_CONFIG_LIBDIR=${pcdir} PKG_CONFIG_SYSROOT_DIR=${root})
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${pkgenv} ${PKG_CONFIG} --cflags --libs celvadra
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "pkg-config does not know celvadra")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
string(REGEX MATCH "-L[^;]+" libflag "${flags}")
string(SUBSTRING "${libflag}" 2 -1 libdir)

# Each public header on its own: whatever it needs, it includes, and only from the package.
file(GLOB_RECURSE headers RELATIVE ${root} ${root}/*.h)
if(NOT headers)
  message(FATAL_ERROR "the development component installs no headers")
endif()
foreach(h ${headers})
  string(REGEX REPLACE ".*/include/celvadra/" "" name ${h})
  file(WRITE ${WORK_DIR}/one.cpp "#include \"${name}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only ${flags} ${WORK_DIR}/one.cpp
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc)
    message(FATAL_ERROR "the installed header ${name} does not compile on its own:\n${err}")
  endif()
endforeach()

file(WRITE ${WORK_DIR}/sight.cpp [=[
#include "astro/astroline.h"
#include "astro/ephemeriden.h"
#include "outside/position.h"
#include "outside/systemtime.h"

#include <cmath>
#include <cstdio>

int main() {
    const outside::CSystemTime utc(2026, 6, 1, 12, 10, 0.0);
    if (utc.ToIsoText() != "2026-06-01 12:10:00") return 3;
    outside::CPosition dr;
    if (!dr.SetByText("54 30.0 N 10 12.0 E")) return 4;
    celvadra::CEphemeriden eph;
    if (eph.SetDatum(utc, celvadra::Sun, "") != celvadra::AstroOk) return 5;
    celvadra::CAstroLine line(celvadra::Sun, "", utc, 57.8 * M_PI / 180.0, 3.0, 0.0, celvadra::LowerLimb, dr, 0.0, 0.0);
    if (line.Compute() != celvadra::AstroOk) return 6;
    std::printf("%.1f %.1f\n", dr.GetLatitudeDeg(), line.GetAzimuth() * 180.0 / M_PI);
    return 0;
}
]=])
execute_process(COMMAND ${CXX} -std=c++20 ${WORK_DIR}/sight.cpp -o ${WORK_DIR}/sight ${flags}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc)
  message(FATAL_ERROR "a program against the installed library does not build:\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir} ${WORK_DIR}/sight
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc OR NOT out MATCHES "^54\\.5 [0-9]+\\.[0-9]\n$")
  message(FATAL_ERROR "the program against the installed library failed (${rc}): ${out}${err}")
endif()
message(STATUS "installed library: ${out}")
