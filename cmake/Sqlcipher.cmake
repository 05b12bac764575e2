# The `sqlcipher` target: SQLCipher 4 built from the amalgamation that scripts/setup-deps.sh fetches
# into third_party/ (checked by SHA-256 there), or an installed SQLCipher >= 4 when asked for.
if(NELVO_SYSTEM_SQLCIPHER)
    pkg_check_modules(SYSTEM_SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher>=4)
    add_library(sqlcipher INTERFACE)
    target_link_libraries(sqlcipher INTERFACE PkgConfig::SYSTEM_SQLCIPHER)
    target_compile_definitions(sqlcipher INTERFACE SQLITE_HAS_CODEC NELVO_SQLCIPHER_INCLUDE_PREFIX)
else()
    set(NELVO_SQLCIPHER_DIR ${CMAKE_SOURCE_DIR}/third_party/sqlcipher CACHE PATH
        "Folder holding sqlite3.c and sqlite3.h of SQLCipher")
    if(NOT EXISTS ${NELVO_SQLCIPHER_DIR}/sqlite3.c)
        message(FATAL_ERROR "SQLCipher amalgamation missing in ${NELVO_SQLCIPHER_DIR}; run scripts/setup-deps.sh first")
    endif()
    add_library(sqlcipher STATIC ${NELVO_SQLCIPHER_DIR}/sqlite3.c)
    set_target_properties(sqlcipher PROPERTIES POSITION_INDEPENDENT_CODE ON C_STANDARD 11)
    target_include_directories(sqlcipher SYSTEM PUBLIC ${NELVO_SQLCIPHER_DIR})
    target_compile_definitions(sqlcipher
        PRIVATE _GNU_SOURCE SQLCIPHER_CRYPTO_OPENSSL SQLITE_TEMP_STORE=2
                SQLITE_EXTRA_INIT=sqlcipher_extra_init SQLITE_EXTRA_SHUTDOWN=sqlcipher_extra_shutdown
                SQLITE_THREADSAFE=1
        PUBLIC SQLITE_HAS_CODEC)
    target_compile_options(sqlcipher PRIVATE -w -include stdint.h)
    if(NELVO_SANITIZE)
        target_compile_options(sqlcipher PRIVATE -fno-sanitize=all)
    endif()
    if(UNIX)
        # What SQLite's own configure finds on Linux and the bare amalgamation does not assume:
        # without it every commit's sync is a full fsync, which on a journalled file system also
        # writes the file's times through the journal.
        target_compile_definitions(sqlcipher PRIVATE HAVE_FDATASYNC=1)
    endif()
    target_link_libraries(sqlcipher PUBLIC OpenSSL::Crypto ${CMAKE_DL_LIBS})
    find_package(Threads REQUIRED)
    target_link_libraries(sqlcipher PUBLIC Threads::Threads m)
endif()
