# The asset generator runs on the build machine while the Windows programs
# are built, so a Windows build makes it itself: tools/host is configured as
# a project of its own with the machine's C++ compiler, in <build>/host-tools,
# and built before anything that needs it. Nothing has to be built by hand
# first.
#
# Sets VETLOMAR_ASSET_TOOL, the program to run, and
# VETLOMAR_ASSET_TOOL_DEPENDS, what a custom command that runs it depends on;
# a custom target that runs it depends on the target host_tools.
include(ExternalProject)

find_program(VETLOMAR_HOST_CXX NAMES g++ c++ clang++ NO_CMAKE_FIND_ROOT_PATH)
if(NOT VETLOMAR_HOST_CXX)
  message(FATAL_ERROR
    "A Windows build makes its asset generator with the build machine's own C++ "
    "compiler, and none was found (g++, c++ or clang++). Install one first: "
    "scripts/setup.sh installs everything a build needs.")
endif()

set(host_tools_dir ${CMAKE_BINARY_DIR}/host-tools)
set(VETLOMAR_ASSET_TOOL ${host_tools_dir}/make_assets)
ExternalProject_Add(host_tools
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/host
  BINARY_DIR ${host_tools_dir}
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${VETLOMAR_HOST_CXX} -DCMAKE_BUILD_TYPE=Release
  INSTALL_COMMAND ""
  # Its sources live in this tree: the sub-build decides what is out of date.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${VETLOMAR_ASSET_TOOL}
  USES_TERMINAL_BUILD OFF)
set(VETLOMAR_ASSET_TOOL_DEPENDS host_tools ${VETLOMAR_ASSET_TOOL})
