# The kit's options are named TARNEL_<name>. The older names KIT_<name> are still taken: given
# (-DKIT_WERROR=ON), one sets the new option and is then forgotten, so a later -DTARNEL_<name>
# has the last word. Either spelling can be read inside the tree.
macro(kit_option name description default)
    if(DEFINED CACHE{KIT_${name}})
        set(TARNEL_${name} "${KIT_${name}}" CACHE BOOL "${description}" FORCE)
        unset(KIT_${name} CACHE)
        message(STATUS "KIT_${name} is now TARNEL_${name} (set to ${TARNEL_${name}})")
    endif()
    option(TARNEL_${name} "${description}" ${default})
    set(KIT_${name} ${TARNEL_${name}})
endmacro()
