# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (GCC, POSIX threads).
#
# Libraries, headers and CMake packages are looked for only below the MinGW root, Qt for
# Windows and the folders in CIFROGRAI_MINGW_ROOTS; programs (Qt's host tools, the
# compilers' helpers) always come from the build machine.
#
# Qt for Windows is taken from CIFROGRAI_MINGW_QT (CMake or environment variable),
# by default from the cache that packaging/windows/build-qt.sh fills.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 10.0)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# The toolchain file is read again for every try_compile project: pass the settings on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CIFROGRAI_MINGW_QT CIFROGRAI_MINGW_ROOTS)

if(NOT DEFINED CIFROGRAI_MINGW_QT)
  if(DEFINED ENV{CIFROGRAI_MINGW_QT})
    set(CIFROGRAI_MINGW_QT "$ENV{CIFROGRAI_MINGW_QT}")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(CIFROGRAI_MINGW_QT "$ENV{XDG_CACHE_HOME}/cifrograi/qt-mingw-current")
  else()
    set(CIFROGRAI_MINGW_QT "$ENV{HOME}/.cache/cifrograi/qt-mingw-current")
  endif()
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
foreach(_root IN LISTS CIFROGRAI_MINGW_ROOTS CIFROGRAI_MINGW_QT)
  if(EXISTS "${_root}")
    # Qt's package files name their folders by the real path: search there.
    file(REAL_PATH "${_root}" _root)
    list(APPEND CMAKE_FIND_ROOT_PATH "${_root}")
  endif()
endforeach()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc and uic of the same Qt version come from Debian's Qt for the build machine.
if(NOT DEFINED QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine")
endif()
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Qt's CMake packages for the build machine")
endif()
