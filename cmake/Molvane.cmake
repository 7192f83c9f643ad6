# Settings shared by every target of the project's own code.
add_library(molvane_common INTERFACE)
target_include_directories(molvane_common INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(molvane_common INTERFACE -Wall -Wextra)
target_link_libraries(molvane_common INTERFACE
  molvane_lua PNG::PNG JPEG::JPEG ZLIB::ZLIB PkgConfig::MINIZIP
  PkgConfig::VORBISFILE PkgConfig::VORBIS Threads::Threads m)

if(MOLVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(MOLVANE_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Links a shared library with "-z defs": every symbol it uses must come from
# the libraries it declares. Not in the fuzz build: clang puts the sanitizer
# and coverage runtimes into the executables only, so every library there
# leaves their symbols to the program.
function(molvane_link_checked target)
  if(NOT MOLVANE_FUZZ)
    target_link_options(${target} PRIVATE "LINKER:-z,defs")
  endif()
endfunction()

# molvane_area(<target> [DIRS <dir>...] [FILES <file>...] [EXCLUDE <file>...]
#              [DEPENDS <target>...])
# One area of the code as a shared library: every .cpp under the DIRS (and
# their sub-folders, so that new files join by themselves), the FILES, less
# the EXCLUDE (paths from the project's root). DEPENDS are the areas and
# libraries it calls. Every library is linked with "-z defs": a call into an
# area that is not among its declared dependencies (an include that runs the
# wrong way) leaves an undefined symbol and fails the link of that library.
# An area without sources yet is still a library.
function(molvane_area target)
  cmake_parse_arguments(PARSE_ARGV 1 area "" "" "DIRS;FILES;EXCLUDE;DEPENDS")
  set(sources "")
  foreach(dir ${area_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file ${area_FILES})
    list(APPEND sources ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  foreach(file ${area_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${file})
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/areas/${target}_empty.cpp)
    file(WRITE ${stub} "// ${area_DIRS} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${target} SHARED ${sources})
  target_link_libraries(${target} PUBLIC molvane_common ${area_DEPENDS})
  molvane_link_checked(${target})
  set_property(GLOBAL APPEND PROPERTY MOLVANE_AREAS ${target})
endfunction()
