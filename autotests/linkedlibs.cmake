# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks the shared libraries the program names in its dynamic section: libxcb exactly when the
# build talks to X11 itself (CIFROGRAI_X11), and Qt's widgets in any case.
#   cmake -DREADELF=... -DPROGRAM=... -DX11=ON|OFF -P linkedlibs.cmake
execute_process(COMMAND ${READELF} -d ${PROGRAM} OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "readelf -d ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^[]*\\[[^]]+\\]" needed "${dynamic}")
string(REGEX REPLACE "\\(NEEDED\\)[^[]*\\[([^]]+)\\]" "\\1" needed "${needed}")
message(STATUS "needed: ${needed}")
if(NOT needed MATCHES "libQt6Widgets\\.so")
  message(FATAL_ERROR "the program does not name libQt6Widgets; readelf gave:\n${dynamic}")
endif()
if(X11 AND NOT needed MATCHES "libxcb\\.so")
  message(FATAL_ERROR "built with CIFROGRAI_X11 but libxcb is not linked")
elseif(NOT X11 AND needed MATCHES "libxcb")
  message(FATAL_ERROR "built without CIFROGRAI_X11 but the program needs libxcb: ${needed}")
endif()
