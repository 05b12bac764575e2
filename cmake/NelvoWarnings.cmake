# Warnings for our own targets only; third-party code (the SQLCipher amalgamation) is built quietly.
function(nelvo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(NELVO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
