# Cross build for 64-bit Windows with Debian's MinGW-w64: the -posix compilers, whose standard library has
# std::thread and the other threading parts through winpthreads.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVO_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVO_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVO_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVO_MINGW_PREFIX}-windres)

# Libraries and headers come from the target's root and from the Qt for Windows that ORVO_WINDOWS_QT names
# (scripts/windows-qt); programs run at build time are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${ORVO_MINGW_PREFIX} ${ORVO_WINDOWS_QT})
# The checks that compile a small program see the same roots.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVO_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
