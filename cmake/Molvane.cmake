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

set(MOLVANE_AREAS "" CACHE INTERNAL "")

# molvane_area(target dir): a static library of every .cpp in dir and its
# sub-folders. An area without sources yet is still a library.
function(molvane_area target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/areas/${target}_empty.cpp)
    file(WRITE ${stub} "// ${dir} has no sources yet\n")
    set(sources ${stub})
  endif()
  add_library(${target} STATIC ${sources})
  target_link_libraries(${target} PUBLIC molvane_common)
  set(MOLVANE_AREAS ${MOLVANE_AREAS} ${target} CACHE INTERNAL "")
endfunction()
