# What a Windows program built against Qt needs beside it to start on a machine without Qt: the Qt libraries,
# the platform plugins (windows for the desktop, offscreen for the headless tests), the Vista style, and
# MinGW's runtime. Windows looks for a program's libraries in its own folder first, and Qt for its plugins
# in the folders below the program's.

set(ORVO_WINDOWS_QT_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
set(ORVO_WINDOWS_QT_PLUGINS
  platforms Qt6::QWindowsIntegrationPlugin
  platforms Qt6::QOffscreenIntegrationPlugin
  styles Qt6::QWindowsVistaStylePlugin)
set(ORVO_WINDOWS_RUNTIME)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "MinGW's ${runtime} was not found (the compiler answered '${path}')")
  endif()
  list(APPEND ORVO_WINDOWS_RUNTIME ${path})
endforeach()

# orvo_deploy_beside(TARGET): after each link, copies what TARGET needs into its folder.
function(orvo_deploy_beside target)
  set(folder $<TARGET_FILE_DIR:${target}>)
  set(libraries)
  foreach(library IN LISTS ORVO_WINDOWS_QT_LIBRARIES)
    list(APPEND libraries $<TARGET_FILE:${library}>)
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${libraries} ${ORVO_WINDOWS_RUNTIME} ${folder}
    VERBATIM)
  set(plugins ${ORVO_WINDOWS_QT_PLUGINS})
  while(plugins)
    list(POP_FRONT plugins kind plugin)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/${kind}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${plugin}> ${folder}/${kind}
      VERBATIM)
  endwhile()
endfunction()
