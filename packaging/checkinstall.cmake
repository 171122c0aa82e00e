# SPDX-FileCopyrightText: 2026 The Cifrograi developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch folder and validates what landed there.
set(root ${BUILD_DIR}/install-check)
file(REMOVE_RECURSE ${root})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${root}/usr
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(f bin/cifrograi
          share/applications/cifrograi.desktop
          share/metainfo/org.cifrograi.Cifrograi.metainfo.xml
          share/icons/hicolor/scalable/apps/cifrograi.svg
          share/icons/hicolor/48x48/apps/cifrograi.png
          share/doc/cifrograi/examples/Умножение.gift
          share/doc/cifrograi/examples/Периметр.txt)
  if(NOT EXISTS ${root}/usr/${f})
    message(FATAL_ERROR "missing from the installed tree: ${f}")
  endif()
endforeach()
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${root}/usr/share/applications/cifrograi.desktop RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate failed")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net
                        ${root}/usr/share/metainfo/org.cifrograi.Cifrograi.metainfo.xml RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate failed")
endif()
file(READ ${root}/usr/share/icons/hicolor/48x48/apps/cifrograi.png header LIMIT 24 HEX)
# PNG signature, then the IHDR width and height: 48 x 48
if(NOT header MATCHES "^89504e470d0a1a0a0000000d49484452000000300000003")
  message(FATAL_ERROR "the icon PNG is not 48 x 48: ${header}")
endif()
file(READ ${root}/usr/share/applications/cifrograi.desktop desktop)
if(NOT desktop MATCHES "\\[Desktop Action whiteboard\\]\nName=[^\n]*\nName\\[ru\\]=Для интерактивной доски\nExec=cifrograi --scale auto\n")
  message(FATAL_ERROR "the desktop entry lacks the whiteboard action")
endif()
