# The libraries the game uses, for the web build: fmt, spdlog, nlohmann-json, CLI11, glm and stb are used
# header-only from the machine's own packages (through a folder of links, so none of the machine's C
# library headers reach the compiler), Bullet from the build the web script made of its source.
set(TARNWICK_WEB_BULLET "" CACHE PATH "Where scripts/web.sh installed Bullet built for the web")
if(NOT EXISTS "${TARNWICK_WEB_BULLET}/lib/libBulletDynamics.a")
  message(FATAL_ERROR "Bullet for the web not found in '${TARNWICK_WEB_BULLET}': build with scripts/web.sh")
endif()

set(WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(folder fmt spdlog nlohmann CLI glm stb)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${WEB_HEADERS}/${folder} SYMBOLIC)
endforeach()

# Threads throughout: the sdk's worker runs the blocking HTTP calls off the page's main thread.
# The game's data loading catches exceptions: the browser's own wasm exceptions are the fast kind.
add_compile_options(-pthread -fwasm-exceptions "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/compat/LibraryGaps.h")
add_link_options(-pthread -fwasm-exceptions)
# This compiler's coroutines are the experimental ones, which it warns are going; and clang (unlike
# g++) warns of a type declared once as class and once as struct, harmless outside Microsoft's ABI.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-mismatched-tags)

function(web_header_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${WEB_HEADERS})
  target_compile_definitions(${name} INTERFACE ${ARGN})
endfunction()
web_header_library(fmt::fmt FMT_HEADER_ONLY)
web_header_library(spdlog::spdlog SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
web_header_library(nlohmann_json::nlohmann_json)
web_header_library(CLI11::CLI11)
web_header_library(glm::glm)

add_library(web_bullet INTERFACE IMPORTED GLOBAL)
target_include_directories(web_bullet SYSTEM INTERFACE ${TARNWICK_WEB_BULLET}/include/bullet)
target_link_libraries(
  web_bullet INTERFACE ${TARNWICK_WEB_BULLET}/lib/libBulletDynamics.a ${TARNWICK_WEB_BULLET}/lib/libBulletCollision.a
                       ${TARNWICK_WEB_BULLET}/lib/libLinearMath.a)
