# One place for the warning flags every target of the kit is built with.
function(kit_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wconversion
                           -Wno-sign-conversion -Werror)
endfunction()
