# The web build (emcmake; driven by tools/web.sh): the libraries built for
# the web from their Debian sources in GLIDEFALL_WEB_DEPS stand in for the
# desktop's packages under the same target names, header-only libraries come
# from the machine's Debian headers, and GL 3.3 core becomes WebGL 2.

set(GLIDEFALL_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the web")
set(GLIDEFALL_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Folder for the page, script and WebAssembly")
if(NOT GLIDEFALL_WEB_DEPS)
  message(FATAL_ERROR "The web build is made with tools/web.sh (GLIDEFALL_WEB_DEPS is not set)")
endif()
set(deps ${GLIDEFALL_WEB_DEPS})

# Header-only libraries: only their own folders of the machine's include tree,
# never the host's C library headers.
set(web_sysinc ${CMAKE_BINARY_DIR}/sysinc)
file(MAKE_DIRECTORY ${web_sysinc})
foreach(h spdlog fmt nlohmann glm stb)
  if(NOT EXISTS ${web_sysinc}/${h})
    file(CREATE_LINK /usr/include/${h} ${web_sysinc}/${h} SYMBOLIC)
  endif()
endforeach()

# Stand-ins for headers the web's C++ and GL libraries name differently.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Exceptions are caught in one place only, where the game's data files are
# parsed; compiling every file for them costs the web build about a third of
# its frame rate, so only that file is.
set_source_files_properties(${CMAKE_SOURCE_DIR}/engine/DataJson.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
add_link_options(-fexceptions)
add_compile_definitions(GLIDEFALL_GLES)

function(web_library name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;DEFS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${W_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${W_DEFS}")
endfunction()

web_library(PkgConfig::SDL2 INCLUDES ${deps}/include/SDL2 LIBS ${deps}/lib/libSDL2.a)
web_library(PkgConfig::BULLET INCLUDES ${deps}/include/bullet LIBS ${deps}/lib/libBullet.a)
web_library(PkgConfig::SQLITE INCLUDES ${deps}/include LIBS ${deps}/lib/libsqlite3.a)
# The GL loader's header name, answered by WebGL 2's own GL ES 3 header.
web_library(PkgConfig::EPOXY)
web_library(spdlog::spdlog INCLUDES ${web_sysinc} DEFS "SPDLOG_FMT_EXTERNAL;FMT_HEADER_ONLY")
web_library(nlohmann_json::nlohmann_json INCLUDES ${web_sysinc})
web_library(glm::glm INCLUDES ${web_sysinc})
web_library(Threads::Threads)
web_library(imgui_sys INCLUDES "${deps}/include/imgui;${deps}/include/imgui/backends;${web_sysinc}/stb"
  LIBS "${deps}/lib/libimgui.a;PkgConfig::SDL2" DEFS IMGUI_IMPL_OPENGL_ES3)
# stb's Perlin noise and PNG writer are compiled here (on the desktop they come in libstb).
add_library(stb STATIC ${CMAKE_SOURCE_DIR}/platform/web/StbImplementations.c)
target_include_directories(stb PUBLIC ${web_sysinc}/stb ${web_sysinc})

# The program: glidefall.js + .wasm + .data (game data and the UI font) and the page.
function(glidefall_web_program target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME glidefall SUFFIX ".js"
    RUNTIME_OUTPUT_DIRECTORY ${GLIDEFALL_WEB_OUT})
  file(GLOB_RECURSE font /usr/share/fonts/truetype/roboto/*/Roboto-Bold.ttf)
  list(GET font 0 font)
  set(pre ${CMAKE_SOURCE_DIR}/platform/web/storage.js)
  target_link_options(${target} PRIVATE
    -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sEXPORTED_RUNTIME_METHODS=FS -lidbfs.js
    # SDL's web audio calls these runtime helpers, which the linker leaves out unless asked for.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/platform/web/runtime_helpers.json
    --pre-js ${pre}
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${font}@${font}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${pre})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/platform/web/index.html ${GLIDEFALL_WEB_OUT}/index.html)
endfunction()
