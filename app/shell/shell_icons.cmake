# The shell's navigation and chrome icons, as Qt resources under ":/shell/icons/".
file(GLOB nelvo_shell_icon_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/icons/*.svg)
qt_add_resources(app nelvo_shell_icons
    PREFIX /shell/icons
    BASE ${CMAKE_CURRENT_LIST_DIR}/icons
    FILES ${nelvo_shell_icon_files})
