# SQLite for the Windows build: the amalgamation made from Debian's source package by
# scripts/sqlite-source.sh (at configure time, once per build folder), compiled into a static
# library under the same target name that find_package(SQLite3) gives on Linux.
enable_language(C)
set(LINDQUAY_SQLITE_DIR ${PROJECT_BINARY_DIR}/sqlite CACHE PATH "Folder of sqlite3.c and sqlite3.h")
if(NOT EXISTS ${LINDQUAY_SQLITE_DIR}/sqlite3.c)
    execute_process(
        COMMAND ${PROJECT_SOURCE_DIR}/scripts/sqlite-source.sh ${LINDQUAY_SQLITE_DIR}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "SQLite's amalgamation could not be made from Debian's source")
    endif()
endif()

add_library(lindquay_sqlite3 STATIC ${LINDQUAY_SQLITE_DIR}/sqlite3.c)
target_include_directories(lindquay_sqlite3 SYSTEM PUBLIC ${LINDQUAY_SQLITE_DIR})
target_compile_definitions(lindquay_sqlite3 PRIVATE SQLITE_THREADSAFE=1)
# SQLite's own code is not held to the project's warnings.
target_compile_options(lindquay_sqlite3 PRIVATE -w -O2)
add_library(SQLite::SQLite3 ALIAS lindquay_sqlite3)
