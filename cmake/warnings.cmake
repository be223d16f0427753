# One place for the warning flags every target of the kit is built with. They are errors only
# where TARNEL_WERROR is on (the Makefile targets and CI): a packager's newer compiler, or a
# project that adds the kit with add_subdirectory, gets the warnings without a failed build.
function(kit_warnings target)
    # clang has no -Wshadow=local; its -Wshadow covers the same locals (the fuzz build uses it).
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        set(shadow -Wshadow)
    else()
        set(shadow -Wshadow=local)
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic ${shadow} -Wconversion
                           -Wno-sign-conversion)
    if(TARNEL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
